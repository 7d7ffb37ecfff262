#pragma once

#include <wx/image.h>

// The "Background" picture: the whole controller as the panel shows it,
// every control at the rectangle where the panel frames it, on a light
// plate wherever the panel writes its black texts, with room below for
// the keyboard strip.
class CBackgroundPicture
{
public:
    static constexpr int kWidth = 912;
    static constexpr int kHeight = 520;

    static wxImage Make();
};
