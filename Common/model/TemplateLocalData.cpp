#include "Common/model/TemplateLocalData.h"

#include "Common/model/AsciiText.h"

#include <cstring>

wxString GetSpringModeName(int mode, bool horizontal)
{
    switch (mode)
    {
    case kSpringNone:
        return "No Spring / Hold";
    case kSpringLow:
        return horizontal ? "Spring Left" : "Spring Down";
    case kSpringCentre:
        return "Spring Centre";
    case kSpringHigh:
        return horizontal ? "Spring Right" : "Spring Up";
    default:
        return "!!!!";
    }
}

CTemplateLocalData::CTemplateLocalData()
{
    // Not the virtual call: a derived format's defaults are its own to set.
    CTemplateLocalData::SetDefaults();
}

void CTemplateLocalData::SetDefaults()
{
    SettingsByte1 = 0;
    KeyboardMIDIChannel = 0;
    SettingsByte2 = 0;
    SettingsByte3 = 0;
    VelocityCurve = 2;
    OctaveSetting = 4;
    SettingsByte4 = 0;
    SettingsByte5 = 0;
    EnableMIDIPort1 = true;
    EnableMIDIPort2 = true;
    EnableUSBPort = true;
    AfterTouch = true;
    PotPickup = false;
    AutoSnapshot = false;
    SynthTemplate = false;
    OverrideMIDIChannel = 0;
    PadXType = kSpringNone;
    PadYType = kSpringNone;
    std::memcpy(Name, "Untitled", sizeof("Untitled"));
    std::memcpy(MfrName, "Unknown", sizeof("Unknown"));
    NumberOfGroupPages = 1;
    GroupPageNumber = 1;
    DeviceFlag = false;
    SynthByControl = 0;
    SynthByMIDI = false;
    Hybrid = false;
    Transpose = 0;
}

wxString CTemplateLocalData::GetName() const
{
    return WithoutTrailingBlanks(FromAscii(Name, kNameSize));
}

wxString CTemplateLocalData::GetMfrName() const
{
    return WithoutTrailingBlanks(FromAscii(MfrName, kMfrNameSize));
}

void CTemplateLocalData::SetName(const wxString& name)
{
    CopyToAsciiField(name, Name, kNameSize);
}

void CTemplateLocalData::SetMfrName(const wxString& name)
{
    CopyToAsciiField(name, MfrName, kMfrNameSize);
}
