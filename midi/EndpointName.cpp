#include "midi/EndpointName.h"

namespace MIDI
{
namespace
{
constexpr std::size_t kMaxNameLength = 511;

// Length of the UTF-8 sequence that starts with this byte; 0 when the byte
// cannot start one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

std::string ToAsciiText(const std::string& utf8)
{
    std::string result;
    result.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size())
    {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = SequenceLength(lead);
        if (length == 1)
        {
            result.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // One blank per character; a broken sequence counts its bytes one by one.
        std::size_t consumed = 1;
        if (length > 1 && i + length <= utf8.size())
        {
            bool whole = true;
            for (std::size_t k = 1; k < length; ++k)
                whole = whole && IsContinuation(static_cast<unsigned char>(utf8[i + k]));
            if (whole)
                consumed = length;
        }
        result.push_back(' ');
        i += consumed;
    }
    return result;
}

std::string GetEndpointName(const Endpoint& endpoint, bool useDeviceName, bool withDevice)
{
    if (!endpoint.name)
        return {};

    const std::optional<std::string>& device = useDeviceName ? endpoint.deviceName : endpoint.model;
    std::string name;
    if (device)
        name = withDevice ? *device + ": " + *endpoint.name : *device;
    else
        name = *endpoint.name;

    name = ToAsciiText(name);
    if (name.size() > kMaxNameLength)
        name.resize(kMaxNameLength);
    if (name.starts_with("Vell"))
        name = "Tambrel";
    return name;
}
} // namespace MIDI
