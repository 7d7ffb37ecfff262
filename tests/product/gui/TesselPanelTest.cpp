#include "Common/app/ControlButton.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/MainFrame.h"
#include "Common/model/EditorTemplate.h"
#include "product/TesselPanel.h"
#include "tests/support/PanelFixture.h"
#include "tools/PanelLayout.h"

#include <set>

namespace
{
struct Placed
{
    int ID;
    const char* Name;
    int Kind;
    wxRect Rect;
};

class TesselPanelTest : public PanelFixture
{
protected:
    const CControlButton& Button(int id)
    {
        const CControlButton* button = Panel().FindButton(id);
        EXPECT_NE(button, nullptr) << id;
        return *button;
    }
};

TEST_F(TesselPanelTest, EveryControlButTheLastEightHasOneButton)
{
    StartWithTemplate();
    const auto& buttons = Panel().GetButtons();
    ASSERT_EQ(buttons.size(), 78u);
    std::set<int> ids;
    for (const auto& button : buttons)
        ids.insert(button->GetID());
    EXPECT_EQ(ids.size(), 78u);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 77);
    for (int id = 78; id <= 85; ++id)
    {
        EXPECT_EQ(Panel().FindButton(id), nullptr) << id;
        EXPECT_FALSE(Panel().SelectControlByID(id, true)) << id;
    }
    EXPECT_TRUE(Panel().GetSelection().IsEmpty());
    // Each button shows the template's own state for its control.
    for (const auto& button : buttons)
        EXPECT_EQ(button->GetState(), Template().GetControl(button->GetID())) << button->GetID();
}

TEST_F(TesselPanelTest, ButtonsStandWhereTheLayoutPutsThem)
{
    StartWithTemplate();
    const Placed table[] = {
        {0, "Pot 1", kPanelKindKnob, {18, 206, 40, 40}},
        {7, "Pot 8", kPanelKindKnob, {396, 206, 40, 40}},
        {8, "Encoder 1", kPanelKindKnob, {18, 67, 40, 40}},
        {16, "Slider 1", kPanelKindSlider, {461, 16, 41, 86}},
        {23, "Slider 8", kPanelKindSlider, {839, 16, 41, 86}},
        {24, "Left Top Button 1", kPanelKindButton, {19, 12, 38, 23}},
        {33, "Left Middle Button 2", kPanelKindButton, {73, 144, 38, 23}},
        {40, "Right Top Button 1", kPanelKindButton, {462, 144, 38, 23}},
        {55, "Right Bottom Button 8", kPanelKindButton, {840, 214, 38, 23}},
        {56, "Rewind", kPanelKindButton, {462, 378, 38, 23}},
        {57, "Forward", kPanelKindButton, {516, 378, 38, 23}},
        {58, "Stop", kPanelKindButton, {570, 378, 38, 23}},
        {60, "Record", kPanelKindButton, {732, 378, 38, 23}},
        {61, "Loop", kPanelKindButton, {678, 378, 38, 23}},
        {62, "Sustain Pedal", kPanelKindPedal, {789, 374, 31, 30}},
        {63, "Expression Pedal", kPanelKindPedal, {843, 374, 31, 30}},
        // Text boxes in the shipped font's 6-pixel cells.
        {64, "Pitch Bend", kPanelKindText, {61, 418, 19, 12}},
        {65, "Mod Wheel", kPanelKindText, {8, 388, 26, 12}},
        {66, "Pad X1", kPanelKindText, {61, 482, 19, 12}},
        {67, "Pad X2", kPanelKindText, {61, 497, 19, 12}},
        {68, "Pad Y1", kPanelKindText, {8, 433, 19, 12}},
        {69, "Pad Y2", kPanelKindText, {8, 458, 19, 12}},
        {70, "Drumpad 1", kPanelKindPad, {18, 283, 40, 38}},
        {77, "Drumpad 8", kPanelKindPad, {396, 283, 40, 38}},
    };
    for (const Placed& p : table)
    {
        const CControlButton& button = Button(p.ID);
        EXPECT_EQ(button.GetName(), p.Name) << p.ID;
        EXPECT_EQ(button.GetKind(), p.Kind) << p.ID;
        EXPECT_EQ(button.GetRect(), p.Rect) << p.Name;
        EXPECT_TRUE(button.GetParameterText().empty());
    }
}

TEST_F(TesselPanelTest, FramesEachControlWhereTheBackgroundPictureDrawsIt)
{
    StartWithTemplate();
    // The picture generator draws the wells at these rectangles; text boxes
    // are sized by the loaded font here and by the drawn font there.
    const auto& drawn = CPanelLayout::Controls();
    EXPECT_EQ(drawn.size(), Panel().GetButtons().size());
    for (const CPanelLayout::SControl& control : drawn)
        EXPECT_EQ(Button(control.ID).GetRect(), CPanelLayout::ControlRect(control)) << control.ID;
    EXPECT_EQ(Panel().GetReceiveButton().GetRect(), CPanelLayout::ReceiveButton());
    EXPECT_EQ(Panel().GetSendButton().GetRect(), CPanelLayout::SendButton());
    EXPECT_EQ(Panel().GetZonesToggle().GetRect(), CPanelLayout::ZonesToggle());
}

