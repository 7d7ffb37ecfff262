#include "Common/model/AsciiText.h"

#include <algorithm>
#include <cstring>

std::string ToAscii(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out.push_back(AsciiOrBlank(c.GetValue()));
    return out;
}

wxString ControlsAsBlanks(const wxString& text)
{
    wxString shown(text);
    for (wxString::iterator it = shown.begin(); it != shown.end(); ++it)
    {
        const wxUniChar::value_type c = wxUniChar(*it).GetValue();
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            *it = ' ';
    }
    return shown;
}

wxString WithoutTrailingBlanks(wxString text)
{
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == wxString::npos ? 0 : end + 1);
    return text;
}

wxString FromAscii(const char* bytes, std::size_t maxLength)
{
    std::size_t length = 0;
    while (length < maxLength && bytes[length] != '\0')
        ++length;
    std::wstring chars(length, L' ');
    for (std::size_t i = 0; i < length; ++i)
        chars[i] = static_cast<wchar_t>(AsciiOrBlank(static_cast<unsigned char>(bytes[i])));
    return wxString(std::move(chars));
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
