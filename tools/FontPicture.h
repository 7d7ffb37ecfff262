#pragma once

#include <wx/image.h>

// The "Font" picture: the LCD glyphs in black on white, the white being the
// colour that the font turns into its mask.
class CFontPicture
{
public:
    static wxImage Make();
};
