#pragma once

#include <wx/string.h>

// The seven texts that describe one control; its tool tip is made from them.
struct CControlDescription
{
    wxString Name;
    wxString Channel;
    wxString Type;
    wxString Detail1;
    wxString Detail2;
    wxString High;
    wxString Low;
};

// The tool tip: the name ("Unnamed" when empty), a line of 25 dashes, the
// type, then each further text that is not empty, one per line.
wxString FormatControlDescription(const CControlDescription& description);
