#pragma once

#include "tests/support/TempFolder.h"

#include <wx/image.h>
#include <wx/string.h>

#include <string>

// A white picture of this size saved in the folder. White is the LCD font's
// mask colour, so as a font it loads with cells that draw nothing: enough
// for what depends on the cell size alone.
inline wxString WriteBlankPicture(const CTempFolder& folder, int width, int height, const std::string& name)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    const std::string path = folder.Path(name).string();
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return wxString::FromUTF8(path);
}
