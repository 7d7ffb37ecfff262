#include "Common/formats/PavrekTemplate.h"

#include "Common/formats/PavrekControlRecord.h"
#include "Common/model/SysExStream.h"

#include <utility>

namespace
{
constexpr int kFirstButtonID = CPavrekTemplate::kLastPotID + 1;
// The zero bytes between the zones and the control records.
constexpr int kGapLength = 166;

std::array<int, CPavrekTemplate::kStateCount> MakeRecordOrder()
{
    // Runs of IDs, first to last.
    static constexpr std::pair<int, int> kRuns[] = {
        {0, 0},     {93, 93},   {1, 7},     {94, 94},   {8, 9},     {95, 95},   {10, 16},   {96, 96},
        {17, 18},   {97, 97},   {19, 25},   {98, 98},   {26, 27},   {99, 99},   {28, 34},   {100, 100},
        {35, 36},   {101, 101}, {37, 43},   {102, 102}, {44, 45},   {103, 103}, {46, 51},   {104, 106},
        {52, 57},   {107, 109}, {58, 59},   {110, 111}, {60, 61},   {112, 113}, {62, 63},   {114, 115},
        {64, 71},   {116, 124}, {72, 79},   {125, 133}, {80, 80},   {134, 135}, {81, 81},   {136, 137},
        {82, 82},   {138, 139}, {83, 83},   {140, 141}, {84, 84},   {142, 142}, {85, 85},   {143, 143},
        {86, 89},   {91, 91},   {90, 90},   {92, 92},   {144, 148},
        {CPavrekTemplate::kSpareState, CPavrekTemplate::kSpareState},
    };
    std::array<int, CPavrekTemplate::kStateCount> order{};
    std::size_t k = 0;
    for (const auto& [first, last] : kRuns)
    {
        for (int id = first; id <= last; ++id)
            order.at(k++) = id;
    }
    return order;
}

bool IsPotKindRecord(int index)
{
    return index <= CPavrekTemplate::kLastPotID;
}
} // namespace

const std::array<int, CPavrekTemplate::kStateCount>& CPavrekTemplate::RecordOrder()
{
    static const std::array<int, kStateCount> order = MakeRecordOrder();
    return order;
}

CPavrekTemplate::CPavrekTemplate()
{
    CPavrekTemplate::SetDefaults();
}

wxString CPavrekTemplate::GetName() const
{
    return Locals.GetMfrName() + " - " + Locals.GetName();
}

void CPavrekTemplate::SetName(const wxString& name)
{
    Locals.SetName(name);
}

void CPavrekTemplate::SetDefaults()
{
    Header = CSysExHeader(CSysExHeader::kModelKalvo);
    Locals.SetDefaults();
    Audio.SetDefaults();
    for (CPavrekFXSettings& block : FX)
        block.SetDefaults();
    m_path.clear();
    TemplateByte197 = 0;
    ZonesEnabledFlag = false;
    Zones[0].Reset(true);
    for (std::size_t i = 1; i < Zones.size(); ++i)
        Zones[i].Reset(false);
    for (CBaseControlState& state : Controls)
        state.Reset();
    TrailingByte1 = kTrailingByte1;
    TrailingByte2 = kTrailingByte2;
}

CKeyboardZone* CPavrekTemplate::GetKeyboardZone(int index)
{
    if (index < 0 || index >= kZoneCount)
        return nullptr;
    return &Zones[static_cast<std::size_t>(index)];
}

CBaseControlState* CPavrekTemplate::GetControl(int id)
{
    return id <= kLastPotID ? GetPotControl(id) : GetButtonControl(id);
}

CBaseControlState* CPavrekTemplate::GetPotControl(int id)
{
    return id >= 0 && id <= kLastPotID ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

CBaseControlState* CPavrekTemplate::GetButtonControl(int id)
{
    return id >= kFirstButtonID && id <= kMaxControlID ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

bool CPavrekTemplate::ParseSysEx(const CSysExStream& data, int* pos)
{
    // The dump runs from the read position to the end of the data.
    if (!data.HasBytesAt(*pos, kDumpLength) || data.GetLength() - *pos != kDumpLength)
        return false;
    // Tested before anything is taken, so that a refused dump changes
    // nothing.
    CSysExHeader header(CSysExHeader::kModelKalvo);
    int p = *pos;
    if (!header.FromSysEx(data, &p))
        return false;
    Header = header;

    Locals.FromSysEx(data, &p);
    Audio.FromSysEx(data, &p);
    for (CPavrekFXSettings& block : FX)
        block.FromSysEx(data, &p);
    const unsigned char* b = data.data();
    TemplateByte197 = b[p++];
    ZonesEnabledFlag = (b[p++] & 0x01) != 0;
    for (CPavrekKeyboardZone& zone : Zones)
        zone.FromSysEx(data, &p);
    p += kGapLength;
    for (int index : RecordOrder())
        PavrekControlFromSysEx(Controls[static_cast<std::size_t>(index)], IsPotKindRecord(index), data, &p);
    TrailingByte1 = b[p++];
    TrailingByte2 = b[p++];
    *pos = p + 1;
    return true;
}

CSysExStream CPavrekTemplate::BuildSysEx() const
{
    CSysExStream out;
    out.AppendStream(Header.ToSysEx());
    out.AppendStream(Locals.ToSysEx());
    out.AppendStream(Audio.ToSysEx());
    for (const CPavrekFXSettings& block : FX)
        out.AppendStream(block.ToSysEx());
    out.Append(TemplateByte197);
    out.Append(ZonesEnabledFlag ? 0x01 : 0x00);
    for (const CPavrekKeyboardZone& zone : Zones)
        out.AppendStream(zone.ToSysEx());
    out.AppendZeros(kGapLength);
    for (int index : RecordOrder())
        PavrekControlToSysEx(Controls[static_cast<std::size_t>(index)], IsPotKindRecord(index), out);
    out.Append(TrailingByte1);
    out.Append(TrailingByte2);
    out.Append(CSysExStream::kEnd);
    return out;
}
