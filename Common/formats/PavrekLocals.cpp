#include "Common/formats/PavrekLocals.h"

#include "Common/formats/DumpFields.h"
#include "Common/model/SysExStream.h"

namespace
{
constexpr int kNameLength = 16;
constexpr int kMfrNameLength = 13;
} // namespace

bool CPavrekLocals::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    ReadLocalsName(b, Name, kNameSize, kNameLength);
    SettingsByte1 = b[16];
    ReadLocalsName(b + 17, MfrName, kMfrNameSize, kMfrNameLength);
    SettingsByte4 = b[30];
    ReadChannelPortsByte(b[31], KeyboardMIDIChannel, EnableUSBPort, EnableMIDIPort1, EnableMIDIPort2);
    SettingsByte2 = b[32];
    SettingsByte3 = b[33];
    VelocityCurve = b[34];
    OctaveSetting = b[35];
    AutoSnapshot = IsBitSet(b[36], 0);
    SynthTemplate = !IsBitSet(b[36], 1);
    AfterTouch = !IsBitSet(b[36], 2);
    OverrideMIDIChannel = b[37];
    PadXType = b[38];
    PadYType = b[39];
    *pos += kLength;
    return true;
}

CSysExStream CPavrekLocals::ToSysEx() const
{
    CSysExStream out;
    AppendLocalsName(out, Name, kNameSize, kNameLength);
    out.Append(SettingsByte1);
    AppendLocalsName(out, MfrName, kMfrNameSize, kMfrNameLength);
    out.Append(SettingsByte4);
    out.Append(ChannelPortsByte(KeyboardMIDIChannel, EnableUSBPort, EnableMIDIPort1, EnableMIDIPort2));
    out.Append(SettingsByte2);
    out.Append(SettingsByte3);
    out.Append(VelocityCurve);
    out.Append(OctaveSetting);
    out.Append(static_cast<unsigned char>((AutoSnapshot ? 0x01 : 0) | (SynthTemplate ? 0 : 0x02) |
                                          (AfterTouch ? 0 : 0x04)));
    out.Append(OverrideMIDIChannel);
    out.Append(static_cast<unsigned char>(PadXType & 0xFF));
    out.Append(static_cast<unsigned char>(PadYType & 0xFF));
    return out;
}
