#include "Common/formats/SarnixTemplate.h"

#include "Common/formats/SarnixControlRecord.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SevenBit.h"
#include "Common/model/SysExStream.h"

#include <wx/defs.h>

namespace
{
constexpr IDRun kPotRuns[] = {{0, 23}, {63, 69}, {78, 85}};
constexpr IDRun kRecordRuns[] = {{8, 15},  {0, 7},   {16, 23}, {24, 55}, {70, 77}, {63, 62}, {65, 64},
                                 {66, 66}, {68, 67}, {69, 69}, {56, 61}, {78, 85}, {86, 89}};
constexpr CModelIDTable kIDs{.DumpLength = 4112,
                             .MaxControlID = CSarnixTemplate::kMaxControlID,
                             .PotRuns = kPotRuns,
                             .RecordRuns = kRecordRuns};
static_assert(kIDs.StateCount() == 90);

constexpr int kPitchBendID = 64;
constexpr int kModWheelID = 65;
// The zero bytes between the template bytes and the control records.
constexpr int kGapLength = 232;
// Where the blocks with fields that share a byte start.
constexpr int kSettingsOffset = 13;
constexpr int kZonesOffset = 111;
constexpr int kRecordsOffset = 419;
// The four records that belong to no control come last.
constexpr int kSpareRecords = 4;
constexpr int kSpareRecordsLength = kSpareRecords * kSarnixControlRecordLength;

constexpr int SpareRecordsOffset()
{
    return kRecordsOffset + (kIDs.StateCount() - kSpareRecords) * kSarnixControlRecordLength;
}
} // namespace

bool IsSarnixPotID(int id)
{
    return kIDs.IsPotID(id);
}

bool IsSarnixButtonID(int id)
{
    return kIDs.IsButtonID(id);
}

CSarnixTemplate::CSarnixTemplate() : CModelTemplate(kIDs)
{
    SetWheels();
}

void CSarnixTemplate::SetDefaults()
{
    // The spare records are kept as they are.
    ResetModelParts(false);
    Byte109 = kByte109;
    Byte110Bit2 = false;
    Bytes179 = kBytes179Defaults;
    Byte153 = 0;
    Byte4109 = 18;
    Byte4110 = 52;
    SetWheels();
}

void CSarnixTemplate::SetWheels()
{
    CBaseControlState& pitchBend = State(kPitchBendID);
    pitchBend.SetControlType(kControlTypePitchBend, true);
    pitchBend.SetName("PitchBnd");
    CBaseControlState& modWheel = State(kModWheelID);
    modWheel.SetControlType(kControlTypeCC, true);
    modWheel.SetMIDIControllerLSBNum(1);
    modWheel.SetName("ModWheel");
}

void CSarnixTemplate::Validate()
{
    CEditorTemplate::Validate();
    IEditorHost& host = GetEditorHost();
    // Each repair leaves the template modified: a save would not write what
    // the file holds.
    bool repaired = false;
    if (Locals.NUMCMN != CSarnixLocals::kRecordCount)
    {
        host.ShowMessage("Fixing broken template NUMCMN", wxOK);
        Locals.NUMCMN = CSarnixLocals::kRecordCount;
        repaired = true;
    }
    if (Locals.PGCNSIZE != CSarnixLocals::kRecordLength)
    {
        host.ShowMessage("Fixing broken template PGCNSIZE", wxOK);
        Locals.PGCNSIZE = CSarnixLocals::kRecordLength;
        repaired = true;
    }
    if (Locals.RowSelectDefaults != CSarnixLocals::kRowSelectDefaults)
    {
        host.ShowMessage("This template has corrupted row select default data - fixing it.", wxOK);
        Locals.RowSelectDefaults = CSarnixLocals::kRowSelectDefaults;
        repaired = true;
    }
    if (Byte109 != kByte109)
    {
        Byte109 = kByte109;
        repaired = true;
    }
    if (repaired)
        SetSaved(false);
}

CBaseControlState* CSarnixTemplate::GetControl(int id)
{
    if (CBaseControlState* state = CModelTemplate::GetControl(id))
        return state;
    std::vector<CBaseControlState>& imported = GetImportedControls();
    if (id > kMaxControlID && id - (kMaxControlID + 1) < static_cast<int>(imported.size()))
        return &imported[static_cast<std::size_t>(id - (kMaxControlID + 1))];
    return nullptr;
}

