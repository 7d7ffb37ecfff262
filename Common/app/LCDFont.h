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
    static constexpr int kGridSize = 8;  // cells per row and per column
    // The character each cell holds, row by row; '\0' marks a cell without
    // one. The picture generator draws each glyph into its cell by this.
    static constexpr char kGrid[kGridSize][kGridSize + 1] = {
        "ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "YZ012345", "6789#b-+", ":.!/()\"?", "=<>;$%&'", "*@,\0\0\0\0 ",
    };

    // Fails (and stores nothing) unless the image is square with a side
    // that is a multiple of kGridSize.
    static bool Load(const wxString& path);
    static void Free();

    // The glyph's column and row, or (-1, -1) for a character without one.
    static wxPoint GetCell(wxUniChar character);
    static wxSize GetCellSize();

    static bool DrawChar(wxDC& dc, wxUniChar character, const wxPoint& point);
    static void DrawString(wxDC& dc, const wxString& text, const wxPoint& point, int spacing,
                           const wxColour& colour = *wxBLACK);
};
