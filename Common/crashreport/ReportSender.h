#pragma once

#include "Common/crashreport/ReportMail.h"

#include <atomic>
#include <functional>
#include <thread>

// Mails one report on a thread of its own, so that the window that asked
// goes on answering while the mail host takes its time. The outcome goes to
// done, once, on that thread; after Stop it may still come (as a failure,
// unless the report was already out).
class CReportSender
{
public:
    using Done = std::function<void(bool sent)>;
    // What mails the report: ComposeReportMail, or a stand-in (tests).
    using Mailer = std::function<bool(const CMailSettings& settings, const CReportRequest& request,
                                      const std::atomic<bool>* cancel)>;

    CReportSender(CMailSettings settings, CReportRequest request, Done done);
    // Stop: the thread never outlives the sender.
    ~CReportSender();
    CReportSender(const CReportSender&) = delete;
    CReportSender& operator=(const CReportSender&) = delete;

    // Gives up a send still running and waits for its thread, which notices
    // within a tenth of a second. True when the report went all the same:
    // the mail host took it before the send was given up, whether or not
    // done has been heard of yet.
    bool Stop();

    // Sends started from now on mail through mailer; an empty function
    // restores ComposeReportMail.
    static void SetMailer(Mailer mailer);

private:
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_sent{false};
    std::thread m_thread;
};
