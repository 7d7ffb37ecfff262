#pragma once

#include <cstddef>
#include <cstdint>

class CSysExStream;

// Field codecs that the template dumps share.

// A name field of the settings block: the characters up to the first NUL,
// then blanks, width bytes in all.
void AppendLocalsName(CSysExStream& out, const char* name, std::size_t size, int width);
// The field's bytes as they stand, always terminated.
void ReadLocalsName(const unsigned char* bytes, char* name, std::size_t size, int width);

// The low eight bits of a value, as a byte of the dump.
inline uint8_t Low8(int value)
{
    return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

inline bool IsBitSet(uint8_t byte, int bit)
{
    return ((byte >> bit) & 1) != 0;
}

// A byte of a MIDI channel (bits 0-3) with the switches of USB, MIDI port 1
// and MIDI port 2 (bits 4 to 6), in the older models' settings and zones.
inline uint8_t ChannelPortsByte(int channel, bool usb, bool midi1, bool midi2)
{
    return static_cast<uint8_t>((channel & 0x0F) | (usb ? 0x10 : 0) | (midi1 ? 0x20 : 0) | (midi2 ? 0x40 : 0));
}

template <class Channel>
void ReadChannelPortsByte(uint8_t byte, Channel& channel, bool& usb, bool& midi1, bool& midi2)
{
    channel = static_cast<Channel>(byte & 0x0F);
    usb = IsBitSet(byte, 4);
    midi1 = IsBitSet(byte, 5);
    midi2 = IsBitSet(byte, 6);
}
