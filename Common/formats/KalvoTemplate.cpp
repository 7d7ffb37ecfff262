#include "Common/formats/KalvoTemplate.h"

#include "Common/formats/KalvoControlRecord.h"
#include "Common/model/SysExStream.h"

#include <cstring>
#include <span>

namespace
{
constexpr int kFirstButtonID = CKalvoTemplate::kLastPotID + 1;
// Where the layout marker sits, and the region the upgrade moves up.
constexpr int kLayoutMarker = 126;
constexpr int kMovedFrom = 52;
constexpr int kMovedLength = 71;
constexpr int kMoveDistance = 3;
// The reserved bytes after the marker.
constexpr int kReservedLength = 18;

std::array<int, CKalvoTemplate::kControlCount> MakeRecordOrder()
{
    std::array<int, CKalvoTemplate::kControlCount> order{};
    std::size_t k = 0;
    for (int id = 0; id <= 23; ++id)
        order[k++] = id;
    for (int id = 31; id <= 54; ++id)
        order[k++] = id;
    for (int id : {24, 60, 26, 25, 27, 29, 55, 56, 57, 58, 59, 28, 30})
        order[k++] = id;
    return order;
}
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

const std::array<int, CKalvoTemplate::kControlCount>& CKalvoTemplate::RecordOrder()
{
    static const std::array<int, kControlCount> order = MakeRecordOrder();
    return order;
}

CKalvoTemplate::CKalvoTemplate()
{
    CKalvoTemplate::SetDefaults();
}

wxString CKalvoTemplate::GetName() const
{
    return Locals.GetMfrName() + " - " + Locals.GetName();
}

void CKalvoTemplate::SetName(const wxString& name)
{
    Locals.SetName(name);
}

void CKalvoTemplate::SetDefaults()
{
    Header = CSysExHeader(CSysExHeader::kModelKalvo);
    Locals.SetDefaults();
    m_path.clear();
    TemplateByte84 = 0;
    ZonesEnabledFlag = false;
    Zones[0].Reset(true);
    for (std::size_t i = 1; i < Zones.size(); ++i)
        Zones[i].Reset(false);
    for (CBaseControlState& state : Controls)
        state.Reset();
    TrailingByte1 = kTrailingByte1;
    TrailingByte2 = kTrailingByte2;
}

CKeyboardZone* CKalvoTemplate::GetKeyboardZone(int index)
{
    if (index < 0 || index >= kZoneCount)
        return nullptr;
    return &Zones[static_cast<std::size_t>(index)];
}

CBaseControlState* CKalvoTemplate::GetControl(int id)
{
    return id <= kLastPotID ? GetPotControl(id) : GetButtonControl(id);
}

CBaseControlState* CKalvoTemplate::GetPotControl(int id)
{
    return id >= 0 && id <= kLastPotID ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

CBaseControlState* CKalvoTemplate::GetButtonControl(int id)
{
    return id >= kFirstButtonID && id <= kMaxControlID ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

bool CKalvoTemplate::ParseSysEx(const CSysExStream& data, int* pos)
{
    // The dump runs from the read position to the end of the data.
    if (!data.HasBytesAt(*pos, kDumpLength) || data.GetLength() - *pos != kDumpLength)
        return false;
    // The caller keeps the input as it came; only this copy is upgraded.
    std::vector<unsigned char> bytes = data.Bytes();
    const bool upgraded = KalvoUpgradeOldLayout(bytes, *pos);
    const CSysExStream dump{std::span<const unsigned char>(bytes)};

    // Tested before anything is taken, so that a refused dump changes
    // nothing.
    CSysExHeader header(CSysExHeader::kModelKalvo);
    int p = *pos;
    if (!header.FromSysEx(dump, &p))
        return false;
    Header = header;

    Locals.FromSysEx(dump, &p);
    const unsigned char* b = dump.data();
    for (int id = kFirstButtonID; id <= kMaxControlID; ++id)
        Controls[static_cast<std::size_t>(id)].SetMultiStep(static_cast<uint8_t>(b[p++] + 1));
    TemplateByte84 = b[p++];
    ZonesEnabledFlag = (b[p++] & 0x01) != 0;
    for (CKalvoKeyboardZone& zone : Zones)
        zone.FromSysEx(dump, &p);
    p += 1 + kReservedLength;
    for (int id : RecordOrder())
        KalvoControlFromSysEx(Controls[static_cast<std::size_t>(id)], id <= kLastPotID, dump, &p);
    TrailingByte1 = b[p++];
    TrailingByte2 = b[p++];
    if (upgraded)
        KalvoFixUpgradedControls(*this);
    *pos = p + 1;
    return true;
}

CSysExStream CKalvoTemplate::BuildSysEx() const
{
    CSysExStream out;
    out.AppendStream(Header.ToSysEx());
    out.AppendStream(Locals.ToSysEx());
    for (int id = kFirstButtonID; id <= kMaxControlID; ++id)
        out.Append(static_cast<unsigned char>(Controls[static_cast<std::size_t>(id)].MultiStep - 1));
    out.Append(TemplateByte84);
    out.Append(ZonesEnabledFlag ? 0x01 : 0x00);
    for (const CKalvoKeyboardZone& zone : Zones)
        out.AppendStream(zone.ToSysEx());
    out.Append(0x01);
    out.AppendZeros(kReservedLength);
    for (int id : RecordOrder())
        KalvoControlToSysEx(Controls[static_cast<std::size_t>(id)], id <= kLastPotID, out);
    out.Append(TrailingByte1);
    out.Append(TrailingByte2);
    out.Append(CSysExStream::kEnd);
    return out;
}
