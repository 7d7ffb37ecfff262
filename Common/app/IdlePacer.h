#pragma once

#include <functional>

#include <wx/timer.h>

// Runs the application's idle pass every 20 ms while it has work, and not at
// all otherwise, so that an editor left alone sleeps in the event loop.
// Whoever may have made work (a batch of events, a message arriving) calls
// Wake; a pass that finds no more work stops the pacing.
class CIdlePacer : private wxTimer
{
public:
    static constexpr int kIntervalMs = 20;

    // pass: one idle pass. hasWork: whether passes are needed now.
    CIdlePacer(std::function<void()> pass, std::function<bool()> hasWork);

    // Starts the passes when there is work or a pass was asked for; true
    // when they start now (they were stopped).
    bool Wake();
    // One pass at the next beat even if nothing else needs it (the mouse
    // moved: the pass looks where it went).
    void RequestPass() { m_requested = true; }
    bool IsPacing() const { return IsRunning(); }

private:
    void Notify() override;

    std::function<void()> m_pass;
    std::function<bool()> m_hasWork;
    bool m_requested = false;
};
