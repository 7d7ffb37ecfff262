#include "tests/support/PanelFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/KeyboardZoneStrip.h"
#include "Common/app/MainFrame.h"
#include "Common/app/PanelCanvas.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/PlacedControl.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"

#include <wx/menu.h>

namespace
{
using F = CMainFrame;

// Between the left half's encoders and the sliders: no control there.
const wxPoint kEmpty(445, 100);
// The zones switch, the receive and the send button of the Tessel's panel.
const wxPoint kZonesSwitch(195 + 19, 383 + 11);
const wxPoint kReceiveButton(493 + 19, 299 + 11);
const wxPoint kSendButton(545 + 19, 299 + 11);

wxColour PixelAt(const wxImage& image, const wxPoint& point)
{
    return {image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y), image.GetBlue(point.x, point.y)};
}

class DevicePanelTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        // Tool tips would only cover the pictures the tests look at.
        WritePreferences({{"ShowCtrlToolTips", "0"}});
    }

    // Gives pots 1 to 3 (IDs 0-2) settings of their own.
    void ConfigurePots()
    {
        for (int id = 0; id < 3; ++id)
        {
            CBaseControlState& state = *Template().GetControl(id);
            state.SetControlType(kControlTypeCC, true);
            state.SetName(wxString::Format("Pot%d", id + 1));
            state.SetMIDIControllerLSBNum(static_cast<uint8_t>(20 + id));
        }
    }

    wxString UndoLabel() { return MainWindow()->GetMenuBar()->FindItem(F::kIdUndo)->GetItemLabel(); }
    CEditControlDialog& SettingsWindow() { return *MainWindow()->GetEditControlDialog(); }
};

// ---- Hover -----------------------------------------------------------------

TEST_F(DevicePanelTest, HoverFramesTheControlAndNamesItInTheStatusBar)
{
    StartWithTemplate();
    ConfigurePots();
    const wxPoint potCorner(126, 206); // pot 3's hit rectangle starts here
    const wxColour beforeHover = PixelAt(PaintAndCapture(), potCorner);

    Move(Centre(2));
    EXPECT_EQ(Panel().GetHoverID(), 2);
    EXPECT_EQ(StatusText(), "Pot3");
    ASSERT_EQ(Panel().GetTargets().GetCount(), 1);
    EXPECT_EQ(PixelAt(PaintAndCapture(), potCorner), wxColour(238, 238, 238));

    Move(kEmpty);
    EXPECT_EQ(Panel().GetHoverID(), -1);
    EXPECT_TRUE(Panel().GetTargets().IsEmpty());
    EXPECT_EQ(PixelAt(PaintAndCapture(), potCorner), beforeHover);
}

TEST_F(DevicePanelTest, HoverAfterATemplateSwitchDescribesTheNewTemplatesControl)
{
    StartWithTemplate();
    ConfigurePots();
    Move(Centre(2));
    ASSERT_EQ(StatusText(), "Pot3");

    OpenTemplate("Other");
    Template().GetControl(2)->SetName("Other3");
    // The pointer has not left pot 3's place.
    Move(Centre(2) + wxPoint(1, 1));
    EXPECT_EQ(Panel().GetHoverID(), 2);
    EXPECT_EQ(StatusText(), "Other3");
}

TEST_F(DevicePanelTest, ClosingTheLastTemplateLeavesThePanelHoldingNothingOfIt)
{
    StartWithTemplate();
    ASSERT_FALSE(Panel().GetButtons().empty());
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    ASSERT_EQ(MainWindow()->GetCurrentTemplate(), nullptr);
    EXPECT_TRUE(Panel().GetButtons().empty());
    for (int i = 0; i < CKeyboardZoneStrip::kZoneCount; ++i)
        EXPECT_EQ(Panel().GetKeyboardStrip()->GetShownZone(i), nullptr) << i;
}

