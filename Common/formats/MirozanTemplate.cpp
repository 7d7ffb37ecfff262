#include "Common/formats/MirozanTemplate.h"

#include "Common/formats/MirozanControlRecord.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExStream.h"

#include <wx/defs.h>

namespace
{
// The zero bytes between the settings and the control records.
constexpr int kGapLength = 135;
// The highest type of Synth By Control the device knows.
constexpr unsigned kMaxSynthByControl = 4;

std::array<int, CMirozanTemplate::kStateCount> MakeRecordOrder()
{
    std::array<int, CMirozanTemplate::kStateCount> order{};
    std::size_t k = 0;
    for (int id = 0; id <= 43; ++id)
        order[k++] = id;
    for (int id : {44, 45, 46, 48, 47, 49, 50, 51, 52, 53})
        order[k++] = id;
    return order;
}

// The spare records are button-kind.
bool IsPotKindRecord(int index)
{
    return index <= CMirozanTemplate::kMaxControlID && CMirozanTemplate::IsPotKindID(index);
}
} // namespace

bool CMirozanTemplate::IsPotKindID(int id)
{
    return (id >= 0 && id <= 21) || (id >= 44 && id <= 49);
}

const std::array<int, CMirozanTemplate::kStateCount>& CMirozanTemplate::RecordOrder()
{
    static const std::array<int, kStateCount> order = MakeRecordOrder();
    return order;
}

CMirozanTemplate::CMirozanTemplate()
{
    CMirozanTemplate::SetDefaults();
}

wxString CMirozanTemplate::GetName() const
{
    return Locals.GetName();
}

void CMirozanTemplate::SetName(const wxString& name)
{
    Locals.SetName(name);
}

void CMirozanTemplate::SetDefaults()
{
    Header = CMirozanSysExHeader();
    Locals.SetDefaults();
    for (CBaseControlState& state : Controls)
        state.Reset();
    TrailingByte1 = kTrailingByte1;
    TrailingByte2 = kTrailingByte2;
    m_path.clear();
}

void CMirozanTemplate::Validate()
{
    CEditorTemplate::Validate();
    bool corrected = false;
    for (int id = 0; id <= kMaxControlID; ++id)
    {
        CBaseControlState& state = Controls[static_cast<std::size_t>(id)];
        // The device has no second MIDI port and sends one setting byte.
        if (state.GetSend2SettingBytes() || state.GetEnableMIDIPort2())
        {
            state.SetSend2SettingBytes(false);
            state.SetEnableMIDIPort2(false);
            corrected = true;
        }
        if (state.GetDisplayFormat() == kDisplayFormatOnOff)
        {
            state.SetDisplayFormat(kDisplayFormat0To127);
            corrected = true;
        }
    }
    if (static_cast<unsigned>(Locals.SynthByControl) > kMaxSynthByControl)
    {
        Locals.SynthByControl = 0;
        corrected = true;
    }
    uint8_t& deviceValue = Locals.DeviceValues[kRepairedDeviceValue];
    if (deviceValue != 0)
    {
        deviceValue = 0;
        corrected = true;
    }
    if (corrected)
    {
        GetEditorHost().ShowMessage("Some controls in this template contain incorrect data.  They will be changed "
                                    "to the correct values - please save this template again.",
                                    wxOK);
        SetSaved(false);
    }
}

CBaseControlState* CMirozanTemplate::GetControl(int id)
{
    return IsPotKindID(id) ? GetPotControl(id) : GetButtonControl(id);
}

CBaseControlState* CMirozanTemplate::GetPotControl(int id)
{
    return IsPotKindID(id) ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

CBaseControlState* CMirozanTemplate::GetButtonControl(int id)
{
    const bool button = (id >= 22 && id <= 43) || id == kMaxControlID;
    return button ? &Controls[static_cast<std::size_t>(id)] : nullptr;
}

bool CMirozanTemplate::ParseSysEx(const CSysExStream& data, int* pos)
{
    // The dump runs from the read position to the end of the data.
    if (!data.HasBytesAt(*pos, kDumpLength) || data.GetLength() - *pos != kDumpLength)
        return false;
    // Tested before anything is taken, so that a refused dump changes
    // nothing.
    CMirozanSysExHeader header;
    int p = *pos;
    if (!header.FromSysEx(data, &p))
        return false;
    Header = header;

    Locals.FromSysEx(data, &p);
    p += kGapLength;
    for (int index : RecordOrder())
        MirozanControlFromSysEx(Controls[static_cast<std::size_t>(index)], IsPotKindRecord(index), data, &p);
    const unsigned char* b = data.data();
    TrailingByte1 = b[p++];
    TrailingByte2 = b[p++];
    *pos = p + 1;
    return true;
}

CSysExStream CMirozanTemplate::BuildSysEx() const
{
    CSysExStream out;
    out.AppendStream(Header.ToSysEx());
    out.AppendStream(Locals.ToSysEx());
    out.AppendZeros(kGapLength);
    for (int index : RecordOrder())
        MirozanControlToSysEx(Controls[static_cast<std::size_t>(index)], IsPotKindRecord(index), out);
    out.Append(TrailingByte1);
    out.Append(TrailingByte2);
    out.Append(CSysExStream::kEnd);
    return out;
}
