#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <memory>

// The about box: an optional picture on the left, the text and an OK button
// on the right, on white. Ends with 0.
class CAboutDialog : public wxDialog
{
public:
    // An empty picture path leaves out the picture; one that does not load
    // leaves an empty area.
    CAboutDialog(wxWindow* parent, const wxString& picturePath, const wxString& title, const wxString& text,
                 int border);

private:
    void OnPaint(wxPaintEvent& event);
    void OnOK(wxCommandEvent& event);

    std::unique_ptr<wxBitmap> m_picture;
    wxString m_text;
};
