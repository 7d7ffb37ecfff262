#pragma once

// A lock with a time-out. Another thread than the one that took it may give
// it back: the output's send lock is taken on the main thread and released
// by the MIDI service's completion.
class IMutex
{
public:
    virtual ~IMutex() = default;
    // timeoutMs 0 or less waits for ever; true when the lock was taken.
    virtual bool Lock(int timeoutMs) = 0;
    virtual void Unlock() = 0;
};

// A new unshared lock; the caller owns it.
IMutex* CreateLocalMutex();