TEST_F(DevicePanelTest, ToolTipDescribesAConfiguredControl)
{
    WritePreferences({{"ShowCtrlToolTips", "1"}});
    StartWithTemplate();
    ConfigurePots();
    Move(Centre(1));
    ASSERT_NE(Canvas().GetToolTip(), nullptr);
    // Pot 2: CC 21 on the factory channel.
    EXPECT_EQ(Canvas().GetToolTipText(), "Pot2\n-------------------------\nCC\nChannel: 1\nCC#: 21");
    Move(Centre(5)); // a disabled control
    EXPECT_EQ(Canvas().GetToolTipText(), "");
}

// ---- Clicks ----------------------------------------------------------------

TEST_F(DevicePanelTest, ClicksSelectOneControlAndCommandClicksToggle)
{
    StartWithTemplate();
    struct Step
    {
        int Control; // -1: empty space
        bool Command;
        std::vector<int> Selected;
    };
    const Step steps[] = {
        {3, false, {3}},
        {5, false, {5}},
        {7, true, {5, 7}},
        {2, true, {5, 7, 2}},
        {7, true, {5, 2}},
        {5, false, {5}},   // a plain click on a selected control keeps it alone
        {5, true, {5}},    // the only selected control stays selected
        {-1, true, {5}},   // command on empty space keeps the selection
        {-1, false, {}},
    };
    for (const Step& step : steps)
    {
        Click(step.Control < 0 ? kEmpty : Centre(step.Control), step.Command);
        EXPECT_EQ(SelectedIDs(), step.Selected) << "after clicking " << step.Control;
    }
}

TEST_F(DevicePanelTest, SelectingAControlNamesItInTheStatusBar)
{
    StartWithTemplate();
    ConfigurePots();
    Click(Centre(1));
    EXPECT_EQ(StatusText(), "Pot2");
}

TEST_F(DevicePanelTest, DoubleClickOpensTheControlsSettings)
{
    StartWithTemplate();
    DoubleClick(Centre(4));
    ASSERT_TRUE(SettingsWindow().IsShown());
    ASSERT_NE(SettingsWindow().GetControl(), nullptr);
    EXPECT_EQ(SettingsWindow().GetControl()->GetID(), 4);

    // While the window is open a single click shows the clicked control.
    Click(Centre(6));
    ASSERT_NE(SettingsWindow().GetControl(), nullptr);
    EXPECT_EQ(SettingsWindow().GetControl()->GetID(), 6);

    // A click that leaves no single control selected hides it.
    Click(kEmpty);
    EXPECT_FALSE(SettingsWindow().IsShown());
}

TEST_F(DevicePanelTest, ACommandDoubleClickDoesNotOpenTheSettings)
{
    StartWithTemplate();
    Click(Centre(4));
    Mouse(wxEVT_LEFT_DCLICK, Centre(4), true);
    Mouse(wxEVT_LEFT_UP, Centre(4), true);
    EXPECT_FALSE(SettingsWindow().IsShown());
}

// ---- Rubber band -----------------------------------------------------------

TEST_F(DevicePanelTest, RubberBandSelectsWhatItTouches)
{
    StartWithTemplate();
    Click(Centre(40));
    // From the left of pot 1 across pots 1 and 2, ending short of pot 3.
    Move(wxPoint(5, 200));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(5, 200));
    EXPECT_TRUE(SelectedIDs().empty());
    Move(wxPoint(60, 250));
    EXPECT_TRUE(Panel().IsBandActive());
    EXPECT_EQ(Panel().GetBandRect(), wxRect(5, 200, 55, 50));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{0});
    Move(wxPoint(125, 250)); // pot 3 starts at x 126
    EXPECT_EQ(SelectedIDs(), (std::vector<int>{0, 1}));
    Mouse(wxEVT_LEFT_UP, wxPoint(125, 250));
    EXPECT_FALSE(Panel().IsBandActive());
    EXPECT_EQ(SelectedIDs(), (std::vector<int>{0, 1}));
}

