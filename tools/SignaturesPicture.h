#pragma once

#include <wx/image.h>

// The about box's picture: the emblem above the editor's name, on the
// box's white.
class CSignaturesPicture
{
public:
    static constexpr int kWidth = 190;
    static constexpr int kHeight = 170;

    static wxImage Make();
};
