#include "Common/transfer/SendPause.h"

#include "midi/MIDIManager.h"

#include <utility>

namespace
{
// How often the output is asked whether the message has gone out; the
// pause starts at most this late.
constexpr int kOutputPollMs = 2;

std::function<void(int)> s_pauseHandler;
} // namespace

void CSendPause::Wait(int pauseMs, std::function<void()> next)
{
    if (s_pauseHandler)
    {
        Cancel();
        s_pauseHandler(pauseMs);
        next();
        return;
    }
    m_next = std::move(next);
    m_pauseMs = pauseMs;
    m_sendDeadline = std::chrono::steady_clock::now() + kSendTimeout;
    if (MIDIManager::IsOutputSending())
    {
        m_outputSending = true;
        Start(kOutputPollMs, wxTIMER_CONTINUOUS);
    }
    else
        StartPause();
}

void CSendPause::Cancel()
{
    Stop();
    m_next = nullptr;
    m_outputSending = false;
}

void CSendPause::StartPause()
{
    m_outputSending = false;
    Start(m_pauseMs, wxTIMER_ONE_SHOT);
}

void CSendPause::Notify()
{
    if (m_outputSending)
    {
        if (!MIDIManager::IsOutputSending() || std::chrono::steady_clock::now() >= m_sendDeadline)
        {
            Stop();
            StartPause();
        }
        return;
    }
    // next may start the following pause.
    std::function<void()> next = std::exchange(m_next, nullptr);
    if (next)
        next();
}

void SetSendPauseHandler(std::function<void(int pauseMs)> handler)
{
    s_pauseHandler = std::move(handler);
}
