#include "midi/Sysex.h"

#include "midi/StatusBytes.h"

#include <algorithm>

namespace MIDI
{

Sysex::Sysex(const std::uint8_t* buffer, std::size_t size)
{
    // The program's own message, taken as it is from F0 through F7.
    const std::uint8_t* end = buffer + size;
    const std::uint8_t* start = std::find(buffer, end, kSysexStart);
    if (start == end)
        return;
    const std::uint8_t* last = std::find(start + 1, end, kSysexEnd);
    m_inProgress = last == end;
    m_bytes.assign(start, m_inProgress ? end : last + 1);
}

bool Sysex::Append(std::uint8_t byte)
{
    // A real-time message may come between any two bytes; it is no part of
    // the message.
    if (byte >= kFirstRealTime)
        return false;
    if (byte == kSysexStart)
    {
        // Whatever was unfinished is dropped: the sender stopped sending it.
        m_bytes.assign(1, kSysexStart);
        m_inProgress = true;
        return false;
    }
    if (!m_inProgress)
        return false;
    if (EndsUnfinishedSysex(byte))
    {
        // Another message has begun: the unfinished one is dropped.
        m_bytes.clear();
        m_inProgress = false;
        return false;
    }
    m_bytes.push_back(byte);
    if (byte == kSysexEnd)
        m_inProgress = false;
    return !m_inProgress;
}
} // namespace MIDI
