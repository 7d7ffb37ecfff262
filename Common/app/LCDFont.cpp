#include "Common/app/LCDFont.h"

#include "Common/app/LoadImageQuietly.h"

#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{
// The glyph shapes live in the bitmap's mask; the bitmap itself is filled
// with the colour the glyphs are drawn in.
struct FontState
{
    std::unique_ptr<wxBitmap> Glyphs;
    std::unique_ptr<wxMemoryDC> Context;
    wxSize Cell{0, 0};
};

FontState s_font;

void FillGlyphs(const wxColour& colour)
{
    s_font.Context->SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    s_font.Context->Clear();
}
}

bool CLCDFont::Load(const wxString& path)
{
    // Start-up stops without a message when the font is missing.
    wxImage image = LoadImageQuietly(path);
    if (!image.IsOk())
        return false;
    const int side = image.GetWidth();
    if (side != image.GetHeight() || side == 0 || side % kGridSize != 0)
        return false;
    image.SetMaskColour(255, 255, 255);
    image.SetMask(true);

    Free();
    s_font.Cell = wxSize(side / kGridSize, side / kGridSize);
    s_font.Glyphs = std::make_unique<wxBitmap>(image);
    s_font.Context = std::make_unique<wxMemoryDC>(*s_font.Glyphs);
    FillGlyphs(*wxBLACK);
    return true;
}

void CLCDFont::Free()
{
    if (s_font.Context)
        s_font.Context->SelectObject(wxNullBitmap);
    s_font.Context.reset();
    s_font.Glyphs.reset();
    s_font.Cell = wxSize(0, 0);
}

wxPoint CLCDFont::GetCell(wxUniChar character)
{
    const wxUint32 code = character.GetValue();
    if (code < 0x20 || code > 127)
        return wxPoint(-1, -1);
    for (int row = 0; row < kGridSize; ++row)
        for (int column = 0; column < kGridSize; ++column)
            if (static_cast<unsigned char>(kGrid[row][column]) == code)
                return wxPoint(column, row);
    return wxPoint(-1, -1);
}

wxSize CLCDFont::GetCellSize()
{
    return s_font.Cell;
}

bool CLCDFont::DrawChar(wxDC& dc, wxUniChar character, const wxPoint& point)
{
    const wxPoint cell = GetCell(character);
    if (cell.x < 0 || cell.y < 0 || !s_font.Context)
        return false;
    return dc.Blit(point, s_font.Cell, s_font.Context.get(),
                   wxPoint(cell.x * s_font.Cell.x, cell.y * s_font.Cell.y), wxCOPY, true);
}

void CLCDFont::DrawString(wxDC& dc, const wxString& text, const wxPoint& point, int spacing,
                          const wxColour& colour)
{
    if (!s_font.Context)
        return;
    const bool recolour = colour != *wxBLACK;
    if (recolour)
        FillGlyphs(colour);
    int i = 0;
    for (wxUniChar character : text)
    {
        DrawChar(dc, character, wxPoint(point.x + (spacing + s_font.Cell.x) * i, point.y));
        ++i;
    }
    if (recolour)
        FillGlyphs(*wxBLACK);
}
