#include "midi/Clock.h"

#include <chrono>

std::uint64_t NowNanoseconds()
{
    // steady_clock is CLOCK_MONOTONIC on Linux.
    static_assert(std::chrono::steady_clock::is_steady);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}
