#include "Common/model/SysExControlData.h"

#include "Common/model/IEditorHost.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr uint8_t kValueByte = 0x7F;

bool IsHexDigit(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int HexValue(wxUniChar c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Reads a pair as hexadecimal, as far as its digits go ("4V" reads 4).
std::optional<int> ReadHexPair(wxUniChar first, wxUniChar second)
{
    if (!IsHexDigit(first))
        return std::nullopt;
    int value = HexValue(first);
    if (IsHexDigit(second))
        value = value * 16 + HexValue(second);
    return value;
}

bool Fail(wxString* status, const char* message)
{
    if (status)
        *status = message;
    return false;
}
} // namespace

int CSysExControlData::WorkingLength()
{
    return std::clamp(GetEditorHost().GetMaxSysExControlLength(), 0, kMaxDataBytes);
}

bool CSysExControlData::operator==(const CSysExControlData& other) const
{
    const int n = WorkingLength();
    return SysExByte0 == other.SysExByte0 && Length == other.Length &&
           ValuePosition == other.ValuePosition &&
           std::equal(Data.begin(), Data.begin() + n, other.Data.begin());
}

bool ParseSysExControlData(CSysExControlData& data, const wxString& text, wxString* status)
{
    const int n = CSysExControlData::WorkingLength();
    const wxString s = text.Upper();
    const size_t length = s.length();

    if (length > 3 * static_cast<size_t>(n))
        return Fail(status, "Message is too long");
    if (length <= 1)
        return Fail(status, "Message is too short");

    int count = 0;
    for (size_t p = 0; p < length; p += 3)
    {
        if (s[p] == ' ' || p + 1 == length || s[p + 1] == ' ')
            return Fail(status, "Message contains an incomplete byte (pad with zeros)");
        if ((!IsHexDigit(s[p]) && s[p] != 'D') || (!IsHexDigit(s[p + 1]) && s[p + 1] != 'V'))
            return Fail(status, "Message contains non-hex characters (use 0-9, A-F)");
        if (p + 2 < length && s[p + 2] != ' ')
            return Fail(status, "Message is not properly space delimited");
        ++count;
    }
    if (count > n)
        return Fail(status, "Message is too long");

    data.Length = static_cast<uint8_t>(count + 1);
    // A text without "DV" has no value position, whatever the data had.
    data.ValuePosition = 0;
    for (int j = 0; j < count; ++j)
    {
        const wxUniChar first = s[3 * j];
        const wxUniChar second = s[3 * j + 1];
        if (first == 'D' && second == 'V')
        {
            if (data.ValuePosition != 0)
                return Fail(status, "Message contains more than one data position (DV)");
            data.ValuePosition = static_cast<uint8_t>(j + 1);
            data.Data[j] = kValueByte;
            continue;
        }
        const std::optional<int> value = ReadHexPair(first, second);
        if (!value)
            return Fail(status, "Message is not formatted correctly");
        data.Data[j] = static_cast<uint8_t>(*value);
    }
    return ValidateSysExControlData(data, status);
}

bool ValidateSysExControlData(const CSysExControlData& data, wxString* status)
{
    const int n = CSysExControlData::WorkingLength();
    if (data.Length > n + 1)
        return Fail(status, "Message too long");
    // The last message byte has position Length - 1; Length itself would
    // point past the message.
    if (data.ValuePosition != 0 && data.ValuePosition >= data.Length)
        return Fail(status, "Value appears after message end (FO)");
    if (std::any_of(data.Data.begin(), data.Data.begin() + n, [](uint8_t b) { return b >= 0x80; }))
        return Fail(status, "Messsage contains a value greater than 127 (0x7F)");
    if (status)
        *status = "Messsage OK!";
    return true;
}

wxString FormatSysExControlData(const CSysExControlData& data)
{
    const int n = CSysExControlData::WorkingLength();
    wxString text;
    for (int i = 0; i < n && i + 1 != data.Length; ++i)
    {
        if (i + 1 == data.ValuePosition)
            text += "DV ";
        else
            text += wxString::Format("%2.2X ", data.Data[i]);
    }
    return text;
}
