#include "midi/Sysex.h"

namespace MIDI
{
namespace
{
constexpr std::uint8_t kSysexStart = 0xF0;
constexpr std::uint8_t kSysexEnd = 0xF7;
} // namespace

Sysex::Sysex(const std::uint8_t* buffer, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        if (Append(buffer[i]))
            break;
    }
}

bool Sysex::Append(std::uint8_t byte)
{
    if (!m_inProgress)
    {
        if (byte != kSysexStart)
            return false;
        m_bytes.clear();
        m_inProgress = true;
    }
    m_bytes.push_back(byte);
    if (byte == kSysexEnd)
        m_inProgress = false;
    return !m_inProgress;
}
} // namespace MIDI
