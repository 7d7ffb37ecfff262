#include "Common/formats/SarnixControlRecord.h"

#include "Common/formats/SarnixPortBits.h"
#include "Common/model/AsciiText.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SevenBit.h"
#include "Common/model/SysExStream.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
constexpr std::size_t kNameLength = 8;
constexpr int kSysExBytes = 12;

// Bits 2 to 4 of byte 13 stand for the momentary, toggle and step actions.
constexpr unsigned char ActionBit(eButtonAction action)
{
    switch (action)
    {
    case kButtonActionMomentary:
        return 0x04;
    case kButtonActionToggle:
        return 0x08;
    case kButtonActionStep:
        return 0x10;
    default:
        return 0;
    }
}

// The display formats that the record stores; any other is written as 0.
bool IsStoredDisplayFormat(int format)
{
    return (format >= 1 && format <= 9) || (format >= 15 && format <= 17);
}

unsigned char Hi(int value)
{
    uint8_t hi, lo;
    Split7Bit(static_cast<unsigned>(value), hi, lo);
    return hi;
}

unsigned char Lo(int value)
{
    uint8_t hi, lo;
    Split7Bit(static_cast<unsigned>(value), hi, lo);
    return lo;
}

using Record = std::array<unsigned char, kSarnixControlRecordLength>;

// The record as the dump holds it.
void WriteRecord(const CBaseControlState& state, Record& r)
{
    // From the fields themselves: copies of the name would cost more than
    // the rest of the record.
    const wchar_t* name = state.Name.wc_str();
    const std::size_t length = std::min<std::size_t>(state.Name.length(), kNameLength);
    for (std::size_t i = 0; i < kNameLength; ++i)
        r[i] = i < length ? static_cast<unsigned char>(AsciiOrBlank(static_cast<unsigned long>(name[i]))) : ' ';

    const eMIDIControlType type = state.ControlType;
    const bool mmc = type == kControlTypeMMC;
    const bool note = type == kControlTypeNoteOnOff;
    r[8] = static_cast<unsigned char>(type);
    r[9] = Hi(state.OffValue);
    r[10] = mmc ? static_cast<unsigned char>(state.MMCControlType) : note ? state.MIDIControllerLSBNum : Lo(state.OffValue);
    r[11] = note ? 0 : Hi(state.OnValue);
    r[12] = note ? Lo(state.OffValue) : Lo(state.OnValue);

    r[13] = static_cast<unsigned char>((state.Send2SettingBytes ? 0x01 : 0) | (state.SendLSSettingByteFirst ? 0x02 : 0) |
                                       (mmc ? 0 : ActionBit(state.Action)));
    r[14] = static_cast<unsigned char>((state.SendOnlyOneControllerNum ? 0 : 0x01) |
                                       (state.SendLSBControllerNumFirst ? 0x02 : 0) | (state.SendOnSnapshot ? 0 : 0x04) |
                                       (state.InvertData ? 0x08 : 0) | (state.SeenCatchup ? 0x10 : 0) |
                                       (static_cast<unsigned>(state.PotCatchup) << 5));
    const int format = state.DisplayFormat;
    r[15] = IsStoredDisplayFormat(format) ? static_cast<unsigned char>(format) : 0;
    r[16] = state.MIDIControllerMSBNum;
    r[17] = note ? static_cast<unsigned char>(state.OnValue) : state.MIDIControllerLSBNum;

    r[18] = SarnixPortByte(state.EnableMIDIPort1, state.EnableMIDIPort2, state.EnableMIDIUSBPort,
                           state.EnableMIDIUSBPort2, state.EnableMIDIUSBPort3, state.MIDIPortGroup);
    if (mmc)
    {
        r[19] = static_cast<unsigned char>(state.MIDIChannelOrMMCDeviceNum);
    }
    else
    {
        const unsigned channel = static_cast<unsigned>(state.MIDIChannelOrMMCDeviceNum) - 1u;
        const unsigned own = channel | 0x40u | (state.RawChannelFlag ? 0x10u : 0u);
        r[19] = SarnixChannelByte(state.MIDIChanGroup, static_cast<unsigned char>(own));
    }

    r[20] = Hi(state.SnapshotValue);
    r[21] = Lo(state.SnapshotValue);
    r[22] = static_cast<unsigned char>(state.MultiStep - 1);
    std::copy(state.RawRecordBytes.begin(), state.RawRecordBytes.end(), r.begin() + 23);

    const CSysExControlData& sysEx = state.SysExData;
    if (sysEx.ValuePosition != 0)
        r[26] = sysEx.SysExByte0 != 0 ? sysEx.SysExByte0 : 0x01;
    else
        r[26] = 0x00;
    r[27] = static_cast<unsigned char>(sysEx.Length - 1);
    r[28] = sysEx.ValuePosition;
    std::copy_n(sysEx.Data.begin(), kSysExBytes, r.begin() + 29);
}

