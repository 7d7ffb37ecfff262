#include "Common/formats/KalvoControlRecord.h"

#include "Common/formats/DumpFields.h"
#include "Common/model/AsciiText.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SysExStream.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kNameLength = 16;
// Bytes 25 to 42 of a SysEx control: its stored message bytes.
constexpr int kSysExBytes = CSysExControlData::kMaxDataBytes;
} // namespace

void AppendKalvoRecordName(const CBaseControlState& state, CSysExStream& out)
{
    const std::string name = ToAscii(state.GetName());
    for (int i = 0; i < kNameLength; ++i)
        out.Append(static_cast<std::size_t>(i) < name.size() ? static_cast<unsigned char>(name[i]) : ' ');
}

void ReadKalvoRecordName(CBaseControlState& state, const unsigned char* bytes)
{
    const std::string field(reinterpret_cast<const char*>(bytes), kNameLength);
    wxString name = FromAscii(field.c_str(), kNameLength);
    name.Trim(true);
    state.SetName(name);
}

void ReadKalvoRecordType(CBaseControlState& state, uint8_t byte)
{
    const eMIDIControlType type =
        byte == kControlTypeNoteOnOffAlt ? kControlTypeNoteOnOff : static_cast<eMIDIControlType>(byte);
    state.SetControlType(type, false);
}

uint8_t KalvoPortActionByte(const CBaseControlState& state, bool potKind)
{
    uint8_t byte = static_cast<uint8_t>((state.GetSend2SettingBytes() ? 0x01 : 0) |
                                        (state.GetSendLSSettingByteFirst() ? 0x02 : 0) |
                                        (state.GetEnableMIDIUSBPort() ? 0x10 : 0) |
                                        (state.GetEnableMIDIPort1() ? 0x20 : 0) |
                                        (state.GetEnableMIDIPort2() ? 0x40 : 0));
    if (!potKind && state.GetControlType() != kControlTypeMMC)
    {
        if (state.Action == kButtonActionMomentary)
            byte |= 0x04;
        else if (state.Action == kButtonActionToggle)
            byte |= 0x08;
    }
    return byte;
}

void ReadKalvoPortActionByte(CBaseControlState& state, uint8_t byte, bool potKind)
{
    state.SetSend2SettingBytes(IsBitSet(byte, 0));
    state.SetSendLSSettingByteFirst(IsBitSet(byte, 1));
    state.SetEnableMIDIUSBPort(IsBitSet(byte, 4));
    state.SetEnableMIDIPort1(IsBitSet(byte, 5));
    state.SetEnableMIDIPort2(IsBitSet(byte, 6));
    if (potKind)
        return;
    // With both bits set the later one wins.
    state.SetAction(kButtonActionNormal);
    if (IsBitSet(byte, 2))
        state.SetAction(kButtonActionMomentary);
    if (IsBitSet(byte, 3))
        state.SetAction(kButtonActionToggle);
}

uint8_t KalvoSendFlagsByte(const CBaseControlState& state, bool potKind)
{
    uint8_t byte = static_cast<uint8_t>((state.GetSendOnlyOneControllerNum() ? 0x01 : 0) |
                                        (state.GetSendLSBControllerNumFirst() ? 0x02 : 0) |
                                        (state.GetSendOnSnapshot() ? 0 : 0x04) |
                                        (state.GetPotCatchup() == kCatchupOn ? 0x08 : 0) |
                                        (state.GetInvertData() ? 0x10 : 0) |
                                        (state.GetControlPendingMIDIChannel() ? 0x40 : 0));
    if (!potKind && state.GetControlType() != kControlTypeMMC && state.Action == kButtonActionStep)
        byte |= 0x20;
    return byte;
}

void ReadKalvoSendFlagsByte(CBaseControlState& state, uint8_t byte, bool potKind)
{
    state.SetSendOnlyOneControllerNum(IsBitSet(byte, 0));
    state.SetSendLSBControllerNumFirst(IsBitSet(byte, 1));
    state.SetSendOnSnapshot(!IsBitSet(byte, 2));
    state.SetPotCatchup(IsBitSet(byte, 3) ? kCatchupOn : kCatchupOff);
    state.SetInvertData(IsBitSet(byte, 4));
    state.SetControlPendingMIDIChannel(IsBitSet(byte, 6));
    if (!potKind && IsBitSet(byte, 5))
        state.SetAction(kButtonActionStep);
}

