#include "Common/crashreport/Base64.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBytesPerLine = 54;
}

void EncodeBase64Lines(const unsigned char* bytes, std::size_t count, std::string& text)
{
    text.reserve(text.size() + (count + 2) / 3 * 4 + count / kBytesPerLine + 1);
    for (std::size_t line = 0; line < count; line += kBytesPerLine)
    {
        const std::size_t end = std::min(count, line + kBytesPerLine);
        for (std::size_t i = line; i < end; i += 3)
        {
            const bool second = i + 1 < end;
            const bool third = i + 2 < end;
            const std::uint32_t group = std::uint32_t(bytes[i]) << 16 | (second ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                        (third ? bytes[i + 2] : 0);
            text += kAlphabet[group >> 18 & 63];
            text += kAlphabet[group >> 12 & 63];
            text += second ? kAlphabet[group >> 6 & 63] : '=';
            text += third ? kAlphabet[group & 63] : '=';
        }
        text += '\n';
    }
}
