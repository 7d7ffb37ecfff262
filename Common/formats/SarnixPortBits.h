#pragma once

#include "Common/model/ControlTypes.h"

#include <cstdint>

// The port and channel bytes that the Tessel's control records, zones and
// groups share.

// Bits 0-4: MIDI ports 1 and 2, USB ports 1 to 3.
inline unsigned char SarnixPortBits(bool midi1, bool midi2, bool usb1, bool usb2, bool usb3)
{
    return static_cast<unsigned char>((midi1 ? 0x01 : 0) | (midi2 ? 0x02 : 0) | (usb1 ? 0x04 : 0) |
                                      (usb2 ? 0x08 : 0) | (usb3 ? 0x10 : 0));
}

// The five ports, and where the port set comes from: bit 6 for the
// control's or zone's own, bit 5 for the keyboard group, neither for the
// common group.
inline unsigned char SarnixPortByte(bool midi1, bool midi2, bool usb1, bool usb2, bool usb3, int group)
{
    const int groupBit = group == kGroupOwn ? 0x40 : group == kGroupKeyboard ? 0x20 : 0;
    return static_cast<unsigned char>(SarnixPortBits(midi1, midi2, usb1, usb2, usb3) | groupBit);
}

// The fields of a port byte: each port, and the group in bits 5 and 6.
inline constexpr uint8_t kSarnixPortByteFields[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x60};
// Three switches in bits 0 to 2, as in the settings' byte 94 and a zone's
// byte 6.
inline constexpr uint8_t kSarnixThreeSwitches[] = {0x01, 0x02, 0x04};

inline eMIDIGroup SarnixPortGroup(unsigned char byte)
{
    return (byte & 0x20) ? kGroupKeyboard : (byte & 0x40) ? kGroupOwn : kGroupCommon;
}

// 00 for the common group's channel, 20h for the keyboard group's, else the
// byte of the control's or zone's own channel.
inline unsigned char SarnixChannelByte(int group, unsigned char own)
{
    return group == kGroupCommon ? 0x00 : group == kGroupKeyboard ? 0x20 : own;
}

// Where a zone's channel comes from: exactly 00 or 20h name a group.
inline eMIDIGroup SarnixZoneChannelGroup(unsigned char byte)
{
    return byte == 0x00 ? kGroupCommon : byte == 0x20 ? kGroupKeyboard : kGroupOwn;
}

// Where a control's channel comes from: 00 names the common group, bit 5
// the keyboard group.
inline eMIDIGroup SarnixControlChannelGroup(unsigned char byte)
{
    return byte == 0x00 ? kGroupCommon : (byte & 0x20) ? kGroupKeyboard : kGroupOwn;
}
