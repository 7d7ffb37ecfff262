#include "Common/transfer/SendPause.h"

#include <utility>

namespace
{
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
    Start(pauseMs, wxTIMER_ONE_SHOT);
}

void CSendPause::Cancel()
{
    Stop();
    m_next = nullptr;
}

void CSendPause::Notify()
{
    // next may start the following pause.
    std::function<void()> next = std::exchange(m_next, nullptr);
    if (next)
        next();
}

void SetSendPauseHandler(std::function<void(int pauseMs)> handler)
{
    s_pauseHandler = std::move(handler);
}
