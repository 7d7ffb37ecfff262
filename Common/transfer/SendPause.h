#pragma once

#include <chrono>
#include <functional>

#include <wx/timer.h>

// The pause after each message of a paced transfer. It counts from the
// moment the output has sent the whole message (a message goes out at the
// device's pace, after the hand-over) and lets the main loop run meanwhile,
// so the window repaints, Cancel is seen and the progress can be read.
class CSendPause : private wxTimer
{
public:
    // How long the output may take over one message before the pause starts
    // anyway: a message of at most 4352 bytes takes 1.4 s at 31250 baud. A
    // message still stuck then makes the next hand-over report the failure.
    static constexpr std::chrono::milliseconds kSendTimeout{2000};

    CSendPause() = default;
    CSendPause(const CSendPause&) = delete;
    CSendPause& operator=(const CSendPause&) = delete;

    // Calls next once the output has sent what it holds and pauseMs more
    // have passed. A pause still running is replaced.
    void Wait(int pauseMs, std::function<void()> next);
    // Forgets the pause: next is not called.
    void Cancel();
    bool IsWaiting() const { return static_cast<bool>(m_next); }

private:
    void Notify() override;
    void StartPause();

    std::function<void()> m_next;
    int m_pauseMs = 0;
    bool m_outputSending = false;
    std::chrono::steady_clock::time_point m_sendDeadline;
};

// Puts another pause in place (tests): it is called with each pause and the
// transfer goes on at once. An empty function restores the real pause.
void SetSendPauseHandler(std::function<void(int pauseMs)> handler);
