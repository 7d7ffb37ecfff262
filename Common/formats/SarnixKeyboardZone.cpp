#include "Common/formats/SarnixKeyboardZone.h"

#include "Common/formats/SarnixPortBits.h"
#include "Common/model/ControlTypes.h"
#include "Common/model/SysExStream.h"

namespace
{
// The channel is read from the low four bits whatever the group.
bool ChannelBytesAlike(uint8_t a, uint8_t b)
{
    return SarnixZoneChannelGroup(a) == SarnixZoneChannelGroup(b) && (a & 0x0F) == (b & 0x0F);
}
} // namespace

bool CSarnixKeyboardZone::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    ChannelGroup = SarnixZoneChannelGroup(b[0]);
    Channel = b[0] & 0x0F;
    EnableMIDIPort1 = (b[1] & 0x01) != 0;
    EnableMIDIPort2 = (b[1] & 0x02) != 0;
    EnableUSBPort = (b[1] & 0x04) != 0;
    EnableUSBPort2 = (b[1] & 0x08) != 0;
    EnableUSBPort3 = (b[1] & 0x10) != 0;
    PortGroup = SarnixPortGroup(b[1]);
    VelocityOffset = b[2];
    LowNote = b[3];
    HighNote = b[4];
    Transpose = b[5];
    PitchBend = (b[6] & 0x01) != 0;
    ModWheel = (b[6] & 0x02) != 0;
    AfterTouch = (b[6] & 0x04) != 0;
    *pos += kLength;
    return true;
}

CSysExStream CSarnixKeyboardZone::ToSysEx() const
{
    CSysExStream out;
    AppendTo(out);
    return out;
}

void CSarnixKeyboardZone::AppendTo(CSysExStream& out) const
{
    out.Append(SarnixChannelByte(ChannelGroup, static_cast<unsigned char>(0x40 | Channel)));
    out.Append(SarnixPortByte(EnableMIDIPort1, EnableMIDIPort2, EnableUSBPort, EnableUSBPort2, EnableUSBPort3,
                              PortGroup));
    out.Append(static_cast<unsigned char>(VelocityOffset));
    out.Append(static_cast<unsigned char>(LowNote));
    out.Append(static_cast<unsigned char>(HighNote));
    out.Append(static_cast<unsigned char>(Transpose));
    out.Append(static_cast<unsigned char>((PitchBend ? 0x01 : 0) | (ModWheel ? 0x02 : 0) | (AfterTouch ? 0x04 : 0)));
    out.AppendZeros(3);
}

CDumpByteLayout CSarnixKeyboardZone::ByteLayout(int byte)
{
    // The channel and the group; bit 4 is read by neither, but which group
    // a byte names depends on every bit.
    static constexpr uint8_t kChannelAndGroup[] = {0x0F, 0x70};
    switch (byte)
    {
    case 0:
        return {.Fields = kChannelAndGroup, .ReadsAlike = ChannelBytesAlike};
    case 1:
        return {.Fields = kSarnixPortByteFields};
    case 6:
        return {.Fields = kSarnixThreeSwitches};
    default:
        return {};
    }
}
