#include "Common/transfer/BulkEntryRenameDialog.h"

#include "Common/model/IBulkEntry.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBulkEntryRenameDialog, wxDialog);

namespace
{
constexpr int kMaxEntryNameLength = 16;
}

CBulkEntryRenameDialog::CBulkEntryRenameDialog(wxWindow* parent, IBulkEntry* entry, wxWindowID, const wxString&,
                                               const wxPoint&, const wxSize&, long)
{
    Create(parent, entry);
}

bool CBulkEntryRenameDialog::Create(wxWindow* parent, IBulkEntry* entry)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!CreateControls(parent))
        return false;
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    m_entry = entry;
    wxString label = m_label->GetLabel();
    label.Replace("$ENTRY$", "Patch");
    m_label->SetLabel(label);
    m_nameValue = entry->GetName();
    m_name->SetMaxLength(kMaxEntryNameLength);
    m_name->SetValidator(wxTextValidator(wxFILTER_NONE, &m_nameValue));
    TransferDataToWindow();
    return true;
}

bool CBulkEntryRenameDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_BULKENTRYRENAMEDIALOG"))
        return false;
    m_label = XRCCTRL(*this, "ID_TEXT", wxStaticText);
    m_name = XRCCTRL(*this, "Control_Name", wxTextCtrl);
    if (!m_label || !m_name)
        return false;
    Bind(wxEVT_BUTTON, &CBulkEntryRenameDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CBulkEntryRenameDialog::OnCancel, this, wxID_CANCEL);
    return true;
}

void CBulkEntryRenameDialog::OnOK(wxCommandEvent&)
{
    const wxString name = m_name->GetValue();
    m_entry->SetName(name);
    m_entry->SetFileName(name);
    EndModal(0);
}

void CBulkEntryRenameDialog::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
