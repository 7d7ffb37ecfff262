#include "Common/formats/SarnixTemplate.h"

#include "Common/formats/SarnixControlRecord.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SevenBit.h"
#include "Common/model/SysExStream.h"
#include "Common/plugins/PluginData.h"

#include <wx/defs.h>

namespace
{
constexpr int kPitchBendID = 64;
constexpr int kModWheelID = 65;
// The zero bytes between the template bytes and the control records.
constexpr int kGapLength = 232;

bool InRange(int id, int first, int last)
{
    return id >= first && id <= last;
}

std::array<int, CSarnixTemplate::kStateCount> MakeRecordOrder()
{
    std::array<int, CSarnixTemplate::kStateCount> order{};
    std::size_t k = 0;
    auto add = [&](int first, int last) {
        for (int id = first; id <= last; ++id)
            order[k++] = id;
    };
    add(8, 15);
    add(0, 7);
    add(16, 23);
    add(24, 55);
    add(70, 77);
    for (int id : {63, 62, 65, 64, 66, 68, 67, 69})
        order[k++] = id;
    add(56, 61);
    add(78, 85);
    add(86, 89);
    return order;
}
} // namespace

bool IsSarnixPotID(int id)
{
    return InRange(id, 0, 23) || InRange(id, 63, 69) || InRange(id, 78, 85);
}

bool IsSarnixButtonID(int id)
{
    return InRange(id, 24, 62) || InRange(id, 70, 77);
}

const std::array<int, CSarnixTemplate::kStateCount>& CSarnixTemplate::RecordOrder()
{
    static const std::array<int, kStateCount> order = MakeRecordOrder();
    return order;
}

CSarnixTemplate::CSarnixTemplate()
{
    CSarnixTemplate::SetDefaults();
}

CSarnixTemplate::CSarnixTemplate(const CSarnixTemplate& other) : CEditorTemplate()
{
    Assign(other);
}

CSarnixTemplate& CSarnixTemplate::operator=(const CSarnixTemplate& other)
{
    Assign(other);
    return *this;
}

wxString CSarnixTemplate::GetName() const
{
    return Locals.GetMfrName() + " - " + Locals.GetName();
}

void CSarnixTemplate::SetName(const wxString& name)
{
    Locals.SetName(name);
}

void CSarnixTemplate::SetDefaults()
{
    Header = CSarnixSysExHeader();
    Locals.SetDefaults();
    Byte109 = 7;
    ZonesEnabledFlag = false;
    Byte110Bit2 = false;
    Zones[0].Reset(true);
    for (int i = 1; i < kZoneCount; ++i)
        Zones[static_cast<std::size_t>(i)].Reset(false);
    Bytes179 = kBytes179Defaults;
    Byte153 = 0;
    for (int id = 0; id <= kMaxControlID; ++id)
        Controls[static_cast<std::size_t>(id)].Reset();
    Byte4109 = 18;
    Byte4110 = 52;
    m_path.clear();

    CBaseControlState& pitchBend = Controls[kPitchBendID];
    pitchBend.SetControlType(kControlTypePitchBend, true);
    pitchBend.SetName("PitchBnd");
    CBaseControlState& modWheel = Controls[kModWheelID];
    modWheel.SetControlType(kControlTypeCC, true);
    modWheel.SetMIDIControllerLSBNum(1);
    modWheel.SetName("ModWheel");
}

CKeyboardZone* CSarnixTemplate::GetKeyboardZone(int index)
{
    if (index < 0 || index >= kZoneCount)
        return nullptr;
    return &Zones[static_cast<std::size_t>(index)];
}

void CSarnixTemplate::Validate()
{
    CEditorTemplate::Validate();
    IEditorHost& host = GetEditorHost();
    if (Locals.NUMCMN != CSarnixLocals::kRecordCount)
    {
        host.ShowMessage("Fixing broken template NUMCMN", wxOK);
        Locals.NUMCMN = CSarnixLocals::kRecordCount;
    }
    if (Locals.PGCNSIZE != CSarnixLocals::kRecordLength)
    {
        host.ShowMessage("Fixing broken template PGCNSIZE", wxOK);
        Locals.PGCNSIZE = CSarnixLocals::kRecordLength;
    }
    if (Locals.RowSelectDefaults != CSarnixLocals::kRowSelectDefaults)
    {
        host.ShowMessage("This template has corrupted row select default data - fixing it.", wxOK);
        Locals.RowSelectDefaults = CSarnixLocals::kRowSelectDefaults;
    }
    Byte109 = 7;
}

