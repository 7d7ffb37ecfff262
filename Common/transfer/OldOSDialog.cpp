#include "Common/transfer/OldOSDialog.h"

#include "Common/app/Preferences.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(COldOSDialog, wxDialog);

COldOSDialog::COldOSDialog(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&, const wxSize&, long)
{
    Create(parent);
}

bool COldOSDialog::Create(wxWindow* parent)
{
    if (!CreateControls(parent))
        return false;
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    return true;
}

bool COldOSDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_OLDOSDIALOG"))
        return false;
    m_dontShowAgain = XRCCTRL(*this, "Dont_Show_This_Message_Again", wxCheckBox);
    if (!m_dontShowAgain)
        return false;
    Bind(wxEVT_BUTTON, &COldOSDialog::OnOK, this, wxID_OK);
    return true;
}

void COldOSDialog::OnOK(wxCommandEvent&)
{
    // Written with the other preferences.
    if (m_dontShowAgain->IsChecked())
        Preferences().ShowOldOSDialog = 0;
    EndModal(0);
}