TEST_F(DevicePanelTest, CommandBandTogglesAgainstTheEarlierSelection)
{
    StartWithTemplate();
    Click(Centre(1));
    Click(Centre(5), true);
    // Across pots 1 to 3: 1 was selected and goes, 0 and 2 come; 5 stays.
    Drag(wxPoint(5, 200), wxPoint(170, 250), true);
    EXPECT_EQ(SelectedIDs(), (std::vector<int>{5, 0, 2}));
}

TEST_F(DevicePanelTest, ABandWithoutWidthOrHeightTouchesNothing)
{
    StartWithTemplate();
    Click(Centre(1));
    // A flat band along a row of pots, and a thin one down through pot 1.
    Drag(wxPoint(5, 226), wxPoint(300, 226), true);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{1});
    Drag(wxPoint(38, 190), wxPoint(38, 260), true);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{1});
}

// ---- Dragging controls ------------------------------------------------------

TEST_F(DevicePanelTest, PressingOnTheSelectedControlStartsADragThatEndsAtTheRelease)
{
    StartWithTemplate();
    Click(Centre(2));
    Mouse(wxEVT_LEFT_DOWN, Centre(2));
    ASSERT_NE(Panel().GetDragCopy(), nullptr);
    EXPECT_EQ(Panel().GetDragCopy()->Controls().front()->GetID(), 2);
    Mouse(wxEVT_LEFT_UP, Centre(2));
    EXPECT_EQ(Panel().GetDragCopy(), nullptr);
    // Pressing on a multi-selection's control selects it alone and drags it.
    Click(Centre(4), true);
    Mouse(wxEVT_LEFT_DOWN, Centre(4));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{4});
    EXPECT_NE(Panel().GetDragCopy(), nullptr);
    Mouse(wxEVT_LEFT_UP, Centre(4));
}

TEST_F(DevicePanelTest, ADropBackOnItselfChangesNothingButSelectsIt)
{
    StartWithTemplate();
    ConfigurePots();
    Click(Centre(1));
    Drag(Centre(1), Centre(1) + wxPoint(5, 5));
    EXPECT_EQ(Template().GetHistorySize(), 0);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{1});
}

TEST_F(DevicePanelTest, ARefusedDropMakesNoCommandAndLeavesTheSelection)
{
    StartWithTemplate();
    ConfigurePots();
    const CBaseControlState pot = *Template().GetControl(0);
    // The pitch-bend wheel's message cannot come from a pot.
    Click(Centre(64));
    Move(Centre(64));
    Mouse(wxEVT_LEFT_DOWN, Centre(64));
    Move(Centre(0));
    Move(Centre(0) + wxPoint(1, 1));
    EXPECT_TRUE(Panel().IsOverOther());
    EXPECT_FALSE(Panel().CanDrop());
    EXPECT_TRUE(Panel().GetTargets().IsEmpty());
    Mouse(wxEVT_LEFT_UP, Centre(0));
    EXPECT_EQ(Template().GetHistorySize(), 0);
    EXPECT_EQ(*Template().GetControl(0), pot);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{64});
    EXPECT_EQ(Panel().GetDragCopy(), nullptr);
}

// ---- Keys ------------------------------------------------------------------

TEST_F(DevicePanelTest, TabWalksTheControlsThatHaveButtons)
{
    StartWithTemplate();
    Key(WXK_TAB);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{0});
    Key(WXK_TAB);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{1});
    Key(WXK_TAB, true);
    Key(WXK_TAB, true);
    // Backwards from 0 wraps past 85 to 77, the last control with a button.
    EXPECT_EQ(SelectedIDs(), std::vector<int>{77});
    Key(WXK_TAB);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{0});

    // From a multi-selection: after its first control.
    Click(Centre(9));
    Click(Centre(3), true);
    Key(WXK_TAB);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{10});
}

