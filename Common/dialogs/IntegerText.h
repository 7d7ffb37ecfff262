#pragma once

#include <optional>

#include <wx/string.h>

// The number a text holds when the whole text is one base-10 integer: an
// optional sign, then digits, nothing else. Nothing for any other text,
// the empty text and numbers that do not fit an int.
std::optional<int> ReadInteger(const wxString& text);
