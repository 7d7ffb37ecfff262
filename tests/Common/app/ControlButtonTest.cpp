#include "Common/app/AnimatedButton.h"
#include "Common/app/ControlButton.h"
#include "Common/app/LCDFont.h"
#include "Common/app/ToggleButton.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/PlacedControl.h"

#include "tests/support/BlankPicture.h"
#include "tests/support/DrawOnPaper.h"
#include "tests/support/WxPrinters.h"
#include "tests/tools/ResourceFile.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
const wxColour kPaper(255, 255, 255);
const wxColour kHoverGrey(238, 238, 238);

class ControlButtonTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CLCDFont::Load(ShippedFont())); }
    // Tests after this one find the font as the running editor has it.
    void TearDown() override { CLCDFont::Load(ShippedFont()); }

    static wxString ShippedFont() { return wxString::FromUTF8(ResourcePath("Font.png")); }

    std::unique_ptr<CControlButton> MakeButton(const wxPoint& position, int kind, const wxPoint& labelOffset,
                                               int textLength = 0, const wxString& parameter = wxEmptyString,
                                               const wxColour& frame = kHoverGrey,
                                               const wxColour& labelFrame = *wxBLACK)
    {
        return std::make_unique<CControlButton>(position, kind, std::make_unique<CPlacedControl>(5, &m_state),
                                                "Pot 6", parameter, labelOffset, frame, kind == kPanelKindText,
                                                labelFrame, kind == kPanelKindText ? 8 : -1, 0, false, textLength);
    }

    static wxImage DrawOnPaper(const std::function<void(wxDC&)>& draw) { return ::DrawOnPaper({120, 120}, draw); }

    static wxColour At(const wxImage& image, int x, int y)
    {
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    // Within what the toolkit's softening of a corner gives.
    static bool Near(const wxColour& a, const wxColour& b)
    {
        return std::abs(a.Red() - b.Red()) <= 24 && std::abs(a.Green() - b.Green()) <= 24 &&
               std::abs(a.Blue() - b.Blue()) <= 24;
    }

    // The rectangle's outline and the one inside it are the colour; the
    // pixels just outside and two inside are paper.
    static void ExpectDoubleFrame(const wxImage& image, const wxRect& rect, const wxColour& colour)
    {
        for (int inset : {0, 1})
        {
            const wxRect ring(rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset);
            EXPECT_PRED2(Near, At(image, ring.x, ring.y), colour) << "inset " << inset;
            EXPECT_PRED2(Near, At(image, ring.GetRight(), ring.GetBottom()), colour) << "inset " << inset;
            EXPECT_EQ(At(image, ring.x + ring.width / 2, ring.GetBottom()), colour) << "inset " << inset;
            EXPECT_EQ(At(image, ring.x, ring.y + ring.height / 2), colour) << "inset " << inset;
        }
        EXPECT_EQ(At(image, rect.x - 1, rect.y), kPaper);
        EXPECT_EQ(At(image, rect.GetRight() + 1, rect.y + 3), kPaper);
        EXPECT_EQ(At(image, rect.x + 2, rect.y + 2), kPaper);
    }

    CBaseControlState m_state;
};

TEST_F(ControlButtonTest, GeometryFollowsTheKind)
{
    struct Case
    {
        int Kind;
        wxPoint Position;
        wxPoint LabelOffset;
        int TextLength;
        wxRect Rect;
        wxPoint Label;
    };
    const Case cases[] = {
        // Framed kinds: the label hangs below the full size; the hit
        // rectangle is inset by 2 left and top, 1 right and 2 bottom.
        {kPanelKindKnob, {16, 65}, {8, 3}, 0, {18, 67, 40, 40}, {24, 112}},
        {kPanelKindButton, {17, 10}, {7, 3}, 0, {19, 12, 38, 23}, {24, 40}},
        {kPanelKindSlider, {459, 14}, {8, 6}, 0, {461, 16, 41, 86}, {467, 110}},
        {kPanelKindPad, {16, 281}, {8, 8}, 0, {18, 283, 40, 38}, {24, 331}},
        {kPanelKindPedal, {787, 372}, {3, -1}, 0, {789, 374, 31, 30}, {790, 405}},
        {kPanelKindSmall0, {0, 0}, {0, 0}, 0, {2, 2, 31, 30}, {0, 34}},
        {kPanelKindSmall1, {0, 0}, {0, 0}, 0, {2, 2, 31, 30}, {0, 34}},
        {kPanelKindTall, {0, 0}, {0, 0}, 0, {2, 2, 33, 86}, {0, 90}},
        {kPanelKindFlat, {0, 0}, {0, 0}, 0, {2, 2, 33, 14}, {0, 18}},
        {kPanelKindWide, {0, 0}, {0, 0}, 0, {2, 2, 33, 30}, {0, 34}},
        // Text boxes: sized by the text in the shipped font's 6-pixel
        // cells, 3 pixels out from the position, not inset.
        {kPanelKindText, {20, 30}, {0, 0}, 8, {17, 27, 61, 12}, {17, 39}},
        {kPanelKindText, {11, 391}, {3, 3}, 3, {8, 388, 26, 12}, {11, 403}},
        {kPanelKindText, {64, 421}, {21, -8}, 2, {61, 418, 19, 12}, {82, 422}},
    };
    for (const Case& c : cases)
    {
        const auto button = MakeButton(c.Position, c.Kind, c.LabelOffset, c.TextLength);
        EXPECT_EQ(button->GetRect(), c.Rect) << "kind " << c.Kind;
        EXPECT_EQ(button->GetLabel().GetPosition(), c.Label) << "kind " << c.Kind;
        EXPECT_EQ(button->GetID(), 5);
        EXPECT_EQ(button->GetState(), &m_state);
    }
}

