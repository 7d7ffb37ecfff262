#include "midi/SysexPacer.h"

#include "midi/StatusBytes.h"

#include <algorithm>

namespace MIDI
{
SysexPacer::SysexPacer(std::size_t chunkBytes, std::size_t wireBytesPerSecond)
    : m_chunkBytes(std::max<std::size_t>(chunkBytes, 1)),
      m_wireBytesPerSecond(std::max<std::size_t>(wireBytesPerSecond, 1))
{
}

bool SysexPacer::Send(const std::vector<std::uint8_t>& message, const Emit& emit, const Wait& wait) const
{
    const auto cutShort = [&emit](std::size_t sent) {
        if (sent > 0)
            emit(&kSysexEnd, 1, true);
        return false;
    };
    for (std::size_t start = 0; start < message.size(); start += m_chunkBytes)
    {
        const std::size_t length = std::min(m_chunkBytes, message.size() - start);
        if (!emit(message.data() + start, length, false))
            return cutShort(start);
        if (start + length >= message.size())
            break;
        if (wait(std::chrono::microseconds(1000000 * length / m_wireBytesPerSecond)))
            return cutShort(start + length);
    }
    return true;
}
} // namespace MIDI
