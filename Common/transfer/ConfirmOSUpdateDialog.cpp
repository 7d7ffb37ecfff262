#include "Common/transfer/ConfirmOSUpdateDialog.h"

#include "Common/app/EditorApp.h"
#include "Common/dialogs/ReplaceInLabel.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CConfirmOSUpdateDialog, wxDialog);

CConfirmOSUpdateDialog::CConfirmOSUpdateDialog(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                               const wxSize&, long)
{
    Create(parent);
}

bool CConfirmOSUpdateDialog::Create(wxWindow* parent)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!CreateControls(parent))
        return false;
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    return true;
}

bool CConfirmOSUpdateDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_CONFIRMOSUPDATEDIALOG"))
        return false;
    m_message = XRCCTRL(*this, "ID_MESSAGE", wxStaticText);
    wxWindow* tellMeHow = XRCCTRL(*this, "Tell_Me_How", wxButton);
    if (!m_message || !tellMeHow)
        return false;
    ReplaceInLabel(m_message, "PRODUCTNAME", wxGetApp().GetProductName());
    Bind(wxEVT_BUTTON, &CConfirmOSUpdateDialog::OnTellMeHow, this, tellMeHow->GetId());
    Bind(wxEVT_BUTTON, &CConfirmOSUpdateDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CConfirmOSUpdateDialog::OnCancel, this, wxID_CANCEL);
    return true;
}

void CConfirmOSUpdateDialog::OnTellMeHow(wxCommandEvent&)
{
    // Over this dialog, which stays open.
    CEditorApp::ShowMessageBox(wxGetApp().GetOSUpdateInstructions(), "OS Update Instructions", wxOK | wxCENTRE,
                               this);
}

void CConfirmOSUpdateDialog::OnOK(wxCommandEvent&)
{
    EndModal(wxOK);
}

void CConfirmOSUpdateDialog::OnCancel(wxCommandEvent&)
{
    EndModal(wxCANCEL);
}
