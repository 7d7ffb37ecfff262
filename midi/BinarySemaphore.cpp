#include "midi/BinarySemaphore.h"

namespace MIDI
{
bool BinarySemaphore::TryAcquire()
{
    std::lock_guard lock(m_mutex);
    if (m_taken)
        return false;
    m_taken = true;
    return true;
}

bool BinarySemaphore::TryAcquireFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (!m_released.wait_for(lock, timeout, [this] { return !m_taken; }))
        return false;
    m_taken = true;
    return true;
}

void BinarySemaphore::Acquire()
{
    std::unique_lock lock(m_mutex);
    m_released.wait(lock, [this] { return !m_taken; });
    m_taken = true;
}

void BinarySemaphore::Release()
{
    {
        std::lock_guard lock(m_mutex);
        m_taken = false;
    }
    m_released.notify_one();
}
} // namespace MIDI
