#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace MIDI
{
// Sends one System Exclusive message in chunks, each followed by the time it
// takes on the MIDI wire, so that a device's buffer is not overrun. A
// message cut short after part of it went out is ended with F7: the device
// then drops what it got, instead of staying inside a System Exclusive
// message and taking what comes next as part of it.
class SysexPacer
{
public:
    // Hands one chunk on; false when it could not go. ending: the F7 of a
    // message cut short.
    using Emit = std::function<bool(const std::uint8_t* bytes, std::size_t length, bool ending)>;
    // Waits as long as the chunk just sent takes on the wire; true when the
    // message is cut short meanwhile.
    using Wait = std::function<bool(std::chrono::microseconds wireTime)>;

    SysexPacer(std::size_t chunkBytes, std::size_t wireBytesPerSecond);

    // Whether the whole message went.
    bool Send(const std::vector<std::uint8_t>& message, const Emit& emit, const Wait& wait) const;

private:
    std::size_t m_chunkBytes;
    std::size_t m_wireBytesPerSecond;
};
} // namespace MIDI
