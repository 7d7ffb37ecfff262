#pragma once

#include <wx/dialog.h>

class wxCheckBox;

// Warns that a received template comes from a device whose operating
// system is older than the product needs; its check box turns the warning
// off for good (the ShowOldOSDialog preference). Ends with 0.
class COldOSDialog : public wxDialog
{
public:
    COldOSDialog() = default;
    // Only the parent is used; the rest comes from the layout.
    COldOSDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent);

private:
    bool CreateControls(wxWindow* parent);
    void OnOK(wxCommandEvent& event);

    wxCheckBox* m_dontShowAgain = nullptr;

    wxDECLARE_DYNAMIC_CLASS(COldOSDialog);
};
