#pragma once

#include "Common/crashreport/ReportMail.h"

#include <atomic>
#include <functional>
#include <thread>

// Mails one report on a thread of its own, so that the window that asked
// goes on answering while the mail host takes its time. The outcome goes to
// done, once, on that thread; after Cancel it may still come (as a failure,
// unless the report was already out).
class CReportSender
{
public:
    using Done = std::function<void(bool sent)>;

    CReportSender(CMailSettings settings, CReportRequest request, Done done);
    // Gives up a send still running and waits for its thread, which notices
    // within a tenth of a second.
    ~CReportSender();
    CReportSender(const CReportSender&) = delete;
    CReportSender& operator=(const CReportSender&) = delete;

    // Nothing more goes to the mail host.
    void Cancel();

private:
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};