// The channel byte of every type but MMC: the channel and the raw flag mean
// something only for the control's own channel.
bool ChannelBytesAlike(uint8_t a, uint8_t b)
{
    const eMIDIGroup group = SarnixControlChannelGroup(a);
    return group == SarnixControlChannelGroup(b) && (group != kGroupOwn || (a & 0x1F) == (b & 0x1F));
}
} // namespace

bool SarnixControlFromSysEx(CBaseControlState& state, const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kSarnixControlRecordLength))
        return false;
    const unsigned char* b = data.data() + *pos;

    // The characters up to the first NUL, without the blanks after them.
    wchar_t name[kNameLength];
    std::size_t length = 0;
    for (; length < kNameLength && b[length] != '\0'; ++length)
        name[length] = static_cast<wchar_t>(AsciiOrBlank(b[length]));
    while (length > 0 && name[length - 1] == L' ')
        --length;
    state.AssignName(name, length);

    const int rawType = b[8];
    const eMIDIControlType type =
        rawType == kControlTypeNoteOnOffAlt ? kControlTypeNoteOnOff : static_cast<eMIDIControlType>(rawType);
    state.SetControlType(type, false);
    const bool mmc = type == kControlTypeMMC;

    // The plain fields are stored directly: a dump holds ninety records.
    // What the record of this type does not hold is read as a new control
    // holds it, whatever the state held before: it must not come back with
    // a type change, a swap or a paste.
    static const CBaseControlState fresh;
    if (mmc)
    {
        state.MMCControlType = static_cast<eMMCControl>(b[10]);
        state.OffValue = fresh.OffValue;
    }
    else
    {
        state.MMCControlType = fresh.MMCControlType;
        state.SetOffValue(Join7Bit(b[9], b[10]), false);
    }
    state.SetOnValue(Join7Bit(b[11], b[12]), false);

    state.Send2SettingBytes = (b[13] & 0x01) != 0;
    state.SendLSSettingByteFirst = (b[13] & 0x02) != 0;
    // The last action bit set wins; an MMC record holds no action.
    eButtonAction action = kButtonActionNormal;
    if (!mmc)
    {
        if (b[13] & 0x04)
            action = kButtonActionMomentary;
        if (b[13] & 0x08)
            action = kButtonActionToggle;
        if (b[13] & 0x10)
            action = kButtonActionStep;
    }
    state.SetAction(action);

    state.SendOnlyOneControllerNum = (b[14] & 0x01) == 0;
    state.SendLSBControllerNumFirst = (b[14] & 0x02) != 0;
    state.SendOnSnapshot = (b[14] & 0x04) == 0;
    state.InvertData = (b[14] & 0x08) != 0;
    state.SeenCatchup = (b[14] & 0x10) != 0;
    state.PotCatchup = static_cast<eCatchupType>((b[14] >> 5) & 0x07);

    if (b[15] <= 9 || (b[15] >= 15 && b[15] <= 17))
        state.DisplayFormat = static_cast<eDisplayFormat>(b[15]);
    else
        state.DisplayFormat = mmc ? kDisplayFormatMMC : fresh.DisplayFormat;
    state.MIDIControllerMSBNum = b[16];
    state.MIDIControllerLSBNum = b[17];

    state.EnableMIDIPort1 = (b[18] & 0x01) != 0;
    state.EnableMIDIPort2 = (b[18] & 0x02) != 0;
    state.EnableMIDIUSBPort = (b[18] & 0x04) != 0;
    state.EnableMIDIUSBPort2 = (b[18] & 0x08) != 0;
    state.EnableMIDIUSBPort3 = (b[18] & 0x10) != 0;
    state.MIDIPortGroup = SarnixPortGroup(b[18]);

    // The raw flag is a bit of the control's own channel only.
    state.RawChannelFlag = fresh.RawChannelFlag;
    if (mmc)
    {
        state.MIDIChannelOrMMCDeviceNum = b[19];
        state.MIDIChanGroup = fresh.MIDIChanGroup;
    }
    else
    {
        state.MIDIChanGroup = SarnixControlChannelGroup(b[19]);
        state.MIDIChannelOrMMCDeviceNum = 1;
        if (state.MIDIChanGroup == kGroupOwn)
        {
            state.MIDIChannelOrMMCDeviceNum = (b[19] & 0x0F) + 1;
            state.RawChannelFlag = (b[19] & 0x10) != 0;
        }
    }

    state.SnapshotValue = Join7Bit(b[20], b[21]);
    state.MultiStep = static_cast<uint8_t>(b[22] + 1);
    std::copy_n(b + 23, state.RawRecordBytes.size(), state.RawRecordBytes.begin());

    CSysExControlData& sysEx = state.SysExData;
    sysEx.Length = static_cast<uint8_t>(b[27] + 1);
    sysEx.ValuePosition = b[28];
    // Byte 0 is held only beside a value position, and never as 00.
    sysEx.SysExByte0 = sysEx.ValuePosition == 0 ? 0 : b[26] != 0 ? b[26] : 0x01;
    std::copy_n(b + 29, kSysExBytes, sysEx.Data.begin());

    // A note control keeps its note in the LSB number, its velocity in
    // byte 12 and its on value in byte 17.
    if (type == kControlTypeNoteOnOff)
    {
        const bool invert = state.GetInvertData();
        state.SetOffValue(b[12], false);
        state.SetOnValue(b[17], false);
        state.SetInvertData(invert);
        state.SetMIDIControllerLSBNum(b[10]);
    }

    *pos += kSarnixControlRecordLength;
    return true;
}

