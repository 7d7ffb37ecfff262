#pragma once

#include <cstddef>
#include <cstdint>

namespace MIDI
{
class Input;

// Bytes of the message that starts with this status byte, the status byte
// included; 0 for a byte that is no message on its own (and for data bytes).
int MessageLength(std::uint8_t status);

// Splits one received packet into the input's short messages and System
// Exclusive messages. A packet that starts with F0, F7 or a data byte feeds
// the message being assembled; any other packet is a run of short messages,
// whose status bytes (real-time ones aside) end an unfinished System
// Exclusive message, which is handed over as interrupted (so is one cut by
// a new F0). Running status is not expanded.
void ParsePacket(Input& input, const std::uint8_t* bytes, std::size_t length, std::uint64_t time);
} // namespace MIDI
