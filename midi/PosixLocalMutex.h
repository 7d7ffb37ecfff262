#pragma once

#include "midi/BinarySemaphore.h"
#include "midi/IMutex.h"

// The send lock of a MIDI output: a binary semaphore, so that the thread
// that reports a System Exclusive send complete may give it back.
class PosixLocalMutex final : public IMutex
{
public:
    bool Lock(int timeoutMs) override;
    void Unlock() override;

private:
    MIDI::BinarySemaphore m_token;
};
