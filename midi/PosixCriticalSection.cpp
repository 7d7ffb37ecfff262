#include "midi/PosixCriticalSection.h"

bool PosixCriticalSection::TryEnter()
{
    return m_token.TryAcquire();
}

bool PosixCriticalSection::Enter(int timeoutMs)
{
    if (timeoutMs < 0)
    {
        m_token.Acquire();
        return true;
    }
    if (timeoutMs == 0)
        return m_token.TryAcquire();
    return m_token.TryAcquireFor(std::chrono::milliseconds(timeoutMs));
}

void PosixCriticalSection::Exit()
{
    m_token.Release();
}

ICriticalSection* CreateCriticalSection()
{
    return new PosixCriticalSection;
}
