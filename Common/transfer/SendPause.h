#pragma once

#include <functional>

#include <wx/timer.h>

// The pause after each message of a paced transfer, counted from the moment
// the device has the whole message (the MIDI manager reports a send only
// then). The main loop runs meanwhile, so the window repaints, Cancel is
// seen and the progress can be read.
class CSendPause : private wxTimer
{
public:
    CSendPause() = default;
    CSendPause(const CSendPause&) = delete;
    CSendPause& operator=(const CSendPause&) = delete;

    // Calls next once pauseMs have passed. A pause still running is
    // replaced.
    void Wait(int pauseMs, std::function<void()> next);
    // Forgets the pause: next is not called.
    void Cancel();
    bool IsWaiting() const { return static_cast<bool>(m_next); }

private:
    void Notify() override;

    std::function<void()> m_next;
};

// Puts another pause in place (tests): it is called with each pause and the
// transfer goes on at once. An empty function restores the real pause.
void SetSendPauseHandler(std::function<void(int pauseMs)> handler);
