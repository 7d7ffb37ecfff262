#pragma once

#include <cstdint>

namespace MIDI
{
// One short MIDI message. The empty event (all 0) stands for "none".
struct Event
{
    std::uint8_t status = 0;
    std::int32_t data1 = 0;
    std::int32_t data2 = 0;
    std::uint64_t time = 0; // host clock, nanoseconds
};
} // namespace MIDI
