#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace MIDI
{
// Cuts a raw MIDI byte stream, read in arbitrary pieces, into the packets an
// input expects: each one either a piece of one System Exclusive message or
// whole short messages. A short message cut by the end of a piece waits for
// the next piece; bytes that belong to no message are dropped.
class PacketFramer
{
public:
    using Emit = std::function<void(std::vector<std::uint8_t> packet)>;

    void Feed(const std::uint8_t* bytes, std::size_t length, const Emit& emit);

private:
    void EmitShortMessages(const Emit& emit, bool dropIncomplete);

    bool m_inSysex = false;
    std::vector<std::uint8_t> m_short;
};
} // namespace MIDI
