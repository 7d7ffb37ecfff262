#pragma once

#include <cstdint>

// The host clock in nanoseconds (CLOCK_MONOTONIC): the time stamp of every
// received MIDI message that arrives without one.
std::uint64_t NowNanoseconds();
