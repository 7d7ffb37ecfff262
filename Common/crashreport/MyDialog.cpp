#include "Common/crashreport/MyDialog.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/EditorApp.h"
#include "Common/crashreport/CrashReporter.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(MyDialog, wxDialog);

namespace
{
// What the e-mail field refuses: nothing typed or pasted may end the
// address in a mail command or header.
const wxString kRefusedInAddress = "\r\n<>";
}

bool MyDialog::Create(wxWindow* parent, wxWindowID, const wxAppConsole* application, const CMailSettings& settings,
                      const wxString& file, const wxString& message, const wxString& kind)
{
    m_application = application;
    m_settings = settings;
    m_file = file;
    m_kind = kind;
    if (!m_application || !CreateControls(parent, message))
        return false;
    SetTitle(m_application->GetAppName());
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

bool MyDialog::CreateControls(wxWindow* parent, const wxString& message)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "MyDialog"))
        return false;
    auto* first = XRCCTRL(*this, "First_Text", wxStaticText);
    auto* second = XRCCTRL(*this, "Second_Text", wxStaticText);
    auto* third = XRCCTRL(*this, "Third_Text", wxStaticText);
    m_description = XRCCTRL(*this, "Problem_Description", wxTextCtrl);
    m_email = XRCCTRL(*this, "Email_Address", wxTextCtrl);
    m_status = XRCCTRL(*this, "Report_Status", wxStaticText);
    m_send = XRCCTRL(*this, "wxID_OK", wxButton);
    m_dontSend = XRCCTRL(*this, "wxID_CANCEL", wxButton);
    if (!first || !second || !third || !m_description || !m_email || !m_status || !m_send || !m_dontSend ||
        !GetSizer())
        return false;

    if (!message.empty())
        first->SetLabelText(message);
    for (wxStaticText* text : {first, second, third})
    {
        wxString label = text->GetLabelText();
        label.Replace("AppName", m_application->GetAppName());
        label.Replace("VendorName", m_application->GetVendorName());
        text->SetLabelText(label);
    }
    m_email->SetMaxLength(kMaxMailboxLength);
    NameFieldsAfterLabels(this);

    Bind(wxEVT_BUTTON, &MyDialog::OnSend, this, wxID_OK);
    Bind(wxEVT_BUTTON, &MyDialog::OnCancel, this, wxID_CANCEL);
    m_email->Bind(wxEVT_TEXT, &MyDialog::OnEmailChanged, this);
    return true;
}

void MyDialog::OnEmailChanged(wxCommandEvent&)
{
    const wxString typed = m_email->GetValue();
    wxString kept;
    long insertion = m_email->GetInsertionPoint();
    for (size_t i = 0; i < typed.length(); ++i)
    {
        if (kRefusedInAddress.Find(typed[i]) == wxNOT_FOUND)
            kept += typed[i];
        else if (static_cast<long>(i) < insertion)
            --insertion;
    }
    kept.Truncate(kMaxMailboxLength);
    if (kept == typed)
        return;
    m_email->ChangeValue(kept);
    m_email->SetInsertionPoint(std::min<long>(insertion, static_cast<long>(kept.length())));
    CEditorApp::Beep();
}

void MyDialog::ShowStatus(const wxString& text)
{
    m_status->SetLabelText(text);
    Layout();
}

void MyDialog::OnSend(wxCommandEvent&)
{
    if (m_sender || m_sent)
        return;
    m_send->Disable();
    m_description->SetEditable(false);
    m_email->SetEditable(false);
    ShowStatus("Sending report...");

    CReportRequest request;
    wxString replyTo = m_email->GetValue();
    replyTo.Trim(true).Trim(false);
    request.ReplyTo = replyTo.utf8_string();
    request.Subject = (m_application->GetAppName() + " " + m_kind + " Report").utf8_string();
    request.Description = m_description->GetValue().utf8_string();
    request.FilePath = std::string(m_file.fn_str());
    request.HomeFolder = std::string(wxGetHomeDir().fn_str());
    m_sender = std::make_unique<CReportSender>(m_settings, std::move(request), [this](bool sent) {
        CallAfter([this, sent] { OnSendEnded(sent); });
    });
}

void MyDialog::OnSendEnded(bool sent)
{
    // Given up meanwhile: the dialog is ending.
    if (!m_sender)
        return;
    m_sender.reset();
    if (!sent)
    {
        ShowStatus("Report submission failed.");
        m_description->SetEditable(true);
        m_email->SetEditable(true);
        m_send->Enable();
        return;
    }
    ShowStatus("Report submitted.");
    TakeSent();
    m_dontSend->SetLabel("&Close");
    m_dontSend->SetDefault();
    m_dontSend->SetFocus();
    Layout();
}

void MyDialog::TakeSent()
{
    // Our own crash and data-error files go once sent; any other file
    // belongs to someone else.
    if (IsOwnReportFile(m_file))
        wxRemoveFile(m_file);
    m_file.clear();
    m_sent = true;
}

void MyDialog::OnCancel(wxCommandEvent&)
{
    // A send that ends just as the dialog does may have gone, its outcome
    // not yet handed over: what happened counts, or the report would be
    // offered, and sent, again.
    if (m_sender && m_sender->Stop())
        TakeSent();
    m_sender.reset();
    EndModal(m_sent ? kReportSent : kReportNotSent);
}
