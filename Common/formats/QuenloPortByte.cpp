#include "Common/formats/QuenloPortByte.h"

void ReadQuenloPortByte(unsigned char byte, bool& midiPort1, bool& usbPort)
{
    switch (byte)
    {
    case 0x00:
        midiPort1 = false;
        usbPort = true;
        break;
    case 0x01:
        midiPort1 = true;
        usbPort = false;
        break;
    case 0x02:
    case 0x03:
        midiPort1 = true;
        usbPort = true;
        break;
    default:
        break;
    }
}

unsigned char QuenloPortByte(bool midiPort1, bool usbPort, unsigned char rawByte)
{
    if (midiPort1 && usbPort)
        return rawByte > 0x02 ? rawByte : 0x02;
    return midiPort1 ? 0x01 : 0x00;
}
