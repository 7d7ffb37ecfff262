#include "Common/transfer/BulkEntryRenameDialog.h"

#include "Common/dialogs/AccessibleNames.h"
#include "Common/dialogs/ReplaceInLabel.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/IBulkEntry.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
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
    ReplaceInLabel(m_label, "$ENTRY$", "Patch");
    m_nameValue = entry->GetName();
    m_name->SetValidator(CNameValidator(kMaxEntryNameLength, &m_nameValue));
    TransferDataToWindow();
    NameFieldsAfterLabels(this);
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
    if (!Validate() || !TransferDataFromWindow())
        return;
    m_entry->SetName(m_nameValue);
    m_entry->SetFileName(m_nameValue);
    EndModal(0);
}

void CBulkEntryRenameDialog::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
