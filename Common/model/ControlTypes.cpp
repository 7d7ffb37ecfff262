#include "Common/model/ControlTypes.h"

#include <array>

wxString GetControlTypeName(eMIDIControlType type)
{
    static const std::array<const char*, 13> names = {
        "Disabled", "CC",          "NRPN",        "RPN",            "SysEx",      "MMC",        "Note On/Off",
        "Note On/Off", "Bank Select", "Program Change", "Pitch Bend", "Drum Note", "Aftertouch",
    };
    const int t = type;
    if (t < 0 || t >= static_cast<int>(names.size()))
        return "Unknown!";
    return names[t];
}

wxString GetMMCCommandName(eMMCControl command)
{
    static const std::array<const char*, 13> names = {
        "Stop",        "Play",         "Def. Play", "Forward", "Rewind", "Record",    "Record Exit",
        "Record Pause", "Pause",       "Eject",     "Chase",   "Err. Reset", "MMC Reset",
    };
    const int c = command;
    if (c < 1 || c > static_cast<int>(names.size()))
        return "Unknown!";
    return names[c - 1];
}

wxString GetNoteName(int note)
{
    static const std::array<const char*, 12> letters = {
        "C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B",
    };
    // The letter index stays inside the table for a negative note too.
    const int letter = ((note % 12) + 12) % 12;
    return wxString::Format("%s%d", letters[letter], note / 12 - 2);
}
