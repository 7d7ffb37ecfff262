#include "Common/formats/SarnixLocals.h"

#include "Common/formats/DumpFields.h"
#include "Common/formats/SarnixPortBits.h"
#include "Common/model/SysExStream.h"

#include <algorithm>
#include <cstring>

namespace
{
uint8_t Bit(uint8_t byte, int bit)
{
    return (byte >> bit) & 1;
}

// The keyboard channel byte: the reader takes the channel from bits 0-3
// whether or not bit 4 says it follows the common group, so channel bits
// that a following byte leaves over come back once it no longer follows.
bool KeyboardChannelBytesAlike(uint8_t a, uint8_t b)
{
    return (a & 0x1F) == (b & 0x1F);
}

} // namespace

bool CSarnixGroups::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    KeyboardChannel = static_cast<uint8_t>((b[0] & 0x0F) + 1);
    KeyboardChannelFollowsCommon = Bit(b[0], 4);
    KeyboardMIDIPort1 = Bit(b[1], 0);
    KeyboardMIDIPort2 = Bit(b[1], 1);
    KeyboardUSBPort = Bit(b[1], 2);
    KeyboardUSBPort2 = Bit(b[1], 3);
    KeyboardUSBPort3 = Bit(b[1], 4);
    KeyboardPortsFollowCommon = Bit(b[1], 6) ? 0 : 1;
    CommonChannel = static_cast<uint8_t>(b[2] + 1);
    CommonMIDIPort1 = Bit(b[3], 0);
    CommonMIDIPort2 = Bit(b[3], 1);
    CommonUSBPort = Bit(b[3], 2);
    CommonUSBPort2 = Bit(b[3], 3);
    CommonUSBPort3 = Bit(b[3], 4);
    *pos += kLength;
    return true;
}

CSysExStream CSarnixGroups::ToSysEx() const
{
    CSysExStream out;
    AppendTo(out);
    return out;
}

void CSarnixGroups::AppendTo(CSysExStream& out) const
{
    out.Append(KeyboardChannelFollowsCommon ? 0x10 : static_cast<uint8_t>(KeyboardChannel - 1));
    out.Append(static_cast<uint8_t>(
        SarnixPortBits(KeyboardMIDIPort1, KeyboardMIDIPort2, KeyboardUSBPort, KeyboardUSBPort2, KeyboardUSBPort3) |
        (KeyboardPortsFollowCommon ? 0 : 0x40)));
    out.Append(static_cast<uint8_t>(CommonChannel - 1));
    out.Append(static_cast<uint8_t>(
        SarnixPortBits(CommonMIDIPort1, CommonMIDIPort2, CommonUSBPort, CommonUSBPort2, CommonUSBPort3) | 0x40));
}

void CSarnixLocals::SetDefaults()
{
    CTemplateLocalData::SetDefaults();
    LocalsByte49 = 0;
    LocalsByte50 = 0;
    LocalsByte51 = 0;
    LocalsByte54 = 0;
    NUMCMN = kRecordCount;
    PGCNSIZE = kRecordLength;
    LocalsByte57 = 0;
    LocalsBytes58.fill(0);
    RowSelectDefaults = kRowSelectDefaults;
    LocalsByte84 = 3;
    LocalsByte85 = 5;
    Groups.SetDefaults();
    LocalsByte95 = 0;
}

