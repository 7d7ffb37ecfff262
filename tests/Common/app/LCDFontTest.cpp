#include "Common/app/LCDFont.h"

#include "tests/support/BlankPicture.h"
#include "tests/support/DrawOnPaper.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/ResourceFile.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace
{
const wxColour kPaper(255, 255, 255);

// Each test starts and ends with the shipped font loaded, as the running
// editor has it.
class LCDFontTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CLCDFont::Load(FontPath())); }
    void TearDown() override { CLCDFont::Load(FontPath()); }

    static wxString FontPath() { return wxString::FromUTF8(ResourcePath("Font.png")); }

    // Every pixel of the cell at `at` is the ink colour exactly where the
    // font picture's glyph is dark, and paper elsewhere.
    static void ExpectGlyph(const wxImage& drawn, const wxPoint& at, wxUniChar character, const wxColour& ink)
    {
        const wxImage font = LoadResourcePicture("Font");
        const wxPoint cell = CLCDFont::GetCell(character);
        ASSERT_GE(cell.x, 0);
        const int side = CLCDFont::GetCellSize().x;
        for (int y = 0; y < side; ++y)
        {
            for (int x = 0; x < side; ++x)
            {
                const bool dark = font.GetRed(cell.x * side + x, cell.y * side + y) < 128;
                const wxColour expected = dark ? ink : kPaper;
                const wxColour got(drawn.GetRed(at.x + x, at.y + y), drawn.GetGreen(at.x + x, at.y + y),
                                   drawn.GetBlue(at.x + x, at.y + y));
                ASSERT_EQ(got, expected) << "character " << static_cast<char>(character.GetValue()) << " at "
                                         << x << "," << y;
            }
        }
    }

    static void ExpectPaper(const wxImage& drawn, const wxRect& area)
    {
        for (int y = area.y; y < area.GetBottom() + 1; ++y)
            for (int x = area.x; x < area.GetRight() + 1; ++x)
                ASSERT_EQ(drawn.GetRed(x, y) + drawn.GetGreen(x, y) + drawn.GetBlue(x, y), 3 * 255)
                    << x << "," << y;
    }

    CTempFolder m_folder;
};

TEST_F(LCDFontTest, LoadsOnlySquarePicturesWithASideThatIsAMultipleOfEight)
{
    struct Case
    {
        int Width, Height;
        bool Loads;
        int Cell; // after the attempt
    };
    // The shipped font has 6-pixel cells.
    const Case cases[] = {
        {48, 48, true, 6},  {64, 64, true, 8},  {128, 128, true, 16}, {64, 72, false, 6},
        {60, 60, false, 6}, {42, 42, false, 6}, {0, 0, false, 6},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(CLCDFont::Load(FontPath()));
        const wxString path = c.Width > 0 ? WriteBlankPicture(m_folder, c.Width, c.Height, "lcd-font-case.png")
                                          : wxString("/nonexistent/Font.png");
        EXPECT_EQ(CLCDFont::Load(path), c.Loads) << c.Width << " x " << c.Height;
        // A refused picture leaves the font as it was.
        EXPECT_EQ(CLCDFont::GetCellSize(), wxSize(c.Cell, c.Cell)) << c.Width << " x " << c.Height;
    }
}

TEST_F(LCDFontTest, CellsFollowTheGlyphGrid)
{
    struct Case
    {
        wxUniChar Character;
        wxPoint Cell;
    };
    const Case cases[] = {
        {'A', {0, 0}},  {'H', {7, 0}},  {'I', {0, 1}},  {'X', {7, 2}},  {'Y', {0, 3}},   {'0', {2, 3}},
        {'5', {7, 3}},  {'6', {0, 4}},  {'#', {4, 4}},  {'b', {5, 4}},  {'-', {6, 4}},   {'+', {7, 4}},
        {':', {0, 5}},  {'.', {1, 5}},  {'"', {6, 5}},  {'?', {7, 5}},  {'=', {0, 6}},   {'\'', {7, 6}},
        {'*', {0, 7}},  {'@', {1, 7}},  {',', {2, 7}},  {' ', {7, 7}},  {'a', {-1, -1}}, {'c', {-1, -1}},
        {'\t', {-1, -1}}, {'\x01', {-1, -1}}, {'~', {-1, -1}}, {wxUniChar(0xE9), {-1, -1}}, {'_', {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLCDFont::GetCell(c.Character), c.Cell) << static_cast<int>(c.Character.GetValue());
}

TEST_F(LCDFontTest, StringsDrawEachGlyphOneCellAndOnePixelApart)
{
    ASSERT_EQ(CLCDFont::GetCellSize(), wxSize(6, 6));
    // A sharp and a lower-case flat, the two note-name signs.
    const wxString text = "C#3 Bb-1";
    const wxImage drawn = DrawOnPaper(wxSize(100, 20), [&](wxDC& dc) {
        CLCDFont::DrawString(dc, text, wxPoint(5, 6), 1, *wxBLACK);
    });
    for (size_t i = 0; i < text.length(); ++i)
        ExpectGlyph(drawn, wxPoint(5 + 7 * static_cast<int>(i), 6), text[i], *wxBLACK);
}

TEST_F(LCDFontTest, CharactersWithoutACellLeaveTheirCellEmpty)
{
    const wxImage lower = DrawOnPaper(wxSize(40, 10), [](wxDC& dc) {
        CLCDFont::DrawString(dc, "c3", wxPoint(0, 0), 1, *wxBLACK);
    });
    ExpectPaper(lower, wxRect(0, 0, 7, 6));
    ExpectGlyph(lower, wxPoint(7, 0), '3', *wxBLACK);

    bool drawnAnything = true;
    const wxImage lone = DrawOnPaper(wxSize(10, 10), [&](wxDC& dc) {
        drawnAnything = CLCDFont::DrawChar(dc, 'a', wxPoint(0, 0));
    });
    EXPECT_FALSE(drawnAnything);
    ExpectPaper(lone, wxRect(0, 0, 10, 10));
}

TEST_F(LCDFontTest, ColouredTextLeavesTheNextTextBlack)
{
    const wxColour red(255, 0, 0);
    const wxImage drawn = DrawOnPaper(wxSize(60, 20), [&](wxDC& dc) {
        CLCDFont::DrawString(dc, "ON", wxPoint(0, 0), 1, red);
        CLCDFont::DrawString(dc, "OFF", wxPoint(0, 10), 1, *wxBLACK);
        // Without a colour the default black is used.
        CLCDFont::DrawString(dc, "8", wxPoint(40, 10), 1);
    });
    ExpectGlyph(drawn, wxPoint(0, 0), 'O', red);
    ExpectGlyph(drawn, wxPoint(7, 0), 'N', red);
    ExpectGlyph(drawn, wxPoint(0, 10), 'O', *wxBLACK);
    ExpectGlyph(drawn, wxPoint(14, 10), 'F', *wxBLACK);
    ExpectGlyph(drawn, wxPoint(40, 10), '8', *wxBLACK);
}
}
