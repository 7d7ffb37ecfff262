#include "midi/PosixLocalMutex.h"

bool PosixLocalMutex::Lock(int timeoutMs)
{
    if (timeoutMs <= 0)
    {
        m_token.Acquire();
        return true;
    }
    return m_token.TryAcquireFor(std::chrono::milliseconds(timeoutMs));
}

void PosixLocalMutex::Unlock()
{
    m_token.Release();
}

IMutex* CreateLocalMutex()
{
    return new PosixLocalMutex;
}
