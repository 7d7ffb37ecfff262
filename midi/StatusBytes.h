#pragma once

#include <cstdint>

namespace MIDI
{
// The bytes that frame MIDI messages.
constexpr std::uint8_t kFirstStatus = 0x80;
constexpr std::uint8_t kSysexStart = 0xF0;
constexpr std::uint8_t kSysexEnd = 0xF7;
// F8-FF may come between any two bytes of another message and are no part
// of it.
constexpr std::uint8_t kFirstRealTime = 0xF8;

// Whether the byte cuts a System Exclusive message short: any status byte
// but its own end and the real-time ones.
constexpr bool EndsUnfinishedSysex(std::uint8_t byte)
{
    return byte >= kFirstStatus && byte < kFirstRealTime && byte != kSysexEnd;
}
} // namespace MIDI
