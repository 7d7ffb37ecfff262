#pragma once

#include <cstdint>

// Every 14-bit value of the dump formats travels as two 7-bit bytes.

// (hi << 7) | lo; lo is taken as a byte, hi is not masked.
inline int Join7Bit(unsigned hi, unsigned lo)
{
    return static_cast<int>((hi << 7) | (lo & 0xFFu));
}

inline void Split7Bit(unsigned value, uint8_t& hi, uint8_t& lo)
{
    hi = static_cast<uint8_t>((value >> 7) & 0x7Fu);
    lo = static_cast<uint8_t>(value & 0x7Fu);
}
