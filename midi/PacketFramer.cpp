#include "midi/PacketFramer.h"

#include "midi/PacketParser.h"

namespace MIDI
{
namespace
{
constexpr std::uint8_t kSysexStart = 0xF0;
constexpr std::uint8_t kSysexEnd = 0xF7;
} // namespace

void PacketFramer::Feed(const std::uint8_t* bytes, std::size_t length, const Emit& emit)
{
    std::vector<std::uint8_t> sysex;
    for (std::size_t i = 0; i < length; ++i)
    {
        const std::uint8_t byte = bytes[i];
        if (m_inSysex)
        {
            sysex.push_back(byte);
            if (byte == kSysexEnd)
            {
                emit(std::move(sysex));
                sysex.clear();
                m_inSysex = false;
            }
        }
        else if (byte == kSysexStart)
        {
            EmitShortMessages(emit, true);
            m_inSysex = true;
            sysex.push_back(byte);
        }
        else
        {
            m_short.push_back(byte);
        }
    }
    if (!sysex.empty())
        emit(std::move(sysex)); // continued by the next piece
    EmitShortMessages(emit, false);
}

void PacketFramer::EmitShortMessages(const Emit& emit, bool dropIncomplete)
{
    std::vector<std::uint8_t> packet;
    std::size_t p = 0;
    while (p < m_short.size())
    {
        const auto length = static_cast<std::size_t>(MessageLength(m_short[p]));
        if (length == 0)
        {
            ++p;
            continue;
        }
        if (p + length > m_short.size())
            break;
        packet.insert(packet.end(), m_short.begin() + static_cast<std::ptrdiff_t>(p),
                      m_short.begin() + static_cast<std::ptrdiff_t>(p + length));
        p += length;
    }
    if (dropIncomplete)
        m_short.clear();
    else
        m_short.erase(m_short.begin(), m_short.begin() + static_cast<std::ptrdiff_t>(p));
    if (!packet.empty())
        emit(std::move(packet));
}
} // namespace MIDI