TEST_F(DevicePanelTest, ArrowsMoveToTheNearestControlInTheirDirection)
{
    StartWithTemplate();
    struct Case
    {
        int From;
        int Key;
        int To;
    };
    const Case cases[] = {
        {0, WXK_RIGHT, 1},
        {0, WXK_UP, 32},
        {0, WXK_DOWN, 70},
        {7, WXK_RIGHT, 48},  // across to the right half
        {0, WXK_LEFT, 65},   // nothing in the cone: the nearest to the left
        {23, WXK_UP, 31},    // the same
        {56, WXK_LEFT, 76},
        {23, WXK_RIGHT, 23}, // nothing at all to the right: it stays
        {24, WXK_UP, 24},
        {67, WXK_DOWN, 67},
    };
    for (const Case& c : cases)
    {
        Click(Centre(c.From));
        Key(c.Key);
        EXPECT_EQ(SelectedIDs(), std::vector<int>{c.To}) << c.From << " key " << c.Key;
    }
    // From a multi-selection the last selected control moves.
    Click(Centre(5));
    Click(Centre(2), true);
    Key(WXK_RIGHT);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{3});
    // With nothing selected the first control is taken.
    Click(kEmpty);
    Key(WXK_DOWN);
    EXPECT_EQ(SelectedIDs(), std::vector<int>{0});
}

TEST_F(DevicePanelTest, EqualDistancesGoToTheControlMadeFirst)
{
    StartWithTemplate();
    // Halfway between the first two left middle buttons, above them.
    const wxPoint between((Centre(32).x + Centre(33).x) / 2, Centre(32).y - 29);
    EXPECT_EQ(Panel().FindNearestControl(-1, between, CDevicePanel::kDown, false), 32);
    EXPECT_EQ(Panel().FindNearestControl(32, between, CDevicePanel::kDown, false), 33);
}

