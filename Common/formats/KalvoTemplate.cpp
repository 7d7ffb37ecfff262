#include "Common/formats/KalvoTemplate.h"

#include "Common/formats/KalvoControlRecord.h"
#include "Common/model/SysExStream.h"

#include <cstring>
#include <span>

namespace
{
constexpr int kMaxControlID = 60;
// The step counts of the button-kind IDs lead the dump.
constexpr int kFirstButtonID = 31;
constexpr IDRun kPotRuns[] = {{0, 30}};
constexpr IDRun kRecordRuns[] = {{0, 23}, {31, 54}, {24, 24}, {60, 60}, {26, 25}, {27, 27},
                                 {29, 29}, {55, 59}, {28, 28}, {30, 30}};
constexpr CModelIDTable kIDs{
    .DumpLength = 2832, .MaxControlID = kMaxControlID, .PotRuns = kPotRuns, .RecordRuns = kRecordRuns};
static_assert(kIDs.StateCount() == 61);

// Where the layout marker sits, and the region the upgrade moves up.
constexpr int kLayoutMarker = 126;
constexpr int kMovedFrom = 52;
constexpr int kMovedLength = 71;
constexpr int kMoveDistance = 3;
// The reserved bytes after the marker.
constexpr int kReservedLength = 18;
} // namespace

bool KalvoUpgradeOldLayout(std::vector<unsigned char>& bytes, int start)
{
    if (start < 0 || bytes.size() < static_cast<std::size_t>(start) + kLayoutMarker + 1)
        return false;
    unsigned char* dump = bytes.data() + start;
    if (dump[kLayoutMarker] & 0x01)
        return false;
    dump[kLayoutMarker] |= 0x01;
    // The regions overlap: memmove copies as if from the highest byte down.
    std::memmove(dump + kMovedFrom + kMoveDistance, dump + kMovedFrom, kMovedLength);
    return true;
}

void KalvoFixUpgradedControls(CKalvoTemplate& templ)
{
    CKalvoLocals& locals = templ.Locals;
    auto fix = [&templ](int id, auto& field) {
        CBaseControlState& state = *templ.GetButtonControl(id);
        if (state.Action == kButtonActionStep)
            field = 0;
        else
            state.SetMultiStep(1);
    };
    fix(31, locals.OverrideMIDIChannel);
    fix(32, locals.PadXType);
    fix(33, locals.PadYType);
}

CKalvoTemplate::CKalvoTemplate() : CModelTemplate(kIDs)
{
}

bool CKalvoTemplate::ParseSysEx(const CSysExStream& data, int* pos)
{
    // The caller keeps the input as it came; only this copy is upgraded.
    std::vector<unsigned char> bytes = data.Bytes();
    const bool upgraded = KalvoUpgradeOldLayout(bytes, *pos);
    if (!CModelTemplate::ParseSysEx(CSysExStream(std::span<const unsigned char>(bytes)), pos))
        return false;
    if (upgraded)
        KalvoFixUpgradedControls(*this);
    return true;
}

void CKalvoTemplate::ReadBody(const CSysExStream& data, int* pos)
{
    const unsigned char* b = data.data();
    int p = *pos;
    for (int id = kFirstButtonID; id <= kMaxControlID; ++id)
        State(id).SetMultiStep(static_cast<uint8_t>(b[p++] + 1));
    TemplateByte84 = b[p++];
    ZonesEnabledFlag = (b[p++] & 0x01) != 0;
    ReadZones(data, &p);
    // The layout marker and the reserved bytes.
    p += 1 + kReservedLength;
    ForEachRecord([&](CBaseControlState& state, bool potKind) { KalvoControlFromSysEx(state, potKind, data, &p); });
    Trailer.Read(data, &p);
    *pos = p;
}

void CKalvoTemplate::WriteBody(CSysExStream& out) const
{
    for (int id = kFirstButtonID; id <= kMaxControlID; ++id)
        out.Append(static_cast<unsigned char>(State(id).MultiStep - 1));
    out.Append(TemplateByte84);
    out.Append(ZonesEnabledFlag ? 0x01 : 0x00);
    WriteZones(out);
    out.Append(0x01);
    out.AppendZeros(kReservedLength);
    ForEachRecord([&](const CBaseControlState& state, bool potKind) { KalvoControlToSysEx(state, potKind, out); });
    Trailer.Write(out);
}
