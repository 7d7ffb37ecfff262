#include "Common/app/IdlePacer.h"

CIdlePacer::CIdlePacer(std::function<void()> pass, std::function<bool()> hasWork)
    : m_pass(std::move(pass)), m_hasWork(std::move(hasWork))
{
}

bool CIdlePacer::Wake()
{
    if (IsRunning() || !(m_requested || m_hasWork()))
        return false;
    Start(kIntervalMs);
    return true;
}

void CIdlePacer::Notify()
{
    m_requested = false;
    m_pass();
    if (!m_requested && !m_hasWork())
        Stop();
}
