#include "Common/crashreport/ReportSender.h"

#include "Common/crashreport/SignalStack.h"

#include <utility>

CReportSender::CReportSender(CMailSettings settings, CReportRequest request, Done done)
    : m_thread(ThreadWithSignalStack(
          [this, settings = std::move(settings), request = std::move(request), done = std::move(done)] {
              done(ComposeReportMail(settings, request, &m_cancel));
          }))
{
}

CReportSender::~CReportSender()
{
    Cancel();
    m_thread.join();
}

void CReportSender::Cancel()
{
    m_cancel = true;
}
