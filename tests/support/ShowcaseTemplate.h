#pragma once

#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/KeyboardZone.h"

// A Tessel template with something on every kind of control and its four
// keyboard zones switched on: what the panel pictures and the drawing
// benchmark show.
namespace ShowcaseTemplate
{
inline void Configure(CBaseControlState& state, eMIDIControlType type, const wxString& name, int number, int channel)
{
    state.SetControlType(type, false);
    state.SetName(name);
    state.MIDIControllerLSBNum = static_cast<uint8_t>(number);
    state.MIDIChannelOrMMCDeviceNum = channel;
}

inline void Fill(CEditorTemplate& t)
{
    const char* const potNames[] = {"Cutoff", "Reso", "Attack", "Decay", "Sustain", "Release", "LFO Rate", "Volume"};
    for (int i = 0; i < 8; ++i)
    {
        Configure(*t.GetControl(i), kControlTypeCC, potNames[i], 70 + i, 1);
        Configure(*t.GetControl(8 + i), kControlTypeNRPN, wxString::Format("Enc %d", i + 1), i, 2);
        Configure(*t.GetControl(16 + i), kControlTypeCC, wxString::Format("Fader %d", i + 1), 7, i + 1);
        Configure(*t.GetControl(70 + i), kControlTypeDrumNote, wxString::Format("Drum %d", i + 1), 36 + i, 10);
    }
    for (int id = 24; id < 56; ++id)
        Configure(*t.GetControl(id), id % 2 ? kControlTypeNoteOnOff : kControlTypeProgramChange,
                  wxString::Format("Btn %d", id), 48 + id % 12, 3);
    const eMMCControl transport[] = {kMMCRewind, kMMCForward, kMMCStop, kMMCPlay, kMMCRecord, kMMCDeferredPlay};
    for (int i = 0; i < 6; ++i)
    {
        Configure(*t.GetControl(56 + i), kControlTypeMMC, "", 0, 127);
        t.GetControl(56 + i)->SetMMCControlType(transport[i]);
    }
    Configure(*t.GetControl(62), kControlTypeCC, "Sustain", 64, 1);
    Configure(*t.GetControl(63), kControlTypeCC, "Express", 11, 1);
    for (int id = 66; id < 70; ++id)
        Configure(*t.GetControl(id), kControlTypeCC, wxString::Format("Axis %d", id - 65), id, 1);
    t.EnableZones(true);
    const int ranges[4][2] = {{0, 47}, {48, 71}, {72, 127}, {36, 60}};
    for (int i = 0; i < 4; ++i)
    {
        CKeyboardZone& zone = *t.GetKeyboardZone(i);
        zone.LowNote = ranges[i][0];
        zone.HighNote = ranges[i][1];
        zone.EnableUSBPort = true;
        zone.EnableMIDIPort1 = i % 2 == 0;
    }
}
}
