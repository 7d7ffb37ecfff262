#pragma once

#include "Common/crashreport/ReportMail.h"
#include "Common/crashreport/ReportSender.h"

#include <memory>

#include <wx/dialog.h>

class wxAppConsole;
class wxButton;
class wxStaticText;
class wxTextCtrl;

// The modal results of the problem report.
constexpr int kReportSent = 5103;
constexpr int kReportNotSent = 5104;

// Asks whether a file that describes a problem may be mailed to the maker,
// with the user's description and, if given, e-mail address. "Send" mails
// it on a thread of its own while the dialog says so and goes on answering;
// "Don't send" meanwhile stops the send. A failed send is said, and the
// user may send again or not; a report sent is said, the file deleted when
// it is one of ours, and "Close" ends the dialog with kReportSent. "Don't
// send" (the close box, Escape) ends it with kReportNotSent and keeps the
// file, unless the send it stops has gone all the same.
class MyDialog : public wxDialog
{
public:
    MyDialog() = default;

    // The application gives the names in the texts; an empty message shows
    // the standard first text. False when the layout could not be loaded.
    bool Create(wxWindow* parent, wxWindowID id, const wxAppConsole* application, const CMailSettings& settings,
                const wxString& file, const wxString& message, const wxString& kind);

    // The attached file; empty once it has been sent.
    const wxString& GetFile() const { return m_file; }

private:
    bool CreateControls(wxWindow* parent, const wxString& message);
    void OnSend(wxCommandEvent& event);
    void OnSendEnded(bool sent);
    // The report went: our file goes, and the dialog ends as sent.
    void TakeSent();
    void OnCancel(wxCommandEvent& event);
    void OnEmailChanged(wxCommandEvent& event);
    void ShowStatus(const wxString& text);

    wxString m_kind;
    const wxAppConsole* m_application = nullptr;
    CMailSettings m_settings;
    wxString m_file;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_email = nullptr;
    wxStaticText* m_status = nullptr;
    wxButton* m_send = nullptr;
    wxButton* m_dontSend = nullptr;
    bool m_sent = false;
    // Last: it ends before anything else of the dialog, which takes its
    // outcome.
    std::unique_ptr<CReportSender> m_sender;

    wxDECLARE_DYNAMIC_CLASS(MyDialog);
};
