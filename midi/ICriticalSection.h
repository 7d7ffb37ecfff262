#pragma once

// A critical section entered and left by the same thread.
class ICriticalSection
{
public:
    virtual ~ICriticalSection() = default;
    // Never waits; true when entered.
    virtual bool TryEnter() = 0;
    // Waits up to timeoutMs (0 tries once, below 0 waits for ever).
    virtual bool Enter(int timeoutMs) = 0;
    virtual void Exit() = 0;
};

// A new critical section; the caller owns it.
ICriticalSection* CreateCriticalSection();
