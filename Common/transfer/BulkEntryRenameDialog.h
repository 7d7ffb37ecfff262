#pragma once

#include <wx/dialog.h>

class IBulkEntry;
class wxStaticText;
class wxTextCtrl;

// Renames one entry of a patch bank. The name goes to the entry on OK
// (ends with 0); Cancel (-1) changes nothing.
class CBulkEntryRenameDialog : public wxDialog
{
public:
    CBulkEntryRenameDialog() = default;
    // Only the parent and the entry are used; the rest comes from the layout.
    CBulkEntryRenameDialog(wxWindow* parent, IBulkEntry* entry, wxWindowID id, const wxString& title,
                           const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE);

    // False when the layout could not be loaded.
    bool Create(wxWindow* parent, IBulkEntry* entry);

private:
    bool CreateControls(wxWindow* parent);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_name = nullptr;
    IBulkEntry* m_entry = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CBulkEntryRenameDialog);
};
