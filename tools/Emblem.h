#pragma once

#include <wx/graphics.h>

// The editor's emblem: a hexagon tiled by three rhombi, seen as a cube.
class CEmblem
{
public:
    static void Draw(wxGraphicsContext& context, double centreX, double centreY, double radius);
};
