#include "Common/app/SelectionFrame.h"

#include "tests/support/DrawOnPaper.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Draws one frame at (2, 2), 10 x 8, on white; the picture.
wxImage Framed(bool selected, const wxColour& colour, int thickness)
{
    return DrawOnPaper(wxSize(16, 16), [&](wxDC& dc) {
        DrawSelectionFrame(dc, wxRect(2, 2, 10, 8), selected, colour, thickness);
    });
}

// The colour of a pixel by name; the toolkit may soften a line's edge.
std::string Pixel(const wxImage& image, int x, int y)
{
    const int r = image.GetRed(x, y);
    const int g = image.GetGreen(x, y);
    const int b = image.GetBlue(x, y);
    if (r > 0xE0 && g > 0xE0 && b > 0xE0)
        return "white";
    if (r > 0xC0 && g < 0x40 && b < 0x40)
        return "red";
    if (b > 0xC0 && r < 0x40 && g < 0x40)
        return "blue";
    return "other";
}

struct FrameCase
{
    const char* Title;
    bool Selected;
    int Thickness;
    const char* Outer;
    const char* Inner; // one pixel inside the outer frame
};

class SelectionFrameTest : public testing::TestWithParam<FrameCase>
{
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.Title;
}

TEST_P(SelectionFrameTest, DrawsOneOrTwoFramesInTheirColour)
{
    const FrameCase& c = GetParam();
    const wxImage image = Framed(c.Selected, wxColour(0, 0, 255), c.Thickness);
    SCOPED_TRACE(c.Title);
    // The outer frame's corners and edges.
    for (const auto& [x, y] : {std::pair{2, 2}, {11, 2}, {2, 9}, {11, 9}, {6, 2}, {6, 9}})
        EXPECT_EQ(Pixel(image, x, y), c.Outer) << x << "," << y;
    for (const auto& [x, y] : {std::pair{3, 3}, {10, 3}, {3, 8}, {10, 8}})
        EXPECT_EQ(Pixel(image, x, y), c.Inner) << x << "," << y;
    // Nothing inside the frames or outside the rectangle.
    for (const auto& [x, y] : {std::pair{5, 5}, {1, 1}, {12, 10}})
        EXPECT_EQ(Pixel(image, x, y), "white") << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionFrameTest,
                         testing::Values(FrameCase{"Single", false, 1, "blue", "white"},
                                         FrameCase{"Double", false, 2, "blue", "blue"},
                                         FrameCase{"ThickerIsStillDouble", false, 5, "blue", "blue"},
                                         FrameCase{"SelectedIsRed", true, 1, "red", "white"},
                                         FrameCase{"SelectedDouble", true, 2, "red", "red"}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return info.param.Title; });
}
