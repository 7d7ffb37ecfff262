#pragma once

// The Quenlo's port byte, in its settings block and in each control record:
// one value for each combination of MIDI port 1 and USB.

// 00 USB only, 01 MIDI port 1 only, 02 and 03 both. Any other byte says
// nothing of the ports and leaves both flags as they are.
void ReadQuenloPortByte(unsigned char byte, bool& midiPort1, bool& usbPort);

// The byte for the two flags. With both on, the byte that was read is kept
// when it is above 02, so that every byte read is written back unchanged.
unsigned char QuenloPortByte(bool midiPort1, bool usbPort, unsigned char rawByte);