TEST_F(DevicePanelTest, ConeExcludesItsEdges)
{
    using P = CDevicePanel;
    const wxPoint from(100, 100);
    struct Case
    {
        wxPoint To;
        P::eDirection Direction;
        bool Cone;
        bool Inside;
    };
    const Case cases[] = {
        {{110, 90}, P::kUp, true, false}, // on the 45-degree edge
        {{110, 89}, P::kUp, true, true},  {{110, 90}, P::kUp, false, true},
        {{100, 100}, P::kUp, false, false}, {{90, 110}, P::kDown, true, false},
        {{90, 111}, P::kDown, true, true}, {{89, 110}, P::kLeft, true, true},
        {{111, 110}, P::kRight, true, true}, {{111, 110}, static_cast<P::eDirection>(4), false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::IsInDirection(from, c.To, c.Direction, c.Cone), c.Inside)
            << c.To.x << "," << c.To.y << " direction " << c.Direction;
}

TEST_F(DevicePanelTest, ReturnOpensTheSettingsOfTheOneSelectedControl)
{
    StartWithTemplate();
    Click(Centre(3));
    Key(WXK_RETURN);
    ASSERT_TRUE(SettingsWindow().IsShown());
    EXPECT_EQ(SettingsWindow().GetControl()->GetID(), 3);
    SettingsWindow().Hide();
    Click(Centre(4), true);
    SettingsWindow().SetControl(nullptr);
    Key(WXK_SPACE);
    EXPECT_FALSE(SettingsWindow().IsShown());
}

// ---- Keyboard zones ----------------------------------------------------------

TEST_F(DevicePanelTest, TheZonesSwitchIsOneUndoStep)
{
    StartWithTemplate();
    ASSERT_FALSE(Template().ZonesEnabled());
    Click(kZonesSwitch);
    EXPECT_TRUE(Template().ZonesEnabled());
    EXPECT_EQ(UndoLabel(), "&Undo Enable Keyboard Zones\tCtrl+Z");
    EXPECT_TRUE(MainWindow()->GetMenuBar()->FindItem(F::kIdEnableZones)->IsChecked());

    ASSERT_TRUE(MenuCommand(F::kIdUndo));
    EXPECT_FALSE(Template().ZonesEnabled());
    // The switch follows the template after the undo: one click enables again.
    Click(kZonesSwitch);
    EXPECT_TRUE(Template().ZonesEnabled());
    Click(kZonesSwitch);
    EXPECT_FALSE(Template().ZonesEnabled());
    EXPECT_EQ(UndoLabel(), "&Undo Disable Keyboard Zones\tCtrl+Z");
    EXPECT_EQ(Template().GetHistorySize(), 2);

    // A press on the switch and a release elsewhere change nothing.
    Mouse(wxEVT_LEFT_DOWN, kZonesSwitch);
    Mouse(wxEVT_LEFT_UP, kEmpty);
    EXPECT_FALSE(Template().ZonesEnabled());
    EXPECT_EQ(Template().GetHistorySize(), 2);
}

TEST_F(DevicePanelTest, TheTemplateMenuSwitchesTheZonesThroughThePanel)
{
    StartWithTemplate();
    ASSERT_TRUE(MenuCommand(F::kIdEnableZones));
    EXPECT_TRUE(Template().ZonesEnabled());
    EXPECT_TRUE(Panel().GetZonesToggle().IsOn());
    ASSERT_TRUE(MenuCommand(F::kIdUndo));
    EXPECT_FALSE(Template().ZonesEnabled());
    ASSERT_TRUE(MenuCommand(F::kIdRedo));
    EXPECT_TRUE(Template().ZonesEnabled());
}

TEST_F(DevicePanelTest, ZoneTextsAndBarsShowOnlyWhileTheZonesAreOn)
{
    StartWithTemplate();
    // Inside the display where the first zone's line starts.
    const wxRect zoneLine(269, 374, 60, 8);
    auto inkIn = [](const wxImage& shot, const wxRect& area) {
        int dark = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                dark += shot.GetRed(x, y) < 60 ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(inkIn(PaintAndCapture(), zoneLine), 0);
    Click(kZonesSwitch);
    EXPECT_TRUE(Template().ZonesEnabled());
    EXPECT_GT(inkIn(PaintAndCapture(), zoneLine), 20);
}

TEST_F(DevicePanelTest, ZoneBarsCanBeDraggedOnlyWhileTheyAreShown)
{
    StartWithTemplate();
    // The low end of zone 1's bar, at the keyboard's left, dragged right.
    const wxPoint lowEnd(211 + 2, 436 + 6);
    const wxPoint later(211 + 150, 436 + 6);
    const CKeyboardZone before = *Template().GetKeyboardZone(0);
    Drag(lowEnd, later);
    EXPECT_EQ(*Template().GetKeyboardZone(0), before);
    EXPECT_EQ(Template().GetHistorySize(), 0);

    Click(kZonesSwitch);
    Drag(lowEnd, later);
    EXPECT_GT(Template().GetKeyboardZone(0)->LowNote, before.LowNote);
    EXPECT_EQ(Template().GetKeyboardZone(0)->HighNote, before.HighNote);
    EXPECT_EQ(Template().GetHistorySize(), 2);
    ASSERT_TRUE(MenuCommand(F::kIdUndo));
    EXPECT_EQ(*Template().GetKeyboardZone(0), before);
}

TEST_F(DevicePanelTest, OnlyNotesOnChannelOneAskForARepaint)
{
    StartWithTemplate();
    EXPECT_TRUE(Panel().OnMIDIMessage(0x90, 60, 100));
    EXPECT_TRUE(Panel().OnMIDIMessage(0x80, 60, 0));
    EXPECT_FALSE(Panel().OnMIDIMessage(0x91, 60, 100));
    EXPECT_FALSE(Panel().OnMIDIMessage(0xB0, 7, 100));
}

// ---- Transfer buttons --------------------------------------------------------

TEST_F(DevicePanelTest, TransferButtonsListenAndUploadWhenThereAreDevices)
{
    StartWithTemplate({"Tessel MIDI"});
    ASSERT_GE(MIDIManager::GetInputIndex(), 0);
    Click(kReceiveButton);
    EXPECT_TRUE(MIDIManager::IsListening());
    EXPECT_TRUE(Panel().IsReceiveAnimationOn());
    Click(kReceiveButton);
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());

    Click(kSendButton);
    EXPECT_TRUE(Panel().IsSendAnimationOn());
    EXPECT_TRUE(StatusText().StartsWith("Sending template to device: "));
}

TEST_F(DevicePanelTest, AFailedListenPutsTheReceiveLightOut)
{
    const int device = StartEditor({"Tessel MIDI"}).front();
    OpenTemplate("Panel");
    // The input stays selected but can no longer be opened.
    m_midi->SetInputFails(device, true);
    ASSERT_FALSE(MIDIManager::SelectInput(MIDIManager::GetInputIndex()));

    Click(kReceiveButton);
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_EQ(StatusText(), "Invalid input device");
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());
    // Nothing pulses, so the idle passes can stop.
    EXPECT_FALSE(Panel().Animate(101));
    EXPECT_FALSE(App().NeedsIdlePasses());

    // A double click says the same, and claims no listen stopped.
    DoubleClick(kReceiveButton);
    EXPECT_EQ(StatusText(), "Invalid input device");
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());
    EXPECT_EQ(m_messages.size(), 1u);
}

