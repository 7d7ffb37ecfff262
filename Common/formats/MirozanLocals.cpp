#include "Common/formats/MirozanLocals.h"

#include "Common/formats/DumpFields.h"
#include "Common/model/SysExStream.h"

namespace
{
constexpr int kNameLength = 16;
// The block stores the transpose offset by 64.
constexpr int kTransposeOffset = 64;
} // namespace

void CMirozanLocals::SetDefaults()
{
    CTemplateLocals::SetDefaults();
    DeviceValues.fill(0);
    Transpose = 0;
}

bool CMirozanLocals::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    ReadLocalsName(b, Name, kNameSize, kNameLength);
    SettingsByte1 = b[16];
    DeviceValues[0] = b[17];
    DeviceValues[1] = b[18];
    KeyboardMIDIChannel = b[19];
    EnableUSBPort = IsBitSet(b[20], 4);
    EnableMIDIPort1 = IsBitSet(b[20], 5);
    SettingsByte2 = b[21];
    SettingsByte3 = b[22];
    VelocityCurve = b[23];
    OctaveSetting = b[24];
    DeviceValues[2] = b[25];
    OverrideMIDIChannel = b[26];
    PadXType = b[27];
    PadYType = b[28];
    DeviceValues[3] = b[29];
    DeviceValues[4] = b[30];
    SynthByControl = b[31];
    SynthByMIDI = b[32] != 0;
    DeviceValues[5] = b[33];
    DeviceValues[6] = b[34];
    Transpose = b[35] - kTransposeOffset;
    Hybrid = b[36] != 0;
    *pos += kLength;
    return true;
}

CSysExStream CMirozanLocals::ToSysEx() const
{
    CSysExStream out;
    AppendLocalsName(out, Name, kNameSize, kNameLength);
    out.Append(SettingsByte1);
    out.Append(DeviceValues[0]);
    out.Append(DeviceValues[1]);
    out.Append(KeyboardMIDIChannel);
    out.Append(static_cast<unsigned char>((EnableUSBPort ? 0x10 : 0) | (EnableMIDIPort1 ? 0x20 : 0)));
    out.Append(SettingsByte2);
    out.Append(SettingsByte3);
    out.Append(VelocityCurve);
    out.Append(OctaveSetting);
    out.Append(DeviceValues[2]);
    out.Append(OverrideMIDIChannel);
    out.Append(static_cast<unsigned char>(PadXType & 0xFF));
    out.Append(static_cast<unsigned char>(PadYType & 0xFF));
    out.Append(DeviceValues[3]);
    out.Append(DeviceValues[4]);
    out.Append(static_cast<unsigned char>(SynthByControl & 0xFF));
    out.Append(SynthByMIDI ? 0x01 : 0x00);
    out.Append(DeviceValues[5]);
    out.Append(DeviceValues[6]);
    out.Append(static_cast<unsigned char>((Transpose + kTransposeOffset) & 0xFF));
    out.Append(Hybrid ? 0x01 : 0x00);
    return out;
}
