#include "Common/app/Clipboard.h"

#include "Common/app/ClearCommand.h"
#include "Common/app/PasteCommand.h"
#include "Common/app/Selection.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/model/BaseControlState.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;
using Selected = std::vector<CTestHost::PanelSelection>;

class ClipboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearClipboard();
        // Controls 0-5 each get settings of their own.
        for (int id = 0; id <= 5; ++id)
            Configure(id, wxString::Format("Ctl%d", id), 20 + id);
    }
    void TearDown() override { ClearClipboard(); }

    void Configure(int id, const wxString& name, int number)
    {
        CBaseControlState* state = m_templ.GetControl(id);
        state->SetControlType(kControlTypeCC, true);
        state->SetName(name);
        state->SetMIDIControllerLSBNum(static_cast<uint8_t>(number));
    }

    CSelection Set(const std::vector<int>& ids)
    {
        CSelection set;
        for (int id : ids)
            set.Add(CPlacedControl(id, m_templ.GetControl(id)));
        return set;
    }

    CBaseControlState State(int id) { return *m_templ.GetControl(id); }
    Bytes Dump() const { return m_templ.ToSysEx().Bytes(); }

    // A cleared control holds factory values.
    static CBaseControlState Factory() { return CBaseControlState(); }

    CTestHost m_host;
    CSarnixTemplate m_templ;
};

TEST_F(ClipboardTest, CopiesDoNotFollowLaterEditsAndPasteAnyNumberOfTimes)
{
    const CBaseControlState copied = State(1);
    CopySelection(Set({1}));
    Configure(1, "Changed", 99);
    ASSERT_NE(State(1), copied);

    ASSERT_TRUE(CanPasteClipboard(Set({3})));
    m_templ.Submit(PasteSelection(Set({3})));
    m_templ.Submit(PasteSelection(Set({4})));
    EXPECT_EQ(State(3), copied);
    EXPECT_EQ(State(4), copied);
    EXPECT_EQ(m_templ.GetUndoDescription(), "Paste Control");
}

TEST_F(ClipboardTest, EachCopyReplacesTheClipboard)
{
    CopySelection(Set({1, 2}));
    CopySelection(Set({4}));
    ASSERT_EQ(GetClipboard().GetCount(), 1);
    EXPECT_EQ(GetClipboard()[0].GetID(), 4);
    EXPECT_FALSE(CanPasteClipboard(Set({1, 2})));
    EXPECT_TRUE(CanPasteClipboard(Set({5})));
}

TEST_F(ClipboardTest, CopyOfTheClipboardItselfKeepsItsContent)
{
    CopySelection(Set({1, 2}));
    CopySelection(GetClipboard());
    ASSERT_EQ(GetClipboard().GetCount(), 2);
    EXPECT_EQ(*GetClipboard()[1].GetState(), State(2));
}

TEST_F(ClipboardTest, CutIsOneUndoStepThatRestoresTheDumpExactly)
{
    const Bytes before = Dump();
    const CBaseControlState one = State(1);
    const CBaseControlState two = State(2);

    auto cut = CutSelection(Set({1, 2}));
    // The clipboard is filled when the cut is made, the controls cleared
    // only when it runs.
    ASSERT_EQ(GetClipboard().GetCount(), 2);
    EXPECT_EQ(State(1), one);
    EXPECT_EQ(cut->GetDescription(), "Cut Controls");
    m_templ.Submit(std::move(cut));

    EXPECT_EQ(State(1), Factory());
    EXPECT_EQ(State(2), Factory());
    EXPECT_EQ(m_templ.GetHistorySize(), 1);
    EXPECT_EQ(m_templ.GetUndoDescription(), "Cut Controls");

    m_host.PanelSelections.clear();
    m_templ.Undo();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(m_host.PanelSelections, (Selected{{1, true}, {2, true}}));
    EXPECT_GT(m_host.EditWindowHides, 0);

    m_host.PanelSelections.clear();
    m_templ.Redo();
    EXPECT_EQ(State(1), Factory());
    EXPECT_EQ(State(2), Factory());
    EXPECT_EQ(m_host.PanelSelections, (Selected{{2, false}, {1, false}}));

    // What was cut pastes back, whatever happens to the cleared controls.
    Configure(1, "Later", 1);
    m_templ.Submit(PasteSelection(Set({1, 2})));
    EXPECT_EQ(State(1), one);
    EXPECT_EQ(State(2), two);
    EXPECT_EQ(m_templ.GetUndoDescription(), "Paste Controls");
}

TEST_F(ClipboardTest, DescriptionsTakeAnSForMoreThanOneControl)
{
    EXPECT_EQ(DeleteSelection(Set({1}))->GetDescription(), "Delete Control");
    EXPECT_EQ(DeleteSelection(Set({1, 2}))->GetDescription(), "Delete Controls");
    EXPECT_EQ(CutSelection(Set({1}))->GetDescription(), "Cut Control");
    EXPECT_EQ(PasteSelection(Set({1}))->GetDescription(), "Paste Control");
    EXPECT_EQ(PasteSelection(Set({1, 2, 3}))->GetDescription(), "Paste Controls");
    EXPECT_EQ(CClearCommand(CPlacedControl()).GetDescription(), "Delete Control");
    EXPECT_EQ(CPasteCommand(CPlacedControl(), CBaseControlState()).GetDescription(), "Paste Control");
}

