#pragma once

#include "Common/model/SysExStream.h"

#include <cstdint>

// The two template bytes that the Kalvo, Pavrek and Mirozan dumps carry
// just before their final F7; kept as read.
struct CTrailingBytes
{
    static constexpr uint8_t kFirst = 0x12;
    static constexpr uint8_t kSecond = 0x34;

    uint8_t First = kFirst;
    uint8_t Second = kSecond;

    void Reset() { *this = CTrailingBytes(); }
    // The final byte is not looked at.
    void Read(const CSysExStream& data, int* pos)
    {
        First = data[static_cast<std::size_t>((*pos)++)];
        Second = data[static_cast<std::size_t>((*pos)++)];
        ++*pos;
    }
    // The two bytes and F7.
    void Write(CSysExStream& out) const
    {
        out.Append(First);
        out.Append(Second);
        out.Append(CSysExStream::kEnd);
    }
};
