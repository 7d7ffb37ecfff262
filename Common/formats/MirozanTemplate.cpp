#include "Common/formats/MirozanTemplate.h"

#include "Common/formats/MirozanControlRecord.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/SysExStream.h"

#include <wx/defs.h>

namespace
{
constexpr IDRun kPotRuns[] = {{0, 21}, {44, 49}};
constexpr IDRun kRecordRuns[] = {{0, 46}, {48, 48}, {47, 47}, {49, 53}};
constexpr CModelIDTable kIDs{.DumpLength = 1808, .MaxControlID = 50, .PotRuns = kPotRuns, .RecordRuns = kRecordRuns};
static_assert(kIDs.StateCount() == 54);

// The zero bytes between the settings and the control records.
constexpr int kGapLength = 135;
// The highest type of Synth By Control the device knows.
constexpr unsigned kMaxSynthByControl = 4;
} // namespace

CMirozanTemplate::CMirozanTemplate() : CModelTemplate(kIDs)
{
}

void CMirozanTemplate::Validate()
{
    CEditorTemplate::Validate();
    bool corrected = false;
    for (int id = 0; id <= kIDs.MaxControlID; ++id)
    {
        CBaseControlState& state = State(id);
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

void CMirozanTemplate::ReadBody(const CSysExStream& data, int* pos)
{
    *pos += kGapLength;
    ForEachRecord([&](CBaseControlState& state, bool potKind) { MirozanControlFromSysEx(state, potKind, data, pos); });
    Trailer.Read(data, pos);
}

void CMirozanTemplate::WriteBody(CSysExStream& out) const
{
    out.AppendZeros(kGapLength);
    ForEachRecord([&](const CBaseControlState& state, bool potKind) { MirozanControlToSysEx(state, potKind, out); });
    Trailer.Write(out);
}
