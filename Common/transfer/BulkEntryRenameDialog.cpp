#include "Common/transfer/BulkEntryRenameDialog.h"

#include "Common/app/AccessibleName.h"
#include "Common/dialogs/ReplaceInLabel.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/TemplateLocalData.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBulkEntryRenameDialog, wxDialog);

namespace
{
constexpr int kMaxEntryNameLength = 16;

// The name that SetName sets: a template's list name leads with its maker,
// which an unchanged OK would otherwise write into the name itself.
wxString OwnName(IBulkEntry& entry)
{
    auto* document = dynamic_cast<CEditorTemplate*>(&entry);
    const CTemplateLocalData* locals = document ? document->GetLocals() : nullptr;
    return locals ? locals->GetName() : entry.GetName();
}
} // namespace

CBulkEntryRenameDialog::CBulkEntryRenameDialog(wxWindow* parent, IBulkEntry* entry, wxWindowID, const wxString&,
                                               const wxPoint&, const wxSize&, long)
{
    Create(parent, entry);
}

bool CBulkEntryRenameDialog::Create(wxWindow* parent, IBulkEntry* entry)
{
    if (!CreateControls(parent))
        return false;
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    m_entry = entry;
    ReplaceInLabel(m_label, "$ENTRY$", "Patch");
    m_name->SetValidator(CNameValidator(kMaxEntryNameLength));
    m_name->ChangeValue(OwnName(*entry));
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
    // The field's validator kept out what a name may not hold, typed or
    // pasted.
    const wxString name = m_name->GetValue();
    m_entry->SetName(name);
    m_entry->SetFileName(name);
    EndModal(0);
}

void CBulkEntryRenameDialog::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
