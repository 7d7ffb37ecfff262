#pragma once

#include <wx/string.h>

#include <vector>

// One examined plug-in: where it lives, what it calls itself and the
// parameters it names, in the plug-in's own order.
class CPluginData
{
public:
    // A named parameter. A default-made one stands for "no parameter".
    struct Param
    {
        Param() = default;
        Param(const wxString& longName, const wxString& shortName, int index)
            : LongName(longName), ShortName(shortName), Index(index)
        {
        }

        wxString LongName;  // as the plug-in gives it
        wxString ShortName; // shortened to the device's display width
        int Index = -1;     // the plug-in's parameter index; -1 = none

        bool operator==(const Param&) const = default;
    };

    wxString FileName;   // the bundle's file name without its extension
    wxString Folder;     // the bundle's folder
    wxString EffectName; // the file name when the plug-in gives none
    wxString Vendor;
    std::vector<Param> Params;
};
