#pragma once

#include "midi/BinarySemaphore.h"
#include "midi/ICriticalSection.h"

// The lock of one queue between the MIDI thread and the main thread. Not
// std::timed_mutex: its timed lock is invisible to the thread sanitizer here.
class PosixCriticalSection final : public ICriticalSection
{
public:
    bool TryEnter() override;
    bool Enter(int timeoutMs) override;
    void Exit() override;

private:
    MIDI::BinarySemaphore m_token;
};
