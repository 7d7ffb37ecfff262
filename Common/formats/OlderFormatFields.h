#pragma once

#include <cstddef>
#include <cstdint>

class CSysExStream;

// Field codecs that the older models' dumps share.

// A name field of the settings block: the characters up to the first NUL,
// then blanks, width bytes in all.
void AppendLocalsName(CSysExStream& out, const char* name, std::size_t size, int width);
// The field's bytes as they stand, always terminated.
void ReadLocalsName(const unsigned char* bytes, char* name, std::size_t size, int width);

inline bool IsBitSet(uint8_t byte, int bit)
{
    return ((byte >> bit) & 1) != 0;
}
