#pragma once

#include <optional>

#include <wx/string.h>

// What the text handler of a spin field does with what the user typed,
// worked out without a window so that it can be checked on its own.
struct SSpinTextSync
{
    // The field's value becomes Value.
    bool Accept = false;
    int Value = 0;
    // The field's text becomes this (a refused entry shows the previous
    // value again).
    std::optional<wxString> Text;
};

// typed: the field's text; previous: the value it showed before; min and
// max: its range. An empty field stands for its minimum (0 when that is
// negative); a lone "-" is let stand while negatives are allowed; anything
// else that is not a number in the range puts the previous value back.
SSpinTextSync SyncSpinText(const wxString& typed, int previous, int min, int max);

// What OK takes from a spin field that was given a stored value (shown cut
// into the field's range when it lies outside it): the number a person left
// in the text when it is one in the range other than the one shown. Nothing
// when nobody changed the field, or when its text is no such number (a lone
// "-", an empty field): the stored value then stays as it is.
std::optional<int> SpinEntry(const wxString& text, int stored, int min, int max);