CDumpByteLayout CSarnixTemplate::GetByteLayout(int offset) const
{
    // The zone switch and bit 2; the other bits are never written.
    static constexpr uint8_t kByte110[] = {0x01, 0x04};
    if (offset >= kSettingsOffset && offset < kSettingsOffset + CSarnixLocals::kLength)
        return CSarnixLocals::ByteLayout(offset - kSettingsOffset).InBlockAt(kSettingsOffset);
    if (offset == 110)
        return {.Fields = kByte110};
    const int zonesEnd = kZonesOffset + static_cast<int>(Zones.size()) * CSarnixKeyboardZone::kLength;
    if (offset >= kZonesOffset && offset < zonesEnd)
    {
        const int zone = (offset - kZonesOffset) / CSarnixKeyboardZone::kLength;
        const int start = kZonesOffset + zone * CSarnixKeyboardZone::kLength;
        return CSarnixKeyboardZone::ByteLayout(offset - start).InBlockAt(start);
    }
    if (offset >= kRecordsOffset && offset < kRecordsOffset + kIDs.StateCount() * kSarnixControlRecordLength)
    {
        const int record = (offset - kRecordsOffset) / kSarnixControlRecordLength;
        const int start = kRecordsOffset + record * kSarnixControlRecordLength;
        return SarnixControlByteLayout(offset - start).InBlockAt(start);
    }
    return {};
}

bool CSarnixTemplate::ResetKeepsByte(int offset) const
{
    return offset == 154 || (offset >= SpareRecordsOffset() && offset < SpareRecordsOffset() + kSpareRecordsLength);
}

bool CSarnixTemplate::IsSameControl(const CBaseControlState& a, const CBaseControlState& b) const
{
    return SarnixControlsAlike(a, b);
}

bool CSarnixTemplate::AcceptsHeader(const CSarnixSysExHeader& header) const
{
    return header.GetByte(5) == CSysExHeader::kModelSarnix;
}

void CSarnixTemplate::ReadBody(const CSysExStream& data, int* pos)
{
    int p = *pos;
    const unsigned char* b = data.data();
    Byte109 = b[p++];
    ZonesEnabledFlag = (b[p] & 0x01) != 0;
    Byte110Bit2 = (b[p] & 0x04) != 0;
    ++p;
    ReadZones(data, &p);
    Locals.PadXType = b[p++];
    Locals.PadYType = b[p++];
    Byte153 = b[p++];
    Byte154 = b[p++];
    for (int i = 0; i < kDrumPadCount; ++i, p += 2)
        State(kFirstDrumPadID + i).SetDrumAutoOffTime(Join7Bit(b[p], b[p + 1]));
    for (int i = 0; i < kDrumPadCount; ++i)
        State(kFirstDrumPadID + i).SetDrumOffSync(b[p++]);
    for (uint8_t& byte : Bytes179)
        byte = b[p++];
    p += kGapLength;
    // Each record is read into a reset state, so that the template holds
    // what the dump holds whatever it held before; the drum bytes are not
    // in the records.
    ForEachRecord([&](CBaseControlState& state, bool) {
        const int drumTime = state.GetDrumAutoOffTime();
        const int drumSync = state.GetDrumOffSync();
        state.Reset();
        state.SetDrumAutoOffTime(drumTime);
        state.SetDrumOffSync(drumSync);
        SarnixControlFromSysEx(state, data, &p);
    });
    Byte4109 = b[p++];
    Byte4110 = b[p++];
    // The final byte is not looked at.
    *pos = p + 1;
}

void CSarnixTemplate::WriteBody(CSysExStream& out) const
{
    out.Append(static_cast<unsigned char>(Byte109));
    out.Append(static_cast<unsigned char>((ZonesEnabledFlag ? 0x01 : 0) | (Byte110Bit2 ? 0x04 : 0)));
    WriteZones(out);
    out.Append(static_cast<unsigned char>(Locals.PadXType));
    out.Append(static_cast<unsigned char>(Locals.PadYType));
    out.Append(Byte153);
    out.Append(Byte154);
    for (int i = 0; i < kDrumPadCount; ++i)
    {
        uint8_t hi, lo;
        Split7Bit(static_cast<unsigned>(State(kFirstDrumPadID + i).GetDrumAutoOffTime()), hi, lo);
        out.Append(hi);
        out.Append(lo);
    }
    for (int i = 0; i < kDrumPadCount; ++i)
        out.Append(static_cast<unsigned char>(State(kFirstDrumPadID + i).GetDrumOffSync()));
    for (uint8_t byte : Bytes179)
        out.Append(byte);
    out.AppendZeros(kGapLength);
    ForEachRecord([&](const CBaseControlState& state, bool) { SarnixControlToSysEx(state, out); });
    out.Append(static_cast<unsigned char>(Byte4109));
    out.Append(static_cast<unsigned char>(Byte4110));
    out.Append(CSysExStream::kEnd);
}