// A double click on a panel button is one click: the toolkit's double
// click comes as a release with no press of its own, and so does its last
// release.
TEST_F(DevicePanelTest, ADoubleClickOnAPanelButtonIsOneClick)
{
    const int device = StartEditor({"Tessel MIDI"}).front();
    OpenTemplate("Panel");

    DoubleClick(kReceiveButton);
    EXPECT_TRUE(MIDIManager::IsListening());
    EXPECT_TRUE(Panel().IsReceiveAnimationOn());
    EXPECT_TRUE(StatusText().StartsWith("Listening for template dump from device: ")) << StatusText();
    DoubleClick(kReceiveButton);
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());

    DoubleClick(kSendButton);
    ASSERT_TRUE(m_midi->WaitIdle());
    RunIdle(3);
    ASSERT_TRUE(m_midi->WaitIdle());
    EXPECT_EQ(m_midi->Sent(device).size(), 4112u); // one template

    DoubleClick(kZonesSwitch);
    EXPECT_TRUE(Template().ZonesEnabled());
    EXPECT_EQ(Template().GetHistorySize(), 1);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DevicePanelTest, TransferButtonsDoNothingWithoutDevices)
{
    StartWithTemplate();
    Move(kReceiveButton);
    EXPECT_FALSE(Panel().GetReceiveButton().IsHovered());
    Click(kReceiveButton);
    Click(kSendButton);
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());
    EXPECT_FALSE(Panel().IsSendAnimationOn());
}

TEST_F(DevicePanelTest, LightsPulseOnlyWhileOn)
{
    StartWithTemplate();
    EXPECT_FALSE(Panel().Animate(101));
    Panel().StartReceiveAnimation();
    EXPECT_TRUE(Panel().Animate(101));
    Panel().StartSendAnimation();
    EXPECT_FALSE(Panel().IsReceiveAnimationOn());
    EXPECT_TRUE(Panel().Animate(51));
    Panel().StopSendAnimation();
    EXPECT_FALSE(Panel().Animate(200));
}

// ---- Selection info ----------------------------------------------------------

TEST_F(DevicePanelTest, SelectionInfoOfOneControlIsItsName)
{
    StartWithTemplate();
    Click(Centre(57));
    Panel().ShowSelectionInfo();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].Text, "Forward\n");
    EXPECT_EQ(m_messages[0].Caption, "Selection info");
}
}