TEST_F(ControlButtonTest, TextBoxesGrowWithTheFontsCell)
{
    CTempFolder folder;
    ASSERT_TRUE(CLCDFont::Load(WriteBlankPicture(folder, 64, 64, "eight-pixel-font.png")));
    // Eight characters of 8-pixel cells: 8 x 9 + 5 wide, 8 + 6 high.
    const auto button = MakeButton({20, 30}, kPanelKindText, {0, 0}, 8);
    EXPECT_EQ(button->GetRect(), wxRect(17, 27, 77, 14));
    EXPECT_EQ(button->GetLabel().GetPosition(), wxPoint(17, 41));
}

TEST_F(ControlButtonTest, CentreUsesIntegerHalves)
{
    const auto button = MakeButton({16, 65}, kPanelKindButton, {0, 0});
    // 38 x 23 at (18, 67).
    EXPECT_EQ(button->GetCentre(), wxPoint(18 + 19, 67 + 11));
}

TEST_F(ControlButtonTest, DescriptionAddsTheParameterTextWhenThereIsOne)
{
    EXPECT_EQ(MakeButton({0, 0}, kPanelKindKnob, {0, 0})->GetDescription(), "Pot 6\n");
    EXPECT_EQ(MakeButton({0, 0}, kPanelKindKnob, {0, 0}, 0, "Cutoff")->GetDescription(), "Pot 6 - Cutoff\n");
}

TEST_F(ControlButtonTest, FramesAreTwoPixelsInTheirColours)
{
    const wxColour blue(0, 0, 200);
    const auto button = MakeButton({20, 20}, kPanelKindKnob, {0, 0}, 0, wxEmptyString, blue);
    const wxRect rect = button->GetRect();
    ExpectDoubleFrame(DrawOnPaper([&](wxDC& dc) { button->DrawHoverFrame(dc, {0, 0}); }), rect, blue);
    ExpectDoubleFrame(DrawOnPaper([&](wxDC& dc) { button->DrawSelectedFrame(dc, {0, 0}); }), rect,
                      wxColour(255, 0, 0));
    const wxColour green(0, 160, 0);
    ExpectDoubleFrame(DrawOnPaper([&](wxDC& dc) { button->DrawFrame(dc, green, {5, 7}); }),
                      wxRect(rect.x + 5, rect.y + 7, rect.width, rect.height), green);
}

TEST_F(ControlButtonTest, LabelFrameIsDrawnOnlyWhenItsColourIsNotBlack)
{
    const wxColour frame(0, 0, 200);
    const auto plain = MakeButton({20, 20}, kPanelKindKnob, {0, 0});
    const auto framed = MakeButton({20, 20}, kPanelKindKnob, {0, 0}, 0, wxEmptyString, kHoverGrey, frame);
    const wxRect rect = plain->GetRect();
    // A disabled control has no label text, so only the frame can show.
    const wxImage none = DrawOnPaper([&](wxDC& dc) { plain->DrawLabel(dc, *wxBLACK, {0, 0}); });
    EXPECT_EQ(At(none, rect.x, rect.y), kPaper);
    const wxImage thin = DrawOnPaper([&](wxDC& dc) { framed->DrawLabel(dc, *wxBLACK, {0, 0}); });
    EXPECT_EQ(At(thin, rect.x, rect.y + 5), frame);
    EXPECT_EQ(At(thin, rect.GetRight(), rect.y + 5), frame);
    EXPECT_EQ(At(thin, rect.x + 1, rect.y + 1), kPaper);
}

// ---- Toggle and animated buttons -------------------------------------------

