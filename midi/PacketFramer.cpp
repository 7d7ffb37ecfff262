#include "midi/PacketFramer.h"

#include "midi/PacketParser.h"
#include "midi/StatusBytes.h"

#include <utility>

namespace MIDI
{
void PacketFramer::Feed(const std::uint8_t* bytes, std::size_t length, const Emit& emit)
{
    std::vector<std::uint8_t> sysex;
    std::vector<std::uint8_t> messages; // whole short messages, in the order they ended
    for (std::size_t i = 0; i < length; ++i)
    {
        const std::uint8_t byte = bytes[i];
        if (m_inSysex)
        {
            if (byte >= kFirstRealTime)
            {
                // A message of its own between two bytes of the dump, which
                // goes on after it.
                if (!sysex.empty())
                    emit(std::exchange(sysex, {}));
                if (MessageLength(byte) == 1)
                    emit({byte});
                continue;
            }
            if (!EndsUnfinishedSysex(byte))
            {
                sysex.push_back(byte);
                if (byte == kSysexEnd)
                {
                    emit(std::exchange(sysex, {}));
                    m_inSysex = false;
                }
                continue;
            }
            // The dump was never finished: what came of it goes on, so
            // that the input tells it was interrupted, and the byte begins
            // what follows.
            if (!sysex.empty())
                emit(std::exchange(sysex, {}));
            m_inSysex = false;
            // A byte that is no message of its own (F4, F5) still cuts it.
            if (MessageLength(byte) == 0)
            {
                emit({byte});
                continue;
            }
        }
        if (byte == kSysexStart)
        {
            if (!messages.empty())
                emit(std::move(messages));
            messages.clear();
            m_short.clear(); // cut by the dump
            m_inSysex = true;
            sysex.push_back(byte);
        }
        else
        {
            AddShortByte(byte, messages);
        }
    }
    if (!sysex.empty())
        emit(std::move(sysex)); // continued by the next piece
    if (!messages.empty())
        emit(std::move(messages));
}

void PacketFramer::AddShortByte(std::uint8_t byte, std::vector<std::uint8_t>& messages)
{
    if (byte >= kFirstRealTime)
    {
        // May come between the bytes of another message, which goes on after it.
        if (MessageLength(byte) == 1)
            messages.push_back(byte);
        return;
    }
    if (byte >= kFirstStatus)
    {
        m_short.clear(); // a new status ends an unfinished message
        if (MessageLength(byte) == 0)
            return;
    }
    else if (m_short.empty())
    {
        return; // a data byte without its status
    }
    m_short.push_back(byte);
    if (m_short.size() == static_cast<std::size_t>(MessageLength(m_short.front())))
    {
        messages.insert(messages.end(), m_short.begin(), m_short.end());
        m_short.clear();
    }
}
} // namespace MIDI
