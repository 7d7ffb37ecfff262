#include "Common/formats/QuenloTemplate.h"

#include "Common/formats/QuenloControlRecord.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExStream.h"

namespace
{
bool InRange(int id, int first, int last)
{
    return id >= first && id <= last;
}

std::array<int, CQuenloTemplate::kControlCount> MakeRecordOrder()
{
    std::array<int, CQuenloTemplate::kControlCount> order{};
    std::size_t k = 0;
    for (int id = 0; id <= 35; ++id)
        order[k++] = id;
    for (int id : {38, 37, 36})
        order[k++] = id;
    for (int id = 39; id <= CQuenloTemplate::kMaxControlID; ++id)
        order[k++] = id;
    return order;
}

bool IsSingleMessageEntry()
{
    return GetEditorHost().IsSingleMessageBulkDump();
}
} // namespace

bool IsQuenloPotID(int id)
{
    return InRange(id, 0, 17) || InRange(id, 42, 47);
}

bool IsQuenloButtonID(int id)
{
    return InRange(id, 18, 41) || id == 48;
}

const std::array<int, CQuenloTemplate::kControlCount>& CQuenloTemplate::RecordOrder()
{
    static const std::array<int, kControlCount> order = MakeRecordOrder();
    return order;
}

CQuenloTemplate::CQuenloTemplate()
{
    CQuenloTemplate::SetDefaults();
}

CQuenloTemplate::CQuenloTemplate(const CQuenloTemplate& other) : CEditorTemplate()
{
    Assign(other);
}

CQuenloTemplate& CQuenloTemplate::operator=(const CQuenloTemplate& other)
{
    Assign(other);
    return *this;
}

wxString CQuenloTemplate::GetName() const
{
    return Locals.GetName();
}

void CQuenloTemplate::SetName(const wxString& name)
{
    Locals.SetName(name);
}

void CQuenloTemplate::SetDefaults()
{
    Header = CQuenloSysExHeader();
    Locals.SetDefaults();
    for (CBaseControlState& state : Controls)
        state.Reset();
    m_path.clear();
}

CBaseControlState* CQuenloTemplate::GetControl(int id)
{
    if (IsQuenloPotID(id))
        return GetPotControl(id);
    return GetButtonControl(id);
}

CBaseControlState* CQuenloTemplate::GetPotControl(int id)
{
    return IsQuenloPotID(id) ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

CBaseControlState* CQuenloTemplate::GetButtonControl(int id)
{
    return IsQuenloButtonID(id) ? &Controls[static_cast<std::size_t>(id)] : nullptr;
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
    for (int id : RecordOrder())
    {
        CBaseControlState& state = Controls[static_cast<std::size_t>(id)];
        state.Reset();
        QuenloControlFromSysEx(state, data, &p, IsQuenloPotID(id));
    }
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
    for (int id : RecordOrder())
        QuenloControlToSysEx(Controls[static_cast<std::size_t>(id)], out, IsQuenloPotID(id));
    if (!entryBody)
        out.Append(CSysExStream::kEnd);
    return out;
}
