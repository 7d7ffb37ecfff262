#include "Common/model/DeviceOS.h"

namespace
{
constexpr std::size_t kMarkerIndex = 7;
constexpr std::size_t kVersionIndex = 9;

bool HasMarker(const CSysExStream& message, unsigned char marker)
{
    return message.size() > kMarkerIndex && message[kMarkerIndex] == marker;
}
}

bool CDeviceOS::IsValid() const
{
    if (m_messages.empty())
        return false;
    const std::size_t last = m_messages.size() - 1;
    for (std::size_t i = 0; i <= last; ++i)
    {
        const unsigned char marker = i == 0 ? kFirstMarker : i == last ? kLastMarker : kMiddleMarker;
        if (!HasMarker(m_messages[i], marker))
            return false;
    }
    // A single message would have to be first and last at once.
    return last > 0;
}

COSVersion CDeviceOS::GetVersion() const
{
    if (!HasVersion())
        return COSVersion();
    const CSysExStream& first = m_messages.front();
    return COSVersion(first[kVersionIndex], first[kVersionIndex + 1]);
}

bool CDeviceOS::HasVersion() const
{
    return !m_messages.empty() && m_messages.front().size() > kVersionIndex + 1;
}
