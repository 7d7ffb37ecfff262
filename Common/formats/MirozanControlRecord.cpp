#include "Common/formats/MirozanControlRecord.h"

#include "Common/formats/KalvoControlRecord.h"
#include "Common/formats/PavrekControlRecord.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SysExStream.h"

namespace
{
constexpr unsigned char kAftertouchCode = 11;
} // namespace

bool MirozanControlFromSysEx(CBaseControlState& state, bool potKind, const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kMirozanControlRecordLength))
        return false;
    const unsigned char* b = data.data() + *pos;

    ReadKalvoRecordName(state, b);
    if (b[16] == kAftertouchCode)
        state.SetControlType(kControlTypeAftertouch, false);
    else
        ReadKalvoRecordType(state, b[16]);
    ReadPavrekControlValues(state, potKind, b + 17);
    if (!potKind)
        state.SetMultiStep(static_cast<uint8_t>(b[26] + 1));

    *pos += kMirozanControlRecordLength;
    return true;
}

void MirozanControlToSysEx(const CBaseControlState& state, bool potKind, CSysExStream& out)
{
    AppendKalvoRecordName(state, out);
    const eMIDIControlType type = state.GetControlType();
    out.Append(type == kControlTypeAftertouch ? kAftertouchCode : static_cast<unsigned char>(type & 0xFF));
    AppendPavrekControlValues(state, potKind, out);
    out.Append(potKind ? 0 : static_cast<unsigned char>(state.MultiStep - 1));
    out.AppendZeros(3);
}
