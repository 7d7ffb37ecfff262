#include "Common/formats/QuenloLocals.h"

#include "Common/formats/QuenloPortByte.h"
#include "Common/model/SysExStream.h"

#include <cstring>

void CQuenloLocals::SetDefaults()
{
    CTemplateLocals::SetDefaults();
    RawPortByte = 0;
}

bool CQuenloLocals::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!pos || !data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    // Kept as it stands, trailing blanks included; the name ends after it.
    std::memcpy(Name, b, kNameLength);
    std::memset(Name + kNameLength, 0, kNameSize - kNameLength);
    VelocityCurve = b[16];
    OverrideMIDIChannel = b[17];
    KeyboardMIDIChannel = b[18];
    ReadQuenloPortByte(b[19], EnableMIDIPort1, EnableUSBPort);
    RawPortByte = b[19];
    PadXType = b[20];
    PadYType = b[21];
    OctaveSetting = b[22];
    *pos += kLength;
    return true;
}

CSysExStream CQuenloLocals::ToSysEx() const
{
    CSysExStream out;
    const std::size_t length = strnlen(Name, kNameLength);
    for (std::size_t i = 0; i < kNameLength; ++i)
        out.Append(i < length ? static_cast<unsigned char>(Name[i]) : ' ');
    out.Append(VelocityCurve);
    out.Append(OverrideMIDIChannel);
    out.Append(KeyboardMIDIChannel);
    out.Append(QuenloPortByte(EnableMIDIPort1, EnableUSBPort, RawPortByte));
    out.Append(static_cast<unsigned char>(PadXType));
    out.Append(static_cast<unsigned char>(PadYType));
    out.Append(OctaveSetting);
    out.Append(0x00);
    return out;
}