TEST_F(TesselPanelTest, LabelsAndFramesFollowTheControlsKind)
{
    StartWithTemplate();
    const wxColour light(238, 238, 238);
    const wxColour dim(221, 221, 221);
    struct Case
    {
        int ID;
        wxPoint Label;
        bool TextField;
        wxColour Frame;
    };
    const Case cases[] = {
        {0, {24, 251}, false, light},  {23, {845, 110}, false, light}, {70, {24, 331}, false, light},
        {57, {521, 405}, false, light}, {63, {845, 405}, false, light}, {65, {11, 403}, true, light},
        {69, {10, 473}, true, dim},    {64, {82, 422}, true, light},  {66, {83, 486}, true, dim},
        {67, {83, 501}, true, dim},
    };
    for (const Case& c : cases)
    {
        CControlButton& button = *Panel().FindButton(c.ID);
        EXPECT_EQ(button.GetLabel().GetPosition(), c.Label) << c.ID;
        EXPECT_EQ(button.GetLabel().IsTextField(), c.TextField) << c.ID;
        EXPECT_EQ(button.GetLabel().GetNameLength(), c.TextField ? 8 : -1) << c.ID;
        EXPECT_EQ(button.GetFrameColour(), c.Frame) << c.ID;
    }
}

TEST_F(TesselPanelTest, RowsComeFirstThenTheTransportInItsOwnOrder)
{
    StartWithTemplate();
    std::vector<int> order;
    for (const auto& button : Panel().GetButtons())
        order.push_back(button->GetID());
    const std::vector<int> firstOfRows{order[0], order[8], order[16], order[24], order[32], order[40], order[48],
                                       order[56]};
    EXPECT_EQ(firstOfRows, (std::vector<int>{24, 8, 32, 0, 70, 16, 40, 48}));
    EXPECT_EQ(std::vector<int>(order.begin() + 64, order.end()),
              (std::vector<int>{57, 56, 58, 59, 61, 60, 63, 62, 65, 68, 69, 64, 66, 67}));
}

TEST_F(TesselPanelTest, HitTestsCountTheLeftAndTopEdgesOnly)
{
    StartWithTemplate();
    // Pot 1: 40 x 40 at (18, 206).
    const std::pair<wxPoint, int> cases[] = {
        {{18, 206}, 0}, {{57, 245}, 0}, {{18, 245}, 0}, {{57, 206}, 0},
        {{17, 226}, -1}, {{38, 205}, -1}, {{58, 226}, -1}, {{38, 246}, -1},
        // Pad X1 ends a little above Pad X2.
        {{70, 493}, 66}, {{70, 494}, -1}, {{70, 496}, -1}, {{70, 497}, 67},
    };
    for (const auto& [point, id] : cases)
    {
        Move(point);
        EXPECT_EQ(Panel().GetHoverID(), id) << point.x << "," << point.y;
        Click(point);
        EXPECT_EQ(SelectedIDs(), id < 0 ? std::vector<int>{} : std::vector<int>{id}) << point.x << "," << point.y;
    }
}

TEST_F(TesselPanelTest, TransferButtonsSwitchAndKeyboardHaveTheirPlaces)
{
    StartWithTemplate();
    EXPECT_EQ(Panel().GetReceiveButton().GetRect(), wxRect(493, 299, 38, 23));
    EXPECT_EQ(Panel().GetSendButton().GetRect(), wxRect(545, 299, 38, 23));
    EXPECT_EQ(Panel().GetZonesToggle().GetRect(), wxRect(195, 383, 38, 23));
    EXPECT_EQ(Panel().GetReceiveButton().GetPeriod(), 100);
    EXPECT_EQ(Panel().GetSendButton().GetPeriod(), 50);
    EXPECT_TRUE(Panel().AreZonesShown());
    // The window's client area is the background picture's size.
    EXPECT_EQ(MainWindow()->GetClientSize(), wxSize(912, 520));
    EXPECT_EQ(wxSize(Panel().GetWidth(), Panel().GetHeight()), wxSize(912, 520));
}

TEST_F(TesselPanelTest, AnotherTemplateRebuildsTheButtonsAndDropsTheSelection)
{
    StartWithTemplate();
    Click(Centre(3));
    Click(Centre(4), true);
    Template().EnableZones(true);
    OpenTemplate("Second");
    EXPECT_TRUE(Panel().GetSelection().IsEmpty());
    ASSERT_EQ(Panel().GetButtons().size(), 78u);
    EXPECT_EQ(Panel().FindButton(3)->GetState(), Template().GetControl(3));
    EXPECT_FALSE(Panel().GetZonesToggle().IsOn());
    // Back to the first: its zones are on.
    MainWindow()->SelectTemplate(1);
    EXPECT_TRUE(Panel().GetZonesToggle().IsOn());
    EXPECT_EQ(Panel().FindButton(3)->GetState(), Template().GetControl(3));
}

TEST_F(TesselPanelTest, ADragDoesNotOutliveTheTemplateItStartedOn)
{
    StartWithTemplate();
    Click(Centre(3));
    Mouse(wxEVT_LEFT_DOWN, Centre(3));
    ASSERT_NE(Panel().GetDragCopy(), nullptr);
    OpenTemplate("Second");
    EXPECT_EQ(Panel().GetDragCopy(), nullptr);
    Mouse(wxEVT_LEFT_UP, Centre(5));
    EXPECT_EQ(Template().GetHistorySize(), 0);
}
}
