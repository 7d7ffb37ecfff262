#include "Common/formats/QuenloLocals.h"

#include "Common/formats/DumpFields.h"
#include "Common/formats/QuenloPortByte.h"
#include "Common/model/SysExStream.h"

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
    ReadLocalsName(b, Name, kNameSize, kNameLength);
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
    AppendLocalsName(out, Name, kNameSize, kNameLength);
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