bool CSarnixLocals::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    ReadLocalsName(b, Name, kNameSize, kNameLength);
    ReadLocalsName(b + 35, MfrName, kMfrNameSize, kMfrNameLength);
    SettingsByte1 = b[48];
    LocalsByte49 = b[49];
    LocalsByte50 = b[50];
    LocalsByte51 = b[51];
    DeviceFlag = b[51] != 0;
    NumberOfGroupPages = b[52];
    // Without group pages no page number is written, and none is read: a
    // byte left there would come back as the page once pages are set.
    GroupPageNumber = b[52] >= 2 ? b[53] : CTemplateLocalData().GroupPageNumber;
    LocalsByte54 = b[54];
    NUMCMN = b[55];
    PGCNSIZE = b[56];
    LocalsByte57 = b[57];
    std::copy_n(b + 58, LocalsBytes58.size(), LocalsBytes58.begin());
    std::copy_n(b + 68, RowSelectDefaults.size(), RowSelectDefaults.begin());
    LocalsByte84 = b[84];
    LocalsByte85 = b[85];
    int groups = *pos + 86;
    Groups.FromSysEx(data, &groups);
    SettingsByte2 = b[90];
    SettingsByte3 = b[91];
    VelocityCurve = b[92];
    OctaveSetting = b[93];
    PotPickup = Bit(b[94], 0);
    AutoSnapshot = Bit(b[94], 1);
    AfterTouch = !Bit(b[94], 2);
    LocalsByte95 = b[95];
    *pos += kLength;
    return true;
}

CSysExStream CSarnixLocals::ToSysEx() const
{
    CSysExStream out;
    AppendTo(out);
    return out;
}

void CSarnixLocals::AppendTo(CSysExStream& out) const
{
    AppendLocalsName(out, Name, kNameSize, kNameLength);
    AppendLocalsName(out, MfrName, kMfrNameSize, kMfrNameLength);
    out.Append(SettingsByte1);
    out.Append(LocalsByte49);
    out.Append(LocalsByte50);
    out.Append(LocalsByte51);
    // A single group page is written as none.
    const bool pages = NumberOfGroupPages >= 2;
    out.Append(pages ? NumberOfGroupPages : 0);
    out.Append(pages ? GroupPageNumber : 0);
    out.Append(LocalsByte54);
    out.Append(NUMCMN);
    out.Append(PGCNSIZE);
    out.Append(LocalsByte57);
    for (uint8_t byte : LocalsBytes58)
        out.Append(byte);
    for (uint8_t byte : RowSelectDefaults)
        out.Append(byte);
    out.Append(LocalsByte84);
    out.Append(LocalsByte85);
    Groups.AppendTo(out);
    out.Append(SettingsByte2);
    out.Append(SettingsByte3);
    out.Append(VelocityCurve);
    out.Append(OctaveSetting);
    out.Append(static_cast<uint8_t>((PotPickup ? 0x01 : 0) | (AutoSnapshot ? 0x02 : 0) | (AfterTouch ? 0 : 0x04)));
    out.Append(LocalsByte95);
}

CDumpByteLayout CSarnixLocals::ByteLayout(int byte)
{
    // The keyboard channel and whether it follows the common group; the
    // keyboard's ports and whether they follow it; the common ports, whose
    // bit 6 is always set.
    static constexpr uint8_t kKeyboardChannel[] = {0x0F, 0x10};
    static constexpr uint8_t kKeyboardPorts[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x40};
    static constexpr uint8_t kCommonPorts[] = {0x01, 0x02, 0x04, 0x08, 0x10};
    constexpr int kMfrName = kNameLength;
    constexpr int kMfrNameEnd = kMfrName + kMfrNameLength;
    // A name is read up to its first NUL: once renamed, it is written whole.
    if (byte >= 0 && byte < kMfrName)
        return {.MeaningFrom = 0, .MeaningTo = kMfrName};
    if (byte >= kMfrName && byte < kMfrNameEnd)
        return {.MeaningFrom = kMfrName, .MeaningTo = kMfrNameEnd};
    switch (byte)
    {
    case 86:
        return {.Fields = kKeyboardChannel, .ReadsAlike = KeyboardChannelBytesAlike};
    case 87:
        return {.Fields = kKeyboardPorts};
    case 89:
        return {.Fields = kCommonPorts};
    case 94:
        return {.Fields = kSarnixThreeSwitches};
    default:
        return {};
    }
}