// A release counts only after a press inside: the toolkit's double click
// is a press, a release, a double click and a release, and a click that
// began elsewhere (a file chooser closed by a double click) ends with a
// release alone.
TEST(ToggleButtonTest, AReleaseInsideCountsOnlyAfterAPressInside)
{
    struct Step
    {
        wxPoint Point;
        bool Up;
        bool Result;
        bool On;
    };
    const wxPoint inside(20, 15);
    const wxPoint outside(60, 15);
    const std::vector<std::vector<Step>> cases = {
        {{inside, false, false, false}, {inside, true, true, true}},
        {{inside, false, false, false}, {outside, true, false, false}},
        {{inside, true, false, false}},
        {{outside, false, false, false}, {inside, true, false, false}},
        {{inside, false, false, false}, {inside, true, true, true}, {inside, false, false, true},
         {inside, true, true, false}},
        {{inside, false, false, false}, {inside, true, true, true}, {inside, true, false, true},
         {inside, true, false, true}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        CToggleButton toggle(wxRect(10, 10, 38, 23), *wxWHITE);
        for (const Step& step : cases[i])
        {
            EXPECT_EQ(toggle.OnMouseButton(step.Point, step.Up), step.Result) << "case " << i;
            EXPECT_EQ(toggle.IsOn(), step.On) << "case " << i;
        }
    }
}

TEST(ToggleButtonTest, LeavingForgetsThePress)
{
    CToggleButton toggle(wxRect(10, 10, 38, 23), *wxWHITE);
    EXPECT_TRUE(toggle.OnMouseMove({10, 10})); // left and top edges are inside
    EXPECT_FALSE(toggle.OnMouseMove({47, 32}));
    EXPECT_TRUE(toggle.IsHovered());
    toggle.OnMouseButton({20, 20}, false);
    EXPECT_TRUE(toggle.OnMouseMove({48, 20})); // the right edge is outside
    EXPECT_FALSE(toggle.IsHovered());
    EXPECT_FALSE(toggle.IsPressed());
    EXPECT_TRUE(toggle.OnMouseMove({20, 20}));
    EXPECT_FALSE(toggle.OnMouseButton({20, 20}, true));
    EXPECT_FALSE(toggle.IsOn());
}

TEST(ToggleButtonTest, DrawsItsFrameByHoverAndColour)
{
    const wxRect rect(10, 10, 38, 23);
    const wxColour blue(0, 0, 200);
    struct Case
    {
        wxColour Frame;
        bool Hovered;
        wxColour Outer, Inner; // the two rings
    };
    const Case cases[] = {
        {*wxWHITE, false, kPaper, kPaper},
        {*wxWHITE, true, kHoverGrey, kHoverGrey},
        {blue, false, blue, blue},
        {blue, true, blue, kHoverGrey},
    };
    for (const Case& c : cases)
    {
        CToggleButton toggle(rect, c.Frame);
        toggle.OnMouseMove(c.Hovered ? wxPoint(20, 20) : wxPoint(0, 0));
        const wxImage image = DrawOnPaper({60, 40}, [&](wxDC& dc) { toggle.Draw(dc); });
        EXPECT_EQ(wxColour(image.GetRed(10, 20), image.GetGreen(10, 20), image.GetBlue(10, 20)), c.Outer);
        EXPECT_EQ(wxColour(image.GetRed(11, 20), image.GetGreen(11, 20), image.GetBlue(11, 20)), c.Inner);
        EXPECT_EQ(wxColour(image.GetRed(12, 20), image.GetGreen(12, 20), image.GetBlue(12, 20)), kPaper);
    }
}

TEST(AnimatedButtonTest, PulseStepsOncePerPeriodUpAndDown)
{
    CAnimatedButton light(wxRect(0, 0, 10, 10), 100);
    light.SetOn(true);
    std::vector<int> levels;
    std::vector<int> stepCalls;
    for (int call = 1; call <= 66; ++call)
    {
        if (light.Animate(20))
        {
            stepCalls.push_back(call);
            levels.push_back(light.GetLevel());
        }
    }
    // More than 100 ms: every sixth call of 20 ms.
    ASSERT_GE(stepCalls.size(), 2u);
    EXPECT_EQ(stepCalls[0], 6);
    EXPECT_EQ(stepCalls[1], 12);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1}));
}

TEST(AnimatedButtonTest, AStepWhileOffAsksForNoRedraw)
{
    CAnimatedButton light(wxRect(0, 0, 10, 10), 50);
    EXPECT_FALSE(light.Animate(51));
    EXPECT_EQ(light.GetLevel(), 1); // it stepped all the same
    EXPECT_FALSE(light.Animate(50)); // not more than the period
    light.SetOn(true);
    EXPECT_TRUE(light.Animate(1));
}

TEST(AnimatedButtonTest, FrameGlowsRedByLevelWhileOn)
{
    const wxRect rect(2, 2, 20, 12);
    auto frameAfter = [&](int steps, bool on, bool hovered) {
        CAnimatedButton light(rect, 10);
        light.SetOn(on);
        for (int i = 0; i < steps; ++i)
            light.Animate(11);
        if (hovered)
            light.OnMouseMove({5, 5});
        const wxImage image = DrawOnPaper({30, 20}, [&](wxDC& dc) { light.Draw(dc); });
        return wxColour(image.GetRed(3, 8), image.GetGreen(3, 8), image.GetBlue(3, 8));
    };
    EXPECT_EQ(frameAfter(0, true, false), wxColour(200, 0, 0));
    EXPECT_EQ(frameAfter(3, true, true), wxColour(230, 30, 30));
    EXPECT_EQ(frameAfter(4, true, false), wxColour(240, 40, 40));
    EXPECT_EQ(frameAfter(2, false, true), kHoverGrey);
    EXPECT_EQ(frameAfter(2, false, false), kPaper);
}
}