uint8_t KalvoChannelByte(const CBaseControlState& state)
{
    return Low8(state.GetJunkBits() | (state.GetMIDIChannelOrMMCDeviceNum() - 1));
}

void ReadKalvoChannelByte(CBaseControlState& state, uint8_t byte)
{
    state.SetJunkBits(byte & 0xF0);
    state.SetMIDIChannelOrMMCDeviceNum((byte & 0x0F) + 1);
}

CSysExControlData ReadKalvoSysExData(const unsigned char* bytes)
{
    CSysExControlData data;
    data.SysExByte0 = bytes[0];
    data.Length = bytes[1];
    data.ValuePosition = bytes[2];
    std::copy_n(bytes + 3, kSysExBytes, data.Data.begin());
    return data;
}

void AppendKalvoSysExData(const CSysExControlData& data, CSysExStream& out)
{
    out.Append(data.SysExByte0);
    out.Append(data.Length);
    out.Append(data.ValuePosition);
    for (uint8_t byte : data.Data)
        out.Append(byte);
}

bool KalvoControlFromSysEx(CBaseControlState& state, bool potKind, const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kKalvoControlRecordLength))
        return false;
    const unsigned char* b = data.data() + *pos;

    ReadKalvoRecordName(state, b);
    state.SetOffValue(b[16], false);
    state.SetOnValue(b[17], false);
    ReadKalvoRecordType(state, b[18]);
    const eMIDIControlType type = state.GetControlType();
    ReadKalvoPortActionByte(state, b[19], potKind);
    ReadKalvoSendFlagsByte(state, b[20], potKind);
    if (type == kControlTypeMMC)
        state.SetMMCControlType(static_cast<eMMCControl>(b[21]));
    else
        state.SetSnapshotValue(b[21]);

    if (type == kControlTypeSysEx)
    {
        state.SetSysExData(ReadKalvoSysExData(b + 22));
        state.SetMIDIControllerMSBNum(0);
        state.SetMIDIControllerLSBNum(0);
    }
    else
    {
        state.SetMIDIControllerMSBNum(b[22]);
        state.SetMIDIControllerLSBNum(b[23]);
    }
    ReadKalvoChannelByte(state, b[24]);
    if (type == kControlTypeMMC)
        state.SetMIDIChannelOrMMCDeviceNum(b[26]);

    state.SetDisplayFormat(IsBitSet(b[43], 0)   ? kDisplayFormatMinus64To63
                           : IsBitSet(b[43], 1) ? kDisplayFormatMMC
                                                : kDisplayFormat0To127);
    state.SetSeenCatchup(IsBitSet(b[43], 6));

    *pos += kKalvoControlRecordLength;
    return true;
}

void KalvoControlToSysEx(const CBaseControlState& state, bool potKind, CSysExStream& out)
{
    AppendKalvoRecordName(state, out);
    const eMIDIControlType type = state.GetControlType();
    const bool mmc = type == kControlTypeMMC;
    out.Append(mmc ? Low8(state.GetMMCControlType()) : Low8(state.GetOffValue()));
    out.Append(type == kControlTypeNoteOnOff ? 0 : Low8(state.GetOnValue()));
    out.Append(Low8(type));
    out.Append(KalvoPortActionByte(state, potKind));
    out.Append(KalvoSendFlagsByte(state, potKind));
    out.Append(mmc ? Low8(state.GetMMCControlType()) : Low8(state.GetSnapshotValue()));

    if (type == kControlTypeSysEx)
    {
        AppendKalvoSysExData(state.GetSysExData(), out);
    }
    else if (mmc)
    {
        out.Append(state.GetMIDIControllerMSBNum());
        out.Append(state.GetMIDIControllerLSBNum());
        out.Append(state.GetJunkBits());
        out.Append(0x00);
        out.Append(Low8(state.GetMIDIChannelOrMMCDeviceNum()));
        out.AppendZeros(16);
    }
    else
    {
        out.Append(state.GetMIDIControllerMSBNum());
        out.Append(state.GetMIDIControllerLSBNum());
        out.Append(KalvoChannelByte(state));
        out.AppendZeros(kSysExBytes);
    }

    const eDisplayFormat format = state.GetDisplayFormat();
    const uint8_t formatBits = format == kDisplayFormatMinus64To63 ? 0x01 : format == kDisplayFormatMMC ? 0x02 : 0;
    out.Append(static_cast<unsigned char>(formatBits | (state.GetSeenCatchup() ? 0x40 : 0)));
}
