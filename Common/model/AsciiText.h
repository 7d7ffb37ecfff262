#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Names travel to and from the device as plain ASCII. The conversion is
// explicit, so that no locale decides what a byte means: every character
// (or byte) outside ASCII becomes one blank.

// One character as the device stores it.
inline char AsciiOrBlank(unsigned long c)
{
    return c < 0x80 ? static_cast<char>(c) : ' ';
}

std::string ToAscii(const wxString& text);

// A name as the device shows it: every control character is a blank.
wxString ControlsAsBlanks(const wxString& text);

// A name as a dump gives it back: dumps pad names with blanks, so none is
// left at its end.
wxString WithoutTrailingBlanks(wxString text);

// The bytes up to the first NUL, never more than maxLength.
wxString FromAscii(const char* bytes, std::size_t maxLength);

// Writes text into a fixed field of width bytes: at most width - 1
// characters, then NULs up to the end, so the field is always terminated.
void CopyToAsciiField(const wxString& text, char* field, std::size_t width);
