#pragma once

// One keyboard zone: a note range with its own transpose, velocity,
// channel, ports and controller switches. Device formats derive from it to
// read and write their zone bytes.
class CKeyboardZone
{
public:
    // A new zone sends nowhere until its ports are switched on.
    CKeyboardZone() { CKeyboardZone::Reset(false); }
    virtual ~CKeyboardZone() = default;
    CKeyboardZone(const CKeyboardZone&) = default;
    CKeyboardZone& operator=(const CKeyboardZone&) = default;

    // The whole keyboard; ports 1 (and MIDI port 2 on a device that has
    // it) on when enabled.
    virtual void Reset(bool enabled);

    // Each accepts (and stores) only a value that keeps
    // 0 <= LowNote <= HighNote <= 127.
    bool SetLowNote(int note);
    bool SetHighNote(int note);

    // The zone sends somewhere: on a port the device has. USB port 3 does
    // not count.
    bool IsActive() const;

    bool operator==(const CKeyboardZone& other) const;
    bool operator!=(const CKeyboardZone& other) const { return !(*this == other); }

    int Transpose = 64;      // semitones + 64
    int VelocityOffset = 2;  // 0-based
    int ChannelGroup = 0;    // eMIDIGroup
    int Channel = 0;         // 0-based
    int PortGroup = 0;       // eMIDIGroup
    bool EnableMIDIPort1 = false;
    bool EnableMIDIPort2 = false;
    bool EnableUSBPort = false;
    bool EnableUSBPort2 = false;
    bool EnableUSBPort3 = false;
    bool AfterTouch = true;
    bool PitchBend = true;
    bool ModWheel = true;
    int LowNote = 0;
    int HighNote = 127;
};
