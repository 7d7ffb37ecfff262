#include "Common/model/PlacedControl.h"

#include "Common/model/BaseControlState.h"
#include "tests/support/FakeTemplate.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace
{
// A CC control whose snapshot value is outside both the button rule (the
// off value) and the pot rule (the range).
CBaseControlState OutOfRangeCC()
{
    CBaseControlState s;
    s.ControlType = kControlTypeCC;
    s.OffValue = 10;
    s.OnValue = 20;
    s.SnapshotValue = 64;
    return s;
}

TEST(PlacedControl, SetStateTakesThePotKindFromTheIDAndChangesNothingElse)
{
    struct
    {
        int ID;
        bool PotKind;
    } const cases[] = {
        {0, true},   // pot
        {63, true},  // expression pedal is continuous
        {24, false}, // button
        {62, false}, // sustain pedal is a button
        {86, false}, // imported control
    };
    for (const auto& c : cases)
    {
        CTestHost host;
        CBaseControlState s = OutOfRangeCC();
        s.PotKind = !c.PotKind;
        CPlacedControl placed;
        placed.ID = c.ID;
        placed.SetState(&s);
        EXPECT_EQ(placed.GetState(), &s);
        EXPECT_EQ(s.PotKind, c.PotKind) << c.ID;
        // Selecting or showing a control places it: what it holds stays.
        EXPECT_EQ(s.SnapshotValue, 64) << c.ID;
        EXPECT_EQ(host.SnapshotNotifications, 0) << c.ID;
    }
}

TEST(PlacedControl, NullStateIsAllowed)
{
    CPlacedControl placed(5, nullptr);
    EXPECT_EQ(placed.GetState(), nullptr);
    EXPECT_EQ(placed.GetID(), 5);
    placed.CopyStateFrom(CBaseControlState());
    EXPECT_EQ(placed.GetState(), nullptr);
}

TEST(PlacedControl, CopyStateFromFitsTheStateToTheTargetID)
{
    CBaseControlState source = OutOfRangeCC();
    CPlacedControl pot(0, &source);
    ASSERT_TRUE(source.PotKind);

    CBaseControlState target;
    CPlacedControl button(24, &target);
    source.SnapshotValue = 15;
    button.CopyStateFrom(source);
    EXPECT_TRUE(target == source);
    EXPECT_FALSE(target.PotKind);
    EXPECT_EQ(target.SnapshotValue, 10);
    EXPECT_EQ(source.SnapshotValue, 15);
    EXPECT_TRUE(source.PotKind);

    // A note that steps (an imported control of an older model) plays as
    // a plain note button on the target.
    CBaseControlState note;
    note.ControlType = kControlTypeNoteOnOff;
    note.Action = kButtonActionStep;
    note.OffValue = 90;
    note.SnapshotValue = 0;
    button.CopyStateFrom(note);
    EXPECT_EQ(target.Action, kButtonActionNormal);
    EXPECT_EQ(target.SnapshotValue, 90);
}

// A pot that left its 14-bit format keeps its values there (16383 and
// 9000); pasted elsewhere they are what the target's fields take: an
// encoder in the 14-bit format keeps them, any other pot or button takes
// them to 127. A drum pad's auto-off time likewise.
TEST(PlacedControl, APasteKeepsValuesInsideTheTargetsFields)
{
    CTestHost host;
    const struct
    {
        const char* What;
        int ID;
        eMIDIControlType Type;
        eDisplayFormat Format;
        int Low, High, AutoOff;
    } cases[] = {
        {"an encoder in 14 bits", 8, kControlTypeCC, kDisplayFormat14Bit, 9000, 16383, 5000},
        {"an encoder", 8, kControlTypeCC, kDisplayFormat0To127, 127, 127, 5000},
        {"a pot", 0, kControlTypeNRPN, kDisplayFormat0To127, 127, 127, 5000},
        {"a button", 24, kControlTypeCC, kDisplayFormat0To127, 127, 127, 5000},
        {"a drum pad", 70, kControlTypeCC, kDisplayFormat0To127, 127, 127, 5000},
        {"a drum pad's note", 70, kControlTypeDrumNote, kDisplayFormat0To127, 127, 127, 127},
        {"a note button", 24, kControlTypeNoteOnOff, kDisplayFormat0To127, 127, 127, 5000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        CBaseControlState source;
        source.ControlType = c.Type;
        source.DisplayFormat = c.Format;
        source.SetOffValue(9000, false);
        source.SetOnValue(16383, false);
        source.SetDrumAutoOffTime(5000);
        CBaseControlState target;
        CPlacedControl(c.ID, &target).CopyStateFrom(source);
        EXPECT_EQ(target.GetOffValue(), c.Low);
        EXPECT_EQ(target.GetOnValue(), c.High);
        EXPECT_EQ(target.GetDrumAutoOffTime(), c.AutoOff);
        EXPECT_EQ(source.GetOffValue(), 9000);
    }
}

TEST(PlacedControl, CreateCopyPointsAtTheSameState)
{
    CBaseControlState s = OutOfRangeCC();
    const CPlacedControl placed(3, &s);
    s.SnapshotValue = 99;
    const std::unique_ptr<CPlacedControl> copy = placed.CreateCopy();
    EXPECT_EQ(copy->GetID(), 3);
    EXPECT_EQ(copy->GetState(), &s);
    EXPECT_EQ(s.SnapshotValue, 99);
}

TEST(PlacedControl, CopyingAHandleCopiesBothFields)
{
    CBaseControlState s;
    const CPlacedControl placed(7, &s);
    CPlacedControl copy(placed);
    EXPECT_EQ(copy.GetID(), 7);
    EXPECT_EQ(copy.GetState(), &s);
    CPlacedControl assigned;
    assigned = placed;
    EXPECT_EQ(assigned.GetID(), 7);
    EXPECT_EQ(assigned.GetState(), &s);
}

TEST(PlacedControl, RedrawSelectsOnThePanel)
{
    CTestHost host;
    CBaseControlState s;
    CPlacedControl placed(12, &s);
    placed.Redraw(true);
    placed.Redraw(false);
    const std::vector<CTestHost::PanelSelection> expected = {{12, true}, {12, false}};
    EXPECT_EQ(host.PanelSelections, expected);
}

TEST(PlacedControl, ShowInEditWindowReachesTheWindowAndSelects)
{
    for (bool deferred : {true, false})
    {
        CTestHost host;
        CBaseControlState s;
        CPlacedControl placed(30, &s);
        placed.ShowInEditWindow(deferred);
        const std::vector<CTestHost::EditWindowCall> calls = {{30, &s, deferred}};
        EXPECT_EQ(host.EditWindowCalls, calls);
        const std::vector<CTestHost::PanelSelection> selections = {{30, true}};
        EXPECT_EQ(host.PanelSelections, selections);
    }
}

TEST(PlacedControl, AControlOfATemplateNotShownNeitherShowsNorSelects)
{
    CTestHost host;
    CFakeTemplate shown;
    CFakeTemplate other;
    host.ShownTemplate = &shown;
    CPlacedControl placed(other, 3);
    EXPECT_EQ(placed.GetTemplate(), &other);
    EXPECT_EQ(placed.GetState(), other.GetControl(3));
    EXPECT_EQ(placed.CreateCopy()->GetTemplate(), &other);
    placed.ShowInEditWindow(false);
    placed.ShowInEditWindow(true);
    placed.Redraw(true);
    EXPECT_TRUE(host.EditWindowCalls.empty());
    EXPECT_TRUE(host.PanelSelections.empty());

    // Shown, it does both.
    host.ShownTemplate = &other;
    placed.ShowInEditWindow(false);
    EXPECT_EQ(host.EditWindowCalls.size(), 1u);
    EXPECT_EQ(host.PanelSelections, (std::vector<CTestHost::PanelSelection>{{3, true}}));
}
} // namespace