void SarnixControlToSysEx(const CBaseControlState& state, CSysExStream& out)
{
    // Built in place and appended at once: a dump writes ninety records.
    Record r;
    WriteRecord(state, r);
    out.AppendBytes(r);
}

bool SarnixControlsAlike(const CBaseControlState& a, const CBaseControlState& b)
{
    // The snapshot value follows the control's place, and the raw bytes and
    // flag tell nothing about what the control sends.
    Record ra, rb;
    WriteRecord(a, ra);
    WriteRecord(b, rb);
    for (Record* r : {&ra, &rb})
    {
        std::fill_n(r->begin() + 20, 2, 0);
        std::fill_n(r->begin() + 23, a.RawRecordBytes.size(), 0);
        if ((*r)[8] != kControlTypeMMC)
            (*r)[19] &= static_cast<unsigned char>(~0x10);
        for (unsigned char& byte : *r)
            byte = CSysExStream::Kept(byte);
    }
    // The plug-in parameter tells apart controls named alike.
    return ra == rb && a.Param.LongName == b.Param.LongName && a.Param.Index == b.Param.Index;
}

CDumpByteLayout SarnixControlByteLayout(int byte)
{
    // The two setting-byte flags and the action; the sending flags and the
    // pick-up; the ports and their group; the channel, the raw flag and the
    // group.
    static constexpr uint8_t kFlagsAndAction[] = {0x01, 0x02, 0x1C};
    static constexpr uint8_t kSendFlags[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0xE0};
    static constexpr uint8_t kChannel[] = {0x0F, 0x10, 0x60};
    // The name is read up to its first NUL: once renamed, it is written
    // whole. What the values, the action, the display format and the channel
    // bytes mean follows the type in byte 8.
    constexpr int kType = 8;
    constexpr CDumpByteLayout kByType{.MeaningFrom = kType, .MeaningTo = kType + 1};
    if (byte >= 0 && byte < static_cast<int>(kNameLength))
        return {.MeaningFrom = 0, .MeaningTo = static_cast<int>(kNameLength)};
    switch (byte)
    {
    case 9:
    case 10:
    case 11:
    case 12:
    case 15:
    case 17:
        return kByType;
    case 13:
        return {.Fields = kFlagsAndAction, .MeaningFrom = kType, .MeaningTo = kType + 1};
    case 14:
        return {.Fields = kSendFlags};
    case 18:
        return {.Fields = kSarnixPortByteFields};
    case 19:
        return {.Fields = kChannel, .MeaningFrom = kType, .MeaningTo = kType + 1, .ReadsAlike = ChannelBytesAlike};
    default:
        return {};
    }
}
