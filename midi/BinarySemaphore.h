#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace MIDI
{
// One token, taken with a time-out and given back by any thread. Built on a
// mutex and a condition variable rather than std::binary_semaphore, whose
// timed wait can sleep for ever in the standard library this system ships.
class BinarySemaphore
{
public:
    BinarySemaphore() = default;
    BinarySemaphore(const BinarySemaphore&) = delete;
    BinarySemaphore& operator=(const BinarySemaphore&) = delete;

    bool TryAcquire();
    bool TryAcquireFor(std::chrono::milliseconds timeout);
    void Acquire();
    // Giving back a token that is not taken changes nothing.
    void Release();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_taken = false;
};
} // namespace MIDI
