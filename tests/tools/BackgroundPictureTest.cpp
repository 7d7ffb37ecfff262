#include "tests/tools/ResourceFile.h"
#include "tools/PanelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Black panel text needs a light ground.
bool IsLightGround(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) >= 150 && image.GetGreen(x, y) >= 150 && image.GetBlue(x, y) >= 150;
}

// The wells of the controls are dark, so that the light hover frames and
// the red selection frames show on them.
bool IsDarkWell(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}

std::vector<wxRect> FramedRects()
{
    std::vector<wxRect> rects;
    for (const CPanelLayout::SControl& control : CPanelLayout::Controls())
        rects.push_back(CPanelLayout::ControlRect(control));
    rects.push_back(CPanelLayout::ReceiveButton());
    rects.push_back(CPanelLayout::SendButton());
    rects.push_back(CPanelLayout::ZonesToggle());
    return rects;
}

class BackgroundPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_background = LoadResourcePicture("Background");
        ASSERT_TRUE(m_background.IsOk());
        m_onControl.assign(m_background.GetWidth() * m_background.GetHeight(), false);
        for (const wxRect& rect : FramedRects())
            for (int y = rect.y; y <= rect.GetBottom(); ++y)
                for (int x = rect.x; x <= rect.GetRight(); ++x)
                    m_onControl[y * m_background.GetWidth() + x] = true;
    }

    bool InsideAControl(int x, int y) const { return m_onControl[y * m_background.GetWidth() + x]; }

    // Every pixel of the areas that is not on a control is a light ground.
    void ExpectLightGround(const std::vector<wxRect>& areas, const char* what) const
    {
        for (const wxRect& area : areas)
        {
            ASSERT_TRUE(wxRect(m_background.GetSize()).Contains(area)) << what;
            for (int y = area.y; y < area.GetBottom() + 1; ++y)
            {
                for (int x = area.x; x < area.GetRight() + 1; ++x)
                {
                    if (!InsideAControl(x, y))
                    {
                        ASSERT_TRUE(IsLightGround(m_background, x, y))
                            << what << ": pixel (" << x << ", " << y << ")";
                    }
                }
            }
        }
    }

    wxImage m_background;
    std::vector<bool> m_onControl;
};

TEST_F(BackgroundPicture, LeavesRoomForTheKeyboardStrip)
{
    const wxImage keyboard = LoadResourcePicture("Keyboard");
    ASSERT_TRUE(keyboard.IsOk());
    const wxPoint origin = CPanelLayout::StripOrigin();
    EXPECT_GE(m_background.GetWidth(), origin.x + keyboard.GetWidth());
    EXPECT_GE(m_background.GetHeight(), origin.y + keyboard.GetHeight());
}

TEST_F(BackgroundPicture, DrawsEveryControlExactlyOnItsRectangle)
{
    // Just inside each edge of a control's rectangle the picture is dark;
    // two pixels outside its left and right edges it is the light plate.
    for (const wxRect& rect : FramedRects())
    {
        const int midX = rect.x + rect.width / 2, midY = rect.y + rect.height / 2;
        EXPECT_TRUE(IsDarkWell(m_background, rect.x, midY)) << "left edge of " << rect.x << "," << rect.y;
        EXPECT_TRUE(IsDarkWell(m_background, rect.GetRight(), midY)) << "right edge of " << rect.x << "," << rect.y;
        EXPECT_TRUE(IsDarkWell(m_background, midX, rect.y)) << "top edge of " << rect.x << "," << rect.y;
        EXPECT_TRUE(IsDarkWell(m_background, midX, rect.GetBottom())) << "bottom edge of " << rect.x << "," << rect.y;
        EXPECT_TRUE(IsLightGround(m_background, rect.x - 2, midY)) << "left of " << rect.x << "," << rect.y;
        EXPECT_TRUE(IsLightGround(m_background, rect.GetRight() + 2, midY)) << "right of " << rect.x << "," << rect.y;
    }
}

TEST_F(BackgroundPicture, IsLightWhereThePanelWritesItsLabels)
{
    for (const CPanelLayout::SControl& control : CPanelLayout::Controls())
        ExpectLightGround(CPanelLayout::LabelAreas(control), "control label");
}

TEST_F(BackgroundPicture, IsLightWhereThePanelWritesTheZoneTexts)
{
    ExpectLightGround(CPanelLayout::ZoneTextAreas(), "zone text");
}

TEST(PanelLayout, PlacesControlsAsThePanelFramesThem)
{
    struct SCase
    {
        int ID;
        wxRect Rect;
    };
    // Knobs, buttons, sliders and pads are inset from their kind's size;
    // text controls are sized by the 6-pixel font cell and not inset.
    const SCase cases[] = {
        {0, {18, 206, 40, 40}},    // pot 1
        {8, {18, 67, 40, 40}},     // encoder 1
        {23, {839, 16, 41, 86}},   // slider 8
        {24, {19, 12, 38, 23}},    // left top button 1
        {77, {396, 283, 40, 38}},  // drum pad 8
        {62, {789, 374, 31, 30}},  // sustain pedal
        {65, {8, 388, 26, 12}},    // mod wheel, three characters
        {66, {61, 482, 19, 12}},   // pad X1 ...
        {67, {61, 497, 19, 12}},   // ... three rows above pad X2
    };
    for (const SCase& c : cases)
    {
        const auto& controls = CPanelLayout::Controls();
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [&](const auto& control) { return control.ID == c.ID; });
        ASSERT_NE(found, controls.end()) << c.ID;
        const wxRect rect = CPanelLayout::ControlRect(*found);
        EXPECT_EQ(rect, c.Rect) << "ID " << c.ID << " is at " << rect.x << ", " << rect.y << ", "
                                << rect.width << " x " << rect.height;
    }
    EXPECT_EQ(CPanelLayout::Controls().size(), 78u);
}
}
