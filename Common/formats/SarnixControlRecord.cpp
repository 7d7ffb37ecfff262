#include "Common/formats/SarnixControlRecord.h"

#include "Common/formats/SarnixPortBits.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/AsciiText.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SevenBit.h"
#include "Common/model/SysExStream.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kNameLength = 8;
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
} // namespace

bool SarnixControlFromSysEx(CBaseControlState& state, const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kSarnixControlRecordLength))
        return false;
    const unsigned char* b = data.data() + *pos;

    const std::string name(reinterpret_cast<const char*>(b), kNameLength);
    wxString text = FromAscii(name.c_str(), kNameLength);
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == wxString::npos ? 0 : end + 1);
    state.SetName(text);

    const int rawType = b[8];
    const eMIDIControlType type =
        rawType == kControlTypeNoteOnOffAlt ? kControlTypeNoteOnOff : static_cast<eMIDIControlType>(rawType);
    state.SetControlType(type, false);

    if (type == kControlTypeMMC)
        state.SetMMCControlType(static_cast<eMMCControl>(b[10]));
    else
        state.SetOffValue(Join7Bit(b[9], b[10]), false);
    state.SetOnValue(Join7Bit(b[11], b[12]), false);

    state.SetSend2SettingBytes((b[13] & 0x01) != 0);
    state.SetSendLSSettingByteFirst((b[13] & 0x02) != 0);
    state.SetAction(kButtonActionNormal);
    if (b[13] & 0x04)
        state.SetAction(kButtonActionMomentary);
    if (b[13] & 0x08)
        state.SetAction(kButtonActionToggle);
    if (b[13] & 0x10)
        state.SetAction(kButtonActionStep);

    state.SetSendOnlyOneControllerNum((b[14] & 0x01) == 0);
    state.SetSendLSBControllerNumFirst((b[14] & 0x02) != 0);
    state.SetSendOnSnapshot((b[14] & 0x04) == 0);
    state.SetInvertData((b[14] & 0x08) != 0);
    state.SetSeenCatchup((b[14] & 0x10) != 0);
    state.SetPotCatchup(static_cast<eCatchupType>((b[14] >> 5) & 0x07));

    if (b[15] <= 9 || (b[15] >= 15 && b[15] <= 17))
        state.SetDisplayFormat(static_cast<eDisplayFormat>(b[15]));
    state.SetMIDIControllerMSBNum(b[16]);
    state.SetMIDIControllerLSBNum(b[17]);

    state.SetEnableMIDIPort1((b[18] & 0x01) != 0);
    state.SetEnableMIDIPort2((b[18] & 0x02) != 0);
    state.SetEnableMIDIUSBPort((b[18] & 0x04) != 0);
    state.SetEnableMIDIUSBPort2((b[18] & 0x08) != 0);
    state.SetEnableMIDIUSBPort3((b[18] & 0x10) != 0);
    state.SetMIDIPortGroup(SarnixPortGroup(b[18]));

    if (type == kControlTypeMMC)
    {
        state.SetMIDIChannelOrMMCDeviceNum(b[19]);
    }
    else if (b[19] == 0x00)
    {
        state.SetMIDIChanGroup(kGroupCommon);
        state.SetMIDIChannelOrMMCDeviceNum(1);
    }
    else if (b[19] & 0x20)
    {
        state.SetMIDIChanGroup(kGroupKeyboard);
        state.SetMIDIChannelOrMMCDeviceNum(1);
    }
    else
    {
        state.SetMIDIChanGroup(kGroupOwn);
        state.SetMIDIChannelOrMMCDeviceNum((b[19] & 0x0F) + 1);
        state.RawChannelFlag = (b[19] & 0x10) != 0;
    }

    state.SetSnapshotValue(Join7Bit(b[20], b[21]));
    state.SetMultiStep(static_cast<uint8_t>(b[22] + 1));
    std::copy_n(b + 23, state.RawRecordBytes.size(), state.RawRecordBytes.begin());

    CSysExControlData sysEx = state.GetSysExData();
    sysEx.SysExByte0 = b[26];
    sysEx.Length = static_cast<uint8_t>(b[27] + 1);
    sysEx.ValuePosition = b[28];
    std::copy_n(b + 29, kSysExBytes, sysEx.Data.begin());
    state.SetSysExData(sysEx);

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
    const std::string name = ToAscii(state.GetName());
    for (int i = 0; i < kNameLength; ++i)
        out.Append(static_cast<std::size_t>(i) < name.size() ? static_cast<unsigned char>(name[i]) : ' ');

    const eMIDIControlType type = state.GetControlType();
    const bool mmc = type == kControlTypeMMC;
    const bool note = type == kControlTypeNoteOnOff;
    out.Append(static_cast<unsigned char>(type));
    out.Append(Hi(state.GetOffValue()));
    out.Append(mmc ? static_cast<unsigned char>(state.GetMMCControlType())
               : note ? state.GetMIDIControllerLSBNum()
                      : Lo(state.GetOffValue()));
    out.Append(note ? 0 : Hi(state.GetOnValue()));
    out.Append(note ? Lo(state.GetOffValue()) : Lo(state.GetOnValue()));

    out.Append(static_cast<unsigned char>((state.GetSend2SettingBytes() ? 0x01 : 0) |
                                          (state.GetSendLSSettingByteFirst() ? 0x02 : 0) |
                                          (mmc ? 0 : ActionBit(state.Action))));
    out.Append(static_cast<unsigned char>((state.GetSendOnlyOneControllerNum() ? 0 : 0x01) |
                                          (state.GetSendLSBControllerNumFirst() ? 0x02 : 0) |
                                          (state.GetSendOnSnapshot() ? 0 : 0x04) |
                                          (state.GetInvertData() ? 0x08 : 0) |
                                          (state.GetSeenCatchup() ? 0x10 : 0) |
                                          (static_cast<unsigned>(state.GetPotCatchup()) << 5)));
    const int format = state.GetDisplayFormat();
    out.Append(IsStoredDisplayFormat(format) ? static_cast<unsigned char>(format) : 0);
    out.Append(state.GetMIDIControllerMSBNum());
    out.Append(note ? static_cast<unsigned char>(state.GetOnValue()) : state.GetMIDIControllerLSBNum());

    out.Append(SarnixPortByte(state.GetEnableMIDIPort1(), state.GetEnableMIDIPort2(), state.GetEnableMIDIUSBPort(),
                              state.GetEnableMIDIUSBPort2(), state.GetEnableMIDIUSBPort3(), state.GetMIDIPortGroup()));
    if (mmc)
    {
        out.Append(static_cast<unsigned char>(state.GetMIDIChannelOrMMCDeviceNum()));
    }
    else
    {
        const unsigned channel = static_cast<unsigned>(state.GetMIDIChannelOrMMCDeviceNum()) - 1u;
        const unsigned own = channel | 0x40u | (state.RawChannelFlag ? 0x10u : 0u);
        out.Append(SarnixChannelByte(state.GetMIDIChanGroup(), static_cast<unsigned char>(own)));
    }

    out.Append(Hi(state.GetSnapshotValue()));
    out.Append(Lo(state.GetSnapshotValue()));
    out.Append(static_cast<unsigned char>(state.MultiStep - 1));
    for (uint8_t byte : state.RawRecordBytes)
        out.Append(byte);

    const CSysExControlData sysEx = state.GetSysExData();
    if (sysEx.ValuePosition != 0)
        out.Append(sysEx.SysExByte0 != 0 ? sysEx.SysExByte0 : 0x01);
    else
        out.Append(0x00);
    out.Append(static_cast<unsigned char>(sysEx.Length - 1));
    out.Append(sysEx.ValuePosition);
    for (int i = 0; i < kSysExBytes; ++i)
        out.Append(sysEx.Data[static_cast<std::size_t>(i)]);
}

std::span<const uint8_t> SarnixControlFieldsOfByte(int byte)
{
    // The two setting-byte flags and the action; the sending flags and the
    // pick-up; the ports and their group.
    static constexpr uint8_t kFlagsAndAction[] = {0x01, 0x02, 0x1C};
    static constexpr uint8_t kSendFlags[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0xE0};
    switch (byte)
    {
    case 13:
        return kFlagsAndAction;
    case 14:
        return kSendFlags;
    case 18:
        return kSarnixPortByteFields;
    default:
        return CEditorTemplate::kWholeByte;
    }
}
