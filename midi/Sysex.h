#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MIDI
{
// One System Exclusive message, whole or still being assembled.
class Sysex
{
public:
    Sysex() = default;
    // The message at the start of the buffer, F0 through F7, byte for byte;
    // a buffer without F7 gives the bytes it has, still in progress.
    Sysex(const std::uint8_t* buffer, std::size_t size);

    // Adds one received byte; true when the message is now complete. F0
    // starts a message afresh; any other status byte ends an unfinished one,
    // which is dropped. Real-time bytes (F8-FF) are no part of a message and
    // leave it as it is.
    bool Append(std::uint8_t byte);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }
    bool InProgress() const { return m_inProgress; }

private:
    std::vector<std::uint8_t> m_bytes;
    bool m_inProgress = false;
};
} // namespace MIDI
