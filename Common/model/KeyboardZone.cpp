#include "Common/model/KeyboardZone.h"

#include "Common/model/IEditorHost.h"

void CKeyboardZone::Reset(bool enabled)
{
    Transpose = 64;
    VelocityOffset = 2;
    ChannelGroup = 0;
    Channel = 0;
    PortGroup = 0;
    EnableMIDIPort1 = enabled;
    EnableMIDIPort2 = enabled && GetEditorHost().HasMIDIPort2();
    EnableUSBPort = enabled;
    EnableUSBPort2 = false;
    EnableUSBPort3 = false;
    AfterTouch = true;
    PitchBend = true;
    ModWheel = true;
    LowNote = 0;
    HighNote = 127;
}

bool CKeyboardZone::SetLowNote(int note)
{
    if (note < 0 || note > HighNote)
        return false;
    LowNote = note;
    return true;
}

bool CKeyboardZone::SetHighNote(int note)
{
    if (note < LowNote || note > 127)
        return false;
    HighNote = note;
    return true;
}

bool CKeyboardZone::IsActive() const
{
    const IEditorHost& host = GetEditorHost();
    return EnableMIDIPort1 || (EnableMIDIPort2 && host.HasMIDIPort2()) || EnableUSBPort ||
           (EnableUSBPort2 && host.HasUSBPort2());
}

bool CKeyboardZone::operator==(const CKeyboardZone& o) const
{
    return Transpose == o.Transpose && VelocityOffset == o.VelocityOffset && ChannelGroup == o.ChannelGroup &&
           Channel == o.Channel && PortGroup == o.PortGroup && EnableMIDIPort1 == o.EnableMIDIPort1 &&
           EnableMIDIPort2 == o.EnableMIDIPort2 && EnableUSBPort == o.EnableUSBPort &&
           EnableUSBPort2 == o.EnableUSBPort2 && EnableUSBPort3 == o.EnableUSBPort3 &&
           AfterTouch == o.AfterTouch && PitchBend == o.PitchBend && ModWheel == o.ModWheel &&
           LowNote == o.LowNote && HighNote == o.HighNote;
}
