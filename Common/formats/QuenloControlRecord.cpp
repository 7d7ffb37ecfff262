#include "Common/formats/QuenloControlRecord.h"

#include "Common/formats/DumpFields.h"
#include "Common/formats/KalvoControlRecord.h"
#include "Common/formats/QuenloPortByte.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SysExStream.h"

namespace
{
constexpr int kNameOffset = 10;
} // namespace

eMIDIControlType QuenloTypeFromCode(unsigned char code)
{
    switch (code)
    {
    case 0x04:
        return kControlTypeMMC;
    case 0x05:
        return kControlTypeNoteOnOff;
    case 0x06:
        return kControlTypeProgramChange;
    case 0x07:
        return kControlTypePitchBend;
    default:
        return static_cast<eMIDIControlType>(code);
    }
}

unsigned char QuenloCodeFromType(eMIDIControlType type)
{
    switch (type)
    {
    case kControlTypeMMC:
        return 0x04;
    case kControlTypeNoteOnOff:
        return 0x05;
    case kControlTypeProgramChange:
        return 0x06;
    case kControlTypePitchBend:
        return 0x07;
    default:
        return Low8(type);
    }
}

bool QuenloControlFromSysEx(CBaseControlState& state, const CSysExStream& data, int* pos, bool potKind)
{
    if (!pos || !data.HasBytesAt(*pos, kQuenloControlRecordLength))
        return false;
    const unsigned char* b = data.data() + *pos;

    const eMIDIControlType type = QuenloTypeFromCode(b[0]);
    state.SetControlType(type, false);
    switch (type)
    {
    case kControlTypeMMC:
        state.SetMIDIControllerLSBNum(b[1]);
        state.SetMIDIChannelOrMMCDeviceNum(b[2]);
        state.SetMMCControlType(static_cast<eMMCControl>(b[5]));
        break;
    case kControlTypeNoteOnOff:
        state.SetMIDIControllerLSBNum(b[1]);
        state.SetOffValue(b[2], false);
        state.SetMIDIControllerMSBNum(b[5]);
        break;
    case kControlTypeCC:
        state.SetMIDIControllerMSBNum(b[1]);
        state.SetMIDIControllerLSBNum(b[2]);
        state.SetOffValue(b[5], false);
        break;
    case kControlTypeProgramChange:
        state.SetOffValue(b[1], false);
        state.SetMIDIControllerLSBNum(b[2]);
        state.SetMIDIControllerMSBNum(b[5]);
        break;
    default:
        state.SetMIDIControllerLSBNum(b[1]);
        state.SetMIDIControllerMSBNum(b[2]);
        state.SetOffValue(b[5], false);
        break;
    }

    state.SetDisplayFormat(static_cast<eDisplayFormat>(b[3] & 0x01));
    state.SetMultiStep(static_cast<uint8_t>((b[3] >> 1) + 1));
    if (potKind)
        state.SetPotCatchup(b[4] == 0x01 ? kCatchupOn : kCatchupOff);
    else if (b[4] <= kButtonActionStep)
        state.SetAction(static_cast<eButtonAction>(b[4]));
    state.SetOnValue(b[6], false);
    // An MMC control carries its device number in byte 2 instead.
    if (type != kControlTypeMMC)
        state.SetMIDIChannelOrMMCDeviceNum((b[7] + 1) % 256);

    bool midiPort1 = state.GetEnableMIDIPort1();
    bool usbPort = state.GetEnableMIDIUSBPort();
    ReadQuenloPortByte(b[8], midiPort1, usbPort);
    state.SetEnableMIDIPort1(midiPort1);
    state.SetEnableMIDIUSBPort(usbPort);
    state.RawPortByte = b[8];
    state.SetSnapshotValue(b[9]);

    ReadKalvoRecordName(state, b + kNameOffset);

    *pos += kQuenloControlRecordLength;
    return true;
}

void QuenloControlToSysEx(const CBaseControlState& state, CSysExStream& out, bool potKind)
{
    const eMIDIControlType type = state.GetControlType();
    out.Append(QuenloCodeFromType(type));
    switch (type)
    {
    case kControlTypeMMC:
        out.Append(state.GetMIDIControllerLSBNum());
        out.Append(Low8(state.GetMIDIChannelOrMMCDeviceNum()));
        break;
    case kControlTypeNoteOnOff:
        out.Append(state.GetMIDIControllerLSBNum());
        out.Append(Low8(state.GetOffValue()));
        break;
    case kControlTypeCC:
        out.Append(state.GetMIDIControllerMSBNum());
        out.Append(state.GetMIDIControllerLSBNum());
        break;
    case kControlTypeProgramChange:
        out.Append(Low8(state.GetOffValue()));
        out.Append(state.GetMIDIControllerLSBNum());
        break;
    default:
        out.Append(state.GetMIDIControllerLSBNum());
        out.Append(state.GetMIDIControllerMSBNum());
        break;
    }

    const unsigned step = static_cast<unsigned>(state.MultiStep) - 1u;
    out.Append(Low8(static_cast<int>((step << 1) | (state.GetDisplayFormat() != 0 ? 1u : 0u))));
    if (potKind)
        out.Append(state.GetPotCatchup() == kCatchupOn ? 0x01 : 0x00);
    else
        out.Append(Low8(state.Action));

    switch (type)
    {
    case kControlTypeMMC:
        out.Append(Low8(state.GetMMCControlType()));
        break;
    case kControlTypeNoteOnOff:
    case kControlTypeProgramChange:
        out.Append(state.GetMIDIControllerMSBNum());
        break;
    default:
        out.Append(Low8(state.GetOffValue()));
        break;
    }
    out.Append(Low8(state.GetOnValue()));
    out.Append(type == kControlTypeMMC ? 0x00 : Low8(state.GetMIDIChannelOrMMCDeviceNum() - 1));
    out.Append(QuenloPortByte(state.GetEnableMIDIPort1(), state.GetEnableMIDIUSBPort(), state.RawPortByte));
    out.Append(Low8(state.GetSnapshotValue()));

    AppendKalvoRecordName(state, out);
}
