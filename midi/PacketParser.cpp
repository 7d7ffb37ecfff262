#include "midi/PacketParser.h"

#include "midi/Input.h"
#include "midi/StatusBytes.h"

#include <array>

namespace MIDI
{
namespace
{
// 0x80-0xEF by the high nibble.
constexpr std::array<std::uint8_t, 7> kChannelLengths = {3, 3, 3, 3, 2, 2, 3};
// 0xF0-0xFF by the low nibble. F0 reads as a three-byte message when it
// turns up inside a run of short messages.
constexpr std::array<std::uint8_t, 16> kSystemLengths = {3, 2, 3, 2, 0, 0, 1, 0,
                                                         1, 0, 1, 1, 1, 0, 1, 1};
} // namespace

int MessageLength(std::uint8_t status)
{
    if (status < 0x80)
        return 0;
    if (status < 0xF0)
        return kChannelLengths[(status >> 4) - 8];
    return kSystemLengths[status & 0x0F];
}

void ParsePacket(Input& input, const std::uint8_t* bytes, std::size_t length, std::uint64_t time)
{
    if (length == 0)
        return;

    const std::uint8_t first = bytes[0];
    if (first == kSysexStart || first == kSysexEnd || first < kFirstStatus)
    {
        for (std::size_t i = 0; i < length; ++i)
        {
            if (input.AssembleSysex(bytes[i]))
                return; // the rest of the packet is ignored
        }
        input.PublishArriving();
        return;
    }

    std::size_t p = 0;
    while (p < length)
    {
        const std::uint8_t status = bytes[p];
        // Any status byte but a real-time one ends a System Exclusive
        // message still arriving: the sender stopped sending it.
        if (EndsUnfinishedSysex(status) && input.m_assembling.InProgress())
            input.InterruptSysex();
        const int messageLength = MessageLength(status);
        if (messageLength == 0)
        {
            ++p;
            continue;
        }
        if (static_cast<std::size_t>(messageLength) > length - p)
            return; // incomplete: dropped
        Event event;
        event.status = status;
        event.data1 = messageLength >= 2 ? bytes[p + 1] : 0;
        event.data2 = messageLength == 3 ? bytes[p + 2] : 0;
        event.time = time;
        input.HandleEvent(event);
        p += static_cast<std::size_t>(messageLength);
    }
}
} // namespace MIDI
