#include "Common/model/TemplateGroupData.h"

uint8_t CTemplateGroupData::GetKeyboardChannel() const
{
    return KeyboardChannelFollowsCommon ? CommonChannel : KeyboardChannel;
}

uint8_t CTemplateGroupData::GetKeyboardMIDIPort1() const
{
    return KeyboardPortsFollowCommon ? CommonMIDIPort1 : KeyboardMIDIPort1;
}

uint8_t CTemplateGroupData::GetKeyboardMIDIPort2() const
{
    return KeyboardPortsFollowCommon ? CommonMIDIPort2 : KeyboardMIDIPort2;
}

uint8_t CTemplateGroupData::GetKeyboardUSBPort() const
{
    return KeyboardPortsFollowCommon ? CommonUSBPort : KeyboardUSBPort;
}

uint8_t CTemplateGroupData::GetKeyboardUSBPort2() const
{
    return KeyboardPortsFollowCommon ? CommonUSBPort2 : KeyboardUSBPort2;
}

uint8_t CTemplateGroupData::GetKeyboardUSBPort3() const
{
    return KeyboardPortsFollowCommon ? CommonUSBPort3 : KeyboardUSBPort3;
}

std::array<uint8_t, CTemplateGroupData::kSize> CTemplateGroupData::ToBytes() const
{
    return {KeyboardChannel,   KeyboardMIDIPort1, KeyboardMIDIPort2, KeyboardUSBPort,
            KeyboardUSBPort2,  KeyboardUSBPort3,  CommonChannel,     CommonMIDIPort1,
            CommonMIDIPort2,   CommonUSBPort,     CommonUSBPort2,    CommonUSBPort3,
            KeyboardChannelFollowsCommon,         KeyboardPortsFollowCommon};
}

void CTemplateGroupData::FromBytes(const std::array<uint8_t, kSize>& b)
{
    KeyboardChannel = b[0];
    KeyboardMIDIPort1 = b[1];
    KeyboardMIDIPort2 = b[2];
    KeyboardUSBPort = b[3];
    KeyboardUSBPort2 = b[4];
    KeyboardUSBPort3 = b[5];
    CommonChannel = b[6];
    CommonMIDIPort1 = b[7];
    CommonMIDIPort2 = b[8];
    CommonUSBPort = b[9];
    CommonUSBPort2 = b[10];
    CommonUSBPort3 = b[11];
    KeyboardChannelFollowsCommon = b[12];
    KeyboardPortsFollowCommon = b[13];
}
