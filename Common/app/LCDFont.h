#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

// The bitmap font of every text on the device panel: an 8 x 8 grid of
// glyph cells read from the "Font" image. Program-wide; loaded once at
// start-up and freed at exit.
class CLCDFont
{
public:
    // Fails (and stores nothing) unless the image is square with a side
    // that is a multiple of 8.
    static bool Load(const wxString& path);
    static void Free();
    static bool IsLoaded();

    // The glyph's column and row, or (-1, -1) for a character without one.
    static wxPoint GetCell(wxUniChar character);
    static wxSize GetCellSize();

    static bool DrawChar(wxDC& dc, wxUniChar character, const wxPoint& point);
    static void DrawString(wxDC& dc, const wxString& text, const wxPoint& point, int spacing,
                           const wxColour& colour = *wxBLACK);
};
