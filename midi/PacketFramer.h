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
// the next piece. A real-time byte goes out where it comes, even between the
// bytes of a short message or of a dump; any other status byte drops the
// short message it cuts, and ends the dump it cuts (what came of the dump
// goes out first, then the byte, so that the input finds it interrupted).
// Bytes that belong to no message are dropped.
class PacketFramer
{
public:
    using Emit = std::function<void(std::vector<std::uint8_t> packet)>;

    void Feed(const std::uint8_t* bytes, std::size_t length, const Emit& emit);

private:
    // One byte outside a dump: a real-time message, or a message the byte
    // completes, is added to messages.
    void AddShortByte(std::uint8_t byte, std::vector<std::uint8_t>& messages);

    bool m_inSysex = false;
    std::vector<std::uint8_t> m_short; // the short message being read
};
} // namespace MIDI
