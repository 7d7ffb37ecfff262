#include "Common/app/DevicePanel.h"
#include "Common/app/MainFrame.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/ShowcaseTemplate.h"

#include <wx/image.h>

#include <set>

namespace
{
class TesselPanelPictureTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        // A tool tip would cover part of the picture.
        WritePreferences({{"ShowCtrlToolTips", "0"}});
    }

    static int DarkPixels(const wxImage& image, const wxRect& area)
    {
        int dark = 0;
        for (int y = area.y; y < area.GetBottom() + 1; ++y)
            for (int x = area.x; x < area.GetRight() + 1; ++x)
                dark += image.GetRed(x, y) < 40 && image.GetGreen(x, y) < 40 && image.GetBlue(x, y) < 40;
        return dark;
    }
};

// Writes panel-with-template.png (into TESSEL_TEST_OUTPUT when set): the
// window's client area with a template whose every kind of control is
// configured, two controls selected, one hovered and the zones on.
TEST_F(TesselPanelPictureTest, WindowWithATemplateIsPaintedAndSaved)
{
    StartWithTemplate();
    ShowcaseTemplate::Fill(Template());
    MainWindow()->RefreshCurrentTemplate();
    Click(Centre(2));
    Click(Centre(19), true);
    Move(Centre(40));
    const wxImage shot = PaintAndCapture();
    ASSERT_TRUE(shot.IsOk());
    ASSERT_EQ(shot.GetSize(), wxSize(912, 520));
    const auto path = OutputFolder() / "panel-with-template.png";
    ASSERT_TRUE(shot.SaveFile(path.string(), wxBITMAP_TYPE_PNG));

    // Not blank: the background picture's many shades...
    std::set<unsigned long> colours;
    for (int y = 0; y < shot.GetHeight(); y += 3)
        for (int x = 0; x < shot.GetWidth(); x += 3)
            colours.insert((shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y));
    EXPECT_GT(colours.size(), 500u);
    // ... the red frames of the selected pot 3 and slider 4, crisp to the
    // corner ...
    for (const wxPoint& corner : {wxPoint(126, 206), wxPoint(165, 245), wxPoint(623, 16), wxPoint(663, 101)})
    {
        EXPECT_EQ(wxColour(shot.GetRed(corner.x, corner.y), shot.GetGreen(corner.x, corner.y),
                           shot.GetBlue(corner.x, corner.y)),
                  wxColour(255, 0, 0))
            << corner.x << "," << corner.y;
    }
    // ... the hovered button's light frame ...
    EXPECT_EQ(wxColour(shot.GetRed(462, 150), shot.GetGreen(462, 150), shot.GetBlue(462, 150)),
              wxColour(238, 238, 238));
    // ... and black label text under pot 1 and in the zone display.
    EXPECT_GT(DarkPixels(shot, wxRect(10, 251, 70, 28)), 60);
    EXPECT_GT(DarkPixels(shot, wxRect(269, 374, 140, 53)), 150);
}
}
