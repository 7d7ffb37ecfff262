#include "Common/formats/PavrekControlRecord.h"

#include "Common/formats/KalvoControlRecord.h"
#include "Common/formats/DumpFields.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SysExStream.h"

void ReadPavrekControlValues(CBaseControlState& state, bool potKind, const unsigned char* b)
{
    const bool mmc = state.GetControlType() == kControlTypeMMC;
    state.SetOffValue(b[0], false);
    state.SetOnValue(b[1], false);
    ReadKalvoPortActionByte(state, b[2], potKind);
    ReadKalvoSendFlagsByte(state, b[3], potKind);
    state.SetDisplayFormat(static_cast<eDisplayFormat>(b[4] & 0x03));
    state.SetSeenCatchup(IsBitSet(b[4], 6));
    state.SetMIDIControllerMSBNum(b[5]);
    state.SetMIDIControllerLSBNum(b[6]);
    if (mmc)
        state.SetMIDIChannelOrMMCDeviceNum(b[7]);
    else
        ReadKalvoChannelByte(state, b[7]);
    if (mmc)
        state.SetMMCControlType(static_cast<eMMCControl>(b[8]));
    else
        state.SetSnapshotValue(b[8]);
}

void AppendPavrekControlValues(const CBaseControlState& state, bool potKind, CSysExStream& out)
{
    const eMIDIControlType type = state.GetControlType();
    const bool mmc = type == kControlTypeMMC;
    out.Append(!potKind && mmc ? Low8(state.GetMMCControlType()) : Low8(state.GetOffValue()));
    out.Append(!potKind && type == kControlTypeNoteOnOff ? 0 : Low8(state.GetOnValue()));
    out.Append(KalvoPortActionByte(state, potKind));
    out.Append(KalvoSendFlagsByte(state, potKind));
    const int format = state.GetDisplayFormat();
    const uint8_t formatBits = format >= 1 && format <= 3 ? static_cast<uint8_t>(format) : 0;
    out.Append(static_cast<unsigned char>(formatBits | (state.GetSeenCatchup() ? 0x40 : 0)));
    out.Append(state.GetMIDIControllerMSBNum());
    out.Append(state.GetMIDIControllerLSBNum());
    out.Append(mmc ? Low8(state.GetMIDIChannelOrMMCDeviceNum()) : KalvoChannelByte(state));
    out.Append(mmc ? Low8(state.GetMMCControlType()) : Low8(state.GetSnapshotValue()));
}

bool PavrekControlFromSysEx(CBaseControlState& state, bool potKind, const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kPavrekControlRecordLength))
        return false;
    const unsigned char* b = data.data() + *pos;

    ReadKalvoRecordName(state, b);
    ReadKalvoRecordType(state, b[16]);
    ReadPavrekControlValues(state, potKind, b + 17);

    state.SetSysExData(ReadKalvoSysExData(b + 26));

    if (!potKind)
        state.SetMultiStep(static_cast<uint8_t>(b[47] + 1));

    *pos += kPavrekControlRecordLength;
    return true;
}

void PavrekControlToSysEx(const CBaseControlState& state, bool potKind, CSysExStream& out)
{
    AppendKalvoRecordName(state, out);
    out.Append(Low8(state.GetControlType()));
    AppendPavrekControlValues(state, potKind, out);

    AppendKalvoSysExData(state.GetSysExData(), out);

    out.Append(potKind ? 0 : static_cast<unsigned char>(state.MultiStep - 1));
    out.AppendZeros(4);
}