TEST_F(ClipboardTest, DeleteClearsEachControlAndUndoRestoresTheDump)
{
    const Bytes before = Dump();
    auto command = DeleteSelection(Set({0, 3, 5}));
    ASSERT_EQ(command->GetCount(), 3u);
    m_templ.Submit(std::move(command));
    for (int id : {0, 3, 5})
        EXPECT_EQ(State(id), Factory()) << id;
    EXPECT_EQ(State(1).GetName(), "Ctl1");
    // A cleared pot stays a pot.
    EXPECT_TRUE(m_templ.GetControl(0)->PotKind);
    const Bytes cleared = Dump();

    m_templ.Undo();
    EXPECT_EQ(Dump(), before);
    m_templ.Redo();
    EXPECT_EQ(Dump(), cleared);
}

TEST_F(ClipboardTest, PasteSelectsTheTargetAndUndoDeselectsIt)
{
    const Bytes before = Dump();
    CopySelection(Set({1}));
    auto paste = PasteSelection(Set({2}));
    paste->Execute();
    m_host.PanelSelections.clear();
    EXPECT_FALSE(paste->RefreshDialog(false));
    EXPECT_EQ(m_host.PanelSelections, (Selected{{2, true}}));
    paste->UnExecute();
    EXPECT_FALSE(paste->RefreshDialog(true));
    EXPECT_EQ(m_host.PanelSelections, (Selected{{2, true}, {2, false}}));
    EXPECT_EQ(Dump(), before);
}

TEST_F(ClipboardTest, NothingPastesOntoControlsThatCannotTakeTheState)
{
    // Button 1 sends a note, which no pot can send.
    m_templ.GetControl(24)->SetControlType(kControlTypeNoteOnOff, true);
    CopySelection(Set({24}));
    EXPECT_FALSE(CanPasteClipboard(Set({1})));
    EXPECT_TRUE(CanPasteClipboard(Set({25})));
    EXPECT_FALSE(CanPasteClipboard(CSelection()));

    CopySelection(CSelection());
    EXPECT_FALSE(CanPasteClipboard(Set({1})));
}

TEST_F(ClipboardTest, ImportedControlsAreCopiedButNeverTargets)
{
    m_templ.GetImportedControls().emplace_back();
    m_templ.GetImportedControls().back().SetName("Import");
    CopySelection(Set({86}));
    EXPECT_TRUE(CanPasteClipboard(Set({1})));
    EXPECT_FALSE(CanPasteClipboard(Set({86})));
    CopySelection(Set({1}));
    EXPECT_FALSE(CanPasteClipboard(Set({86})));
}

TEST_F(ClipboardTest, SwapExchangesTwoControlsInOneStep)
{
    const Bytes before = Dump();
    const CBaseControlState one = State(1);
    const CBaseControlState two = State(2);
    CopySelection(Set({4}));

    auto swap = SwapControls(Set({1}), Set({2}));
    EXPECT_EQ(swap->GetDescription(), "Swap controls");
    m_templ.Submit(std::move(swap));
    EXPECT_EQ(State(1), two);
    EXPECT_EQ(State(2), one);
    EXPECT_EQ(m_templ.GetHistorySize(), 1);
    // The clipboard is not touched.
    ASSERT_EQ(GetClipboard().GetCount(), 1);
    EXPECT_EQ(GetClipboard()[0].GetID(), 4);

    m_templ.Undo();
    EXPECT_EQ(Dump(), before);
}

TEST_F(ClipboardTest, MoveLeavesTheSourceAtFactoryValues)
{
    const Bytes before = Dump();
    const CBaseControlState one = State(1);
    auto move = MoveControl(Set({1}), Set({2}));
    EXPECT_EQ(move->GetDescription(), "Move control");
    m_templ.Submit(std::move(move));
    EXPECT_EQ(State(2), one);
    EXPECT_EQ(State(1), Factory());
    EXPECT_EQ(GetClipboard().GetCount(), 0);
    m_templ.Undo();
    EXPECT_EQ(Dump(), before);
}

TEST_F(ClipboardTest, MoveOntoAnOverlappingSetClearsTheOverlap)
{
    const Bytes before = Dump();
    const CBaseControlState two = State(2);
    m_templ.Submit(MoveControl(Set({1, 2}), Set({2, 3})));
    EXPECT_EQ(State(3), two);
    EXPECT_EQ(State(1), Factory());
    EXPECT_EQ(State(2), Factory());
    m_templ.Undo();
    EXPECT_EQ(Dump(), before);
}

TEST_F(ClipboardTest, PasteOntoFewerTargetsPastesOnlyWhatPairs)
{
    CopySelection(Set({1, 2}));
    const CBaseControlState four = State(4);
    auto paste = PasteSelection(Set({3}));
    EXPECT_EQ(paste->GetCount(), 1u);
    m_templ.Submit(std::move(paste));
    EXPECT_EQ(State(3), State(1));
    EXPECT_EQ(State(4), four);
}

TEST_F(ClipboardTest, CommandsOnAControlWithoutAStateDoNothing)
{
    const Bytes before = Dump();
    CClearCommand clear{CPlacedControl(90, nullptr)};
    CPasteCommand paste{CPlacedControl(90, nullptr), State(1)};
    clear.Execute();
    paste.Execute();
    paste.UnExecute();
    clear.UnExecute();
    EXPECT_EQ(Dump(), before);
}
}
