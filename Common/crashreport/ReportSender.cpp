#include "Common/crashreport/ReportSender.h"

#include "Common/crashreport/SignalStack.h"

#include <utility>

namespace
{
CReportSender::Mailer s_mailer;
}

CReportSender::CReportSender(CMailSettings settings, CReportRequest request, Done done)
    : m_thread(ThreadWithSignalStack([this, mail = s_mailer ? s_mailer : Mailer(ComposeReportMail),
                                      settings = std::move(settings), request = std::move(request),
                                      done = std::move(done)] {
          // Kept before it is told: whoever stops the send learns it.
          m_sent = mail(settings, request, &m_cancel);
          done(m_sent);
      }))
{
}

CReportSender::~CReportSender()
{
    Stop();
}

bool CReportSender::Stop()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_sent;
}

void CReportSender::SetMailer(Mailer mailer)
{
    s_mailer = std::move(mailer);
}
