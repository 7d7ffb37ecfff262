#include "tools/FontPicture.h"

#include "tools/LCDGlyphTable.h"

wxImage CFontPicture::Make()
{
    using namespace LCDGlyphTable;
    constexpr int side = kGridSize * kCellSize;
    wxImage image(side, side);
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const int cell = (y / kCellSize) * kGridSize + x / kCellSize;
            const unsigned char level = IsInk(cell, x % kCellSize, y % kCellSize) ? 0 : 255;
            image.SetRGB(x, y, level, level, level);
        }
    }
    return image;
}
