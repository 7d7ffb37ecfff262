#include "Common/dialogs/IntegerText.h"

#include <algorithm>
#include <charconv>
#include <string>

std::optional<int> ReadInteger(const wxString& text)
{
    const std::string chars = text.utf8_string();
    const bool signed_ = !chars.empty() && (chars[0] == '+' || chars[0] == '-');
    const auto digits = chars.begin() + (signed_ ? 1 : 0);
    if (digits == chars.end() || !std::all_of(digits, chars.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    const char* first = chars.data() + (chars[0] == '+' ? 1 : 0);
    const char* last = chars.data() + chars.size();
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}
