#pragma once

#include <wx/dialog.h>

class wxStaticText;

// The last question before an operating-system image goes to the device,
// with the product's instructions for getting the device ready behind
// "Tell_Me_How". Ends with wxOK (4) to go on and wxCANCEL (16) not to.
class CConfirmOSUpdateDialog : public wxDialog
{
public:
    CConfirmOSUpdateDialog() = default;
    // Only the parent is used; the rest comes from the layout.
    CConfirmOSUpdateDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE);

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent);

private:
    bool CreateControls(wxWindow* parent);
    void OnTellMeHow(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxStaticText* m_message = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CConfirmOSUpdateDialog);
};