CBaseControlState* CSarnixTemplate::GetControl(int id)
{
    if (IsSarnixPotID(id))
        return GetPotControl(id);
    if (IsSarnixButtonID(id))
        return GetButtonControl(id);
    std::vector<CBaseControlState>& imported = GetImportedControls();
    if (id > kMaxControlID && id - (kMaxControlID + 1) < static_cast<int>(imported.size()))
        return &imported[static_cast<std::size_t>(id - (kMaxControlID + 1))];
    return nullptr;
}

CBaseControlState* CSarnixTemplate::GetPotControl(int id)
{
    return IsSarnixPotID(id) ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

CBaseControlState* CSarnixTemplate::GetButtonControl(int id)
{
    return IsSarnixButtonID(id) ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

bool CSarnixTemplate::ParseSysEx(const CSysExStream& data, int* pos)
{
    // The dump runs from the read position to the end of the data.
    if (!data.HasBytesAt(*pos, kDumpLength) || data.GetLength() - *pos != kDumpLength)
        return false;
    // Tested before anything is taken, so that a refused dump changes
    // nothing.
    CSarnixSysExHeader header;
    int p = *pos;
    if (!header.FromSysEx(data, &p) || header.GetByte(5) != CSysExHeader::kModelSarnix)
        return false;
    Header = header;

    Locals.FromSysEx(data, &p);
    const unsigned char* b = data.data();
    Byte109 = b[p++];
    ZonesEnabledFlag = (b[p] & 0x01) != 0;
    Byte110Bit2 = (b[p] & 0x04) != 0;
    ++p;
    for (CSarnixKeyboardZone& zone : Zones)
        zone.FromSysEx(data, &p);
    Locals.PadXType = b[p++];
    Locals.PadYType = b[p++];
    Byte153 = b[p++];
    Byte154 = b[p++];
    for (int i = 0; i < kDrumPadCount; ++i, p += 2)
        Controls[static_cast<std::size_t>(kFirstDrumPadID + i)].SetDrumAutoOffTime(Join7Bit(b[p], b[p + 1]));
    for (int i = 0; i < kDrumPadCount; ++i)
        Controls[static_cast<std::size_t>(kFirstDrumPadID + i)].SetDrumOffSync(b[p++]);
    for (uint8_t& byte : Bytes179)
        byte = b[p++];
    p += kGapLength;
    // Each record is read into a reset state, so that the template holds
    // what the dump holds whatever it held before.
    for (int id : RecordOrder())
    {
        CBaseControlState& state = Controls[static_cast<std::size_t>(id)];
        const int drumTime = state.GetDrumAutoOffTime();
        const int drumSync = state.GetDrumOffSync();
        state.Reset();
        state.SetDrumAutoOffTime(drumTime);
        state.SetDrumOffSync(drumSync);
        SarnixControlFromSysEx(state, data, &p);
    }
    Byte4109 = b[p++];
    Byte4110 = b[p++];
    *pos = p + 1;
    return true;
}

CSysExStream CSarnixTemplate::BuildSysEx() const
{
    CSysExStream out;
    out.AppendStream(Header.ToSysEx());
    out.AppendStream(Locals.ToSysEx());
    out.Append(static_cast<unsigned char>(Byte109));
    out.Append(static_cast<unsigned char>((ZonesEnabledFlag ? 0x01 : 0) | (Byte110Bit2 ? 0x04 : 0)));
    for (const CSarnixKeyboardZone& zone : Zones)
        out.AppendStream(zone.ToSysEx());
    out.Append(static_cast<unsigned char>(Locals.PadXType));
    out.Append(static_cast<unsigned char>(Locals.PadYType));
    out.Append(Byte153);
    out.Append(Byte154);
    for (int i = 0; i < kDrumPadCount; ++i)
    {
        uint8_t hi, lo;
        Split7Bit(static_cast<unsigned>(Controls[static_cast<std::size_t>(kFirstDrumPadID + i)].GetDrumAutoOffTime()),
                  hi, lo);
        out.Append(hi);
        out.Append(lo);
    }
    for (int i = 0; i < kDrumPadCount; ++i)
        out.Append(static_cast<unsigned char>(Controls[static_cast<std::size_t>(kFirstDrumPadID + i)].GetDrumOffSync()));
    for (uint8_t byte : Bytes179)
        out.Append(byte);
    out.AppendZeros(kGapLength);
    for (int id : RecordOrder())
        SarnixControlToSysEx(Controls[static_cast<std::size_t>(id)], out);
    out.Append(static_cast<unsigned char>(Byte4109));
    out.Append(static_cast<unsigned char>(Byte4110));
    out.Append(CSysExStream::kEnd);
    return out;
}
