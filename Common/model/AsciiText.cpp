#include "Common/model/AsciiText.h"

#include <algorithm>
#include <cstring>

namespace
{
char AsciiOrBlank(unsigned long c)
{
    return c < 0x80 ? static_cast<char>(c) : ' ';
}
} // namespace

std::string ToAscii(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out.push_back(AsciiOrBlank(c.GetValue()));
    return out;
}

wxString FromAscii(const char* bytes, std::size_t maxLength)
{
    wxString out;
    for (std::size_t i = 0; i < maxLength && bytes[i] != '\0'; ++i)
        out += wxUniChar(AsciiOrBlank(static_cast<unsigned char>(bytes[i])));
    return out;
}

void CopyToAsciiField(const wxString& text, char* field, std::size_t width)
{
    if (width == 0)
        return;
    const std::string ascii = ToAscii(text);
    const std::size_t count = std::min(ascii.size(), width - 1);
    std::memcpy(field, ascii.data(), count);
    std::memset(field + count, 0, width - count);
}
