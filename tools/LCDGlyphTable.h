#pragma once

#include "Common/app/LCDFont.h"

#include <array>
#include <string_view>

// The LCD font's glyphs: which character each cell of the 8 x 8 grid holds
// and its dot pattern. The "Font" picture is drawn from this table and
// checked against it, so the two can never drift apart; the characters
// must stand where the font reader's grid looks for them.
namespace LCDGlyphTable
{
constexpr int kGridSize = CLCDFont::kGridSize;
// Six-pixel cells drawn seven pixels apart: "ZONE n:" fits in the 50 pixels
// before a zone line's port letters, and an eight-character name in about
// one control's width.
constexpr int kCellSize = 6;     // pixels per cell side
constexpr int kGlyphWidth = 5;   // a 5 x 6 dot matrix ...
constexpr int kGlyphHeight = 6;
constexpr int kGlyphLeft = 0;    // ... in the cell's top-left corner, so that
constexpr int kGlyphTop = 0;     // neighbouring glyphs keep two blank columns

struct SGlyph
{
    char Character;  // '\0' for a cell that holds no character
    std::array<std::string_view, kGlyphHeight> Dots;  // '#' ink, '.' paper
};

// All 64 cells, row by row.
const std::array<SGlyph, kGridSize * kGridSize>& Glyphs();

// Whether pixel (x, y) of the given cell (0..63) is ink.
bool IsInk(int cell, int x, int y);
}
