#include "Common/formats/KalvoKeyboardZone.h"

#include "Common/formats/DumpFields.h"
#include "Common/model/SysExStream.h"

bool CKalvoKeyboardZone::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    ReadChannelPortsByte(b[0], Channel, EnableUSBPort, EnableMIDIPort1, EnableMIDIPort2);
    VelocityOffset = b[1];
    LowNote = b[2];
    HighNote = b[3];
    Transpose = b[4];
    PitchBend = IsBitSet(b[5], 0);
    ModWheel = IsBitSet(b[5], 1);
    AfterTouch = IsBitSet(b[5], 2);
    *pos += kLength;
    return true;
}

CSysExStream CKalvoKeyboardZone::ToSysEx() const
{
    CSysExStream out;
    out.Append(ChannelPortsByte(Channel, EnableUSBPort, EnableMIDIPort1, EnableMIDIPort2));
    out.Append(static_cast<unsigned char>(VelocityOffset & 0xFF));
    out.Append(static_cast<unsigned char>(LowNote & 0xFF));
    out.Append(static_cast<unsigned char>(HighNote & 0xFF));
    out.Append(static_cast<unsigned char>(Transpose & 0xFF));
    out.Append(static_cast<unsigned char>((PitchBend ? 0x01 : 0) | (ModWheel ? 0x02 : 0) | (AfterTouch ? 0x04 : 0)));
    out.AppendZeros(4);
    return out;
}
