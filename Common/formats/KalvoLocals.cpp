#include "Common/formats/KalvoLocals.h"

#include "Common/formats/DumpFields.h"
#include "Common/model/SysExStream.h"

namespace
{
constexpr int kNameLength = 16;
constexpr int kMfrNameLength = 13;
} // namespace

bool CKalvoLocals::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    ReadLocalsName(b, Name, kNameSize, kNameLength);
    SettingsByte1 = b[16];
    ReadChannelPortsByte(b[17], KeyboardMIDIChannel, EnableUSBPort, EnableMIDIPort1, EnableMIDIPort2);
    SettingsByte2 = b[18];
    SettingsByte3 = b[19];
    VelocityCurve = b[20];
    OctaveSetting = b[21];
    AutoSnapshot = IsBitSet(b[22], 0);
    PotPickup = IsBitSet(b[22], 1);
    AfterTouch = !IsBitSet(b[22], 2);
    SettingsByte5 = b[23];
    SettingsByte4 = b[24];
    ReadLocalsName(b + 25, MfrName, kMfrNameSize, kMfrNameLength);
    OverrideMIDIChannel = b[38];
    PadXType = b[39];
    PadYType = b[40];
    *pos += kLength;
    return true;
}

CSysExStream CKalvoLocals::ToSysEx() const
{
    CSysExStream out;
    AppendLocalsName(out, Name, kNameSize, kNameLength);
    out.Append(SettingsByte1);
    out.Append(ChannelPortsByte(KeyboardMIDIChannel, EnableUSBPort, EnableMIDIPort1, EnableMIDIPort2));
    out.Append(SettingsByte2);
    out.Append(SettingsByte3);
    out.Append(VelocityCurve);
    out.Append(OctaveSetting);
    out.Append(static_cast<unsigned char>((AutoSnapshot ? 0x01 : 0) | (PotPickup ? 0x02 : 0) | (AfterTouch ? 0 : 0x04)));
    out.Append(SettingsByte5);
    out.Append(SettingsByte4);
    AppendLocalsName(out, MfrName, kMfrNameSize, kMfrNameLength);
    out.Append(OverrideMIDIChannel);
    out.Append(static_cast<unsigned char>(PadXType & 0xFF));
    out.Append(static_cast<unsigned char>(PadYType & 0xFF));
    return out;
}
