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
