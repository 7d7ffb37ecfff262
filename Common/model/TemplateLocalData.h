#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// The spring mode of one axis of the X/Y pad.
enum eSpringMode : int
{
    kSpringNone = 0,
    kSpringLow = 1,    // left (X) or down (Y)
    kSpringCentre = 2,
    kSpringHigh = 3,   // right (X) or up (Y)
};

// The text of a spring mode for the X axis (horizontal) or the Y axis;
// "!!!!" for a mode without a name.
wxString GetSpringModeName(int mode, bool horizontal);

// The template-wide settings. Device formats derive from it to read and
// write their own bytes and extend SetDefaults with them.
class CTemplateLocalData
{
public:
    static constexpr std::size_t kNameSize = 36;    // 35 characters and a NUL
    static constexpr std::size_t kMfrNameSize = 14; // 13 characters and a NUL

    CTemplateLocalData();
    virtual ~CTemplateLocalData() = default;
    CTemplateLocalData(const CTemplateLocalData&) = default;
    CTemplateLocalData& operator=(const CTemplateLocalData&) = default;

    // Every field to its default; of the two names only the text and its
    // NUL are written, the rest of each array is left as it was.
    virtual void SetDefaults();

    // The names without trailing blanks.
    wxString GetName() const;
    wxString GetMfrName() const;
    // The names as ASCII, cut to 35 and 13 characters, always terminated.
    void SetName(const wxString& name);
    void SetMfrName(const wxString& name);

    uint8_t SettingsByte1 = 0;
    uint8_t KeyboardMIDIChannel = 0; // 0-based
    uint8_t SettingsByte2 = 0;
    uint8_t SettingsByte3 = 0;
    uint8_t VelocityCurve = 2;       // 0-based
    uint8_t OctaveSetting = 4;       // 4 is the middle
    uint8_t SettingsByte4 = 0;
    uint8_t SettingsByte5 = 0;
    bool EnableMIDIPort1 = true;
    bool EnableMIDIPort2 = true;
    bool EnableUSBPort = true;
    bool AfterTouch = true;
    bool PotPickup = false;
    bool AutoSnapshot = false;
    bool SynthTemplate = false;
    uint8_t OverrideMIDIChannel = 0; // 0 = none
    int PadXType = kSpringNone;      // eSpringMode
    int PadYType = kSpringNone;      // eSpringMode
    char Name[kNameSize] = {};
    char MfrName[kMfrNameSize] = {};
    uint8_t NumberOfGroupPages = 1;
    uint8_t GroupPageNumber = 1;
    // A standard template of the maker's mapping software: opening it asks
    // before editing.
    bool DeviceFlag = false;
    int SynthByControl = 0;
    bool SynthByMIDI = false;
    bool Hybrid = false;
    int Transpose = 0;
};
