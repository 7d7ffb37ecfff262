#include "tests/tools/ResourceFile.h"
#include "tools/LCDGlyphTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using namespace LCDGlyphTable;

class FontPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_font = LoadResourcePicture("Font");
        ASSERT_TRUE(m_font.IsOk());
    }

    wxImage m_font;
};

TEST_F(FontPicture, IsASquareOfEightByEightSixPixelCells)
{
    EXPECT_EQ(m_font.GetWidth(), 48);
    EXPECT_EQ(m_font.GetHeight(), 48);
    EXPECT_EQ(m_font.GetWidth(), kGridSize * kCellSize);
}

TEST_F(FontPicture, HoldsOnlyPureBlackAndTheWhiteOfTheMask)
{
    // Any grey would be neither mask nor glyph and would show as a smudge.
    EXPECT_FALSE(m_font.HasAlpha());
    for (int y = 0; y < m_font.GetHeight(); ++y)
    {
        for (int x = 0; x < m_font.GetWidth(); ++x)
        {
            const int r = m_font.GetRed(x, y), g = m_font.GetGreen(x, y), b = m_font.GetBlue(x, y);
            ASSERT_TRUE((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))
                << "pixel (" << x << ", " << y << ") is " << r << "," << g << "," << b;
        }
    }
}

TEST_F(FontPicture, EveryCellMatchesTheGlyphTable)
{
    for (int cell = 0; cell < kGridSize * kGridSize; ++cell)
    {
        const int left = (cell % kGridSize) * kCellSize, top = (cell / kGridSize) * kCellSize;
        for (int y = 0; y < kCellSize; ++y)
        {
            for (int x = 0; x < kCellSize; ++x)
            {
                const bool ink = m_font.GetRed(left + x, top + y) == 0;
                ASSERT_EQ(ink, IsInk(cell, x, y))
                    << "cell " << cell << " ('" << Glyphs()[cell].Character << "') pixel (" << x
                    << ", " << y << ")";
            }
        }
    }
}

TEST(LCDGlyphTable, PutsEachCharacterInItsGridCell)
{
    // The grid the font reader looks characters up in, row by row; '\0'
    // marks the four cells without a character.
    const std::string grid("ABCDEFGH"
                           "IJKLMNOP"
                           "QRSTUVWX"
                           "YZ012345"
                           "6789#b-+"
                           ":.!/()\"?"
                           "=<>;$%&'"
                           "*@,\0\0\0\0 ",
                           64);
    for (int cell = 0; cell < 64; ++cell)
        EXPECT_EQ(Glyphs()[cell].Character, grid[cell]) << "cell " << cell;
}

TEST(LCDGlyphTable, GivesEveryVisibleCharacterItsOwnShape)
{
    std::set<std::string> shapes;
    for (const SGlyph& glyph : Glyphs())
    {
        std::string dots;
        for (std::string_view row : glyph.Dots)
        {
            ASSERT_EQ(row.size(), size_t(kGlyphWidth)) << "'" << glyph.Character << "'";
            ASSERT_EQ(row.find_first_not_of("#."), std::string_view::npos) << "'" << glyph.Character << "'";
            dots += row;
        }
        const bool blank = dots.find('#') == std::string::npos;
        const bool shouldBeBlank = glyph.Character == '\0' || glyph.Character == ' ';
        EXPECT_EQ(blank, shouldBeBlank) << "'" << glyph.Character << "'";
        if (!blank)
        {
            EXPECT_TRUE(shapes.insert(dots).second) << "'" << glyph.Character << "' repeats a shape";
        }
    }
}
}
