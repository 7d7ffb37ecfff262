#include "Common/formats/QuenloTemplate.h"

#include "Common/formats/QuenloControlRecord.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExStream.h"

namespace
{
constexpr IDRun kPotRuns[] = {{0, 17}, {42, 47}};
constexpr IDRun kRecordRuns[] = {{0, 35}, {38, 36}, {39, 48}};
constexpr CModelIDTable kIDs{
    .DumpLength = CQuenloTemplate::kDumpLength, .MaxControlID = 48, .PotRuns = kPotRuns, .RecordRuns = kRecordRuns};
static_assert(kIDs.StateCount() == 49);

bool IsSingleMessageEntry()
{
    return GetEditorHost().IsSingleMessageBulkDump();
}
} // namespace

CQuenloTemplate::CQuenloTemplate() : CModelTemplate(kIDs)
{
}

bool CQuenloTemplate::ParseSysEx(const CSysExStream& data, int* pos)
{
    const bool entryBody = IsSingleMessageEntry();
    // Counted from the read position, so that nothing is read past the end
    // of the data wherever the dump starts.
    if (!pos || !data.HasBytesAt(*pos, entryBody ? kEntryBodyLength : kDumpLength))
        return false;
    int p = *pos;
    if (!entryBody)
    {
        // Taken only once it passes, so that a refused dump changes nothing.
        CQuenloSysExHeader header;
        if (!header.FromSysEx(data, &p))
            return false;
        Header = header;
    }

    // Whatever the template held before, it now holds what the dump holds.
    Locals.SetDefaults();
    Locals.FromSysEx(data, &p);
    ReadBody(data, &p);
    // The final byte is not looked at; the next entry of a single-message
    // bank starts right here.
    *pos = p;
    return true;
}

CSysExStream CQuenloTemplate::BuildSysEx() const
{
    const bool entryBody = IsSingleMessageEntry();
    CSysExStream out;
    if (!entryBody)
        out.AppendStream(Header.ToSysEx());
    out.AppendStream(Locals.ToSysEx());
    WriteBody(out);
    if (!entryBody)
        out.Append(CSysExStream::kEnd);
    return out;
}

void CQuenloTemplate::ReadBody(const CSysExStream& data, int* pos)
{
    ForEachRecord([&](CBaseControlState& state, bool potKind) {
        state.Reset();
        QuenloControlFromSysEx(state, data, pos, potKind);
    });
}

void CQuenloTemplate::WriteBody(CSysExStream& out) const
{
    ForEachRecord([&](const CBaseControlState& state, bool potKind) { QuenloControlToSysEx(state, out, potKind); });
}
