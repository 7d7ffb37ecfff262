// Edits whose setters change more than their own field, on a template
// opened from a dump: undo gives back the bytes the dump held, and a
// template that says it is saved holds the bytes it was saved with.

#include "Common/app/Clipboard.h"
#include "Common/app/Selection.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/formats/SarnixTemplate.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using DumpEdits::ByteEdits;
using SarnixDumpBytes::RecordOffset;

// Offsets inside a control record.
constexpr int kType = 8;
constexpr int kFlagsAndAction = 13;
constexpr int kSendFlags = 14;
constexpr int kFormat = 15;
constexpr int kSnapshotLow = 21;

int At(int id, int field)
{
    return static_cast<int>(RecordOffset(id)) + field;
}

class EditUndoBytesTest : public testing::Test
{
protected:
    // Opened as a file is: read, repaired, saved.
    void Open(const ByteEdits& stored)
    {
        int pos = 0;
        ASSERT_TRUE(m_template.FromSysEx(DumpEdits::Stream(DumpEdits::Edited(SarnixDumpBytes::FactoryDump(), stored)),
                                         &pos));
        m_template.Validate();
        ASSERT_TRUE(m_host.Messages.empty()) << m_host.Messages[0].Text;
        m_template.SetSaved(true);
    }

    unsigned char Byte(int offset) const { return m_template.ToSysEx()[static_cast<std::size_t>(offset)]; }

    // The handle of a control as the panel's selection makes it.
    CPlacedControl Handle(int id) { return CPlacedControl(id, m_template.GetControl(id)); }

    CSelection Selected(int id)
    {
        CSelection selection;
        selection.Add(Handle(id));
        return selection;
    }

    void UndoAll()
    {
        while (m_template.CanUndo())
            m_template.Undo();
    }

    CTestHost m_host;
    CSarnixTemplate m_template;
};

struct SUndoCase
{
    const char* What;
    ByteEdits Stored;
    // Submits the edits to the template.
    std::function<void(CSarnixTemplate&, const std::function<CPlacedControl(int)>&)> Edit;
    // The byte the edits change beside their own field, and what the dump
    // holds there.
    int Offset;
    unsigned char Held;
};

TEST_F(EditUndoBytesTest, UndoGivesBackWhatTheSettersChangedBesideTheirField)
{
    const SUndoCase cases[] = {
        {"high 10 then low 100 clamp a pot's default value",
         {{At(0, kType), 0x01}},
         [](CSarnixTemplate& t, const auto& handle) {
             t.Submit(std::make_unique<CSetOnValueCommand>(handle(0), 10));
             t.Submit(std::make_unique<CSetOffValueCommand>(handle(0), 100));
         },
         At(0, kSnapshotLow), 0x00},
        {"a high value on a control stored with its invert flag set",
         {{At(0, kType), 0x01}, {At(0, kSendFlags), 0x58}},
         [](CSarnixTemplate& t, const auto& handle) {
             t.Submit(std::make_unique<CSetOnValueCommand>(handle(0), 100));
         },
         At(0, kSendFlags), 0x58},
        {"CC for disabled control 0 of the factory template",
         {},
         [](CSarnixTemplate& t, const auto& handle) {
             t.Submit(std::make_unique<CSetControlTypeCommand>(handle(0), kControlTypeCC, true));
         },
         761, 0x51},
        {"MMC for a CC button shown from -64 to 63",
         {{At(30, kType), 0x01}, {At(30, kFormat), 0x01}},
         [](CSarnixTemplate& t, const auto& handle) {
             t.Submit(std::make_unique<CSetControlTypeCommand>(handle(30), kControlTypeMMC, true));
         },
         1664, 0x01},
        {"Note On/Off for a momentary CC button with default value 100",
         {{At(30, kType), 0x01}, {At(30, kFlagsAndAction), 0x04}, {At(30, kSnapshotLow), 0x64}},
         [](CSarnixTemplate& t, const auto& handle) {
             t.Submit(std::make_unique<CSetControlTypeCommand>(handle(30), kControlTypeNoteOnOff, true));
         },
         1670, 0x64},
        {"Note On/Off for a step button",
         {{At(30, kType), 0x01}, {At(30, kFlagsAndAction), 0x10}},
         [](CSarnixTemplate& t, const auto& handle) {
             t.Submit(std::make_unique<CSetControlTypeCommand>(handle(30), kControlTypeNoteOnOff, true));
         },
         At(30, kFlagsAndAction), 0x10},
        {"normal, then delete, for a momentary button with default value 100",
         {{At(30, kType), 0x01}, {At(30, kFlagsAndAction), 0x04}, {At(30, kSnapshotLow), 0x64}},
         [](CSarnixTemplate& t, const auto& handle) {
             t.Submit(std::make_unique<CSetActionCommand>(handle(30), kButtonActionNormal));
             CSelection selected;
             selected.Add(handle(30));
             t.Submit(DeleteSelection(selected));
         },
         1670, 0x64},
    };
    for (const SUndoCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        m_template.ClearHistory();
        Open(c.Stored);
        const CSysExStream opened = m_template.ToSysEx();
        ASSERT_EQ(Byte(c.Offset), c.Held);

        c.Edit(m_template, [this](int id) { return Handle(id); });
        EXPECT_NE(Byte(c.Offset), c.Held) << "the edit changes the byte";
        UndoAll();
        EXPECT_EQ(Byte(c.Offset), c.Held);
        EXPECT_TRUE(m_template.ToSysEx() == opened);
        EXPECT_TRUE(m_template.IsSaved());
    }
}

TEST_F(EditUndoBytesTest, ANoteDoesNotStepAfterATypeChangeAndUndoBringsTheStepBack)
{
    Open({{At(30, kType), 0x01}, {At(30, kFlagsAndAction), 0x10}});
    CBaseControlState& state = *m_template.GetControl(30);
    const int notified = m_host.ActionNotifications;
    m_template.Submit(std::make_unique<CSetControlTypeCommand>(Handle(30), kControlTypeNoteOnOff, true));
    EXPECT_EQ(state.Action, kButtonActionNormal);
    EXPECT_GT(m_host.ActionNotifications, notified) << "the panels that show the action are told";
    EXPECT_EQ(Byte(At(30, kFlagsAndAction)), 0x00);
    EXPECT_EQ(m_template.GetHistorySize(), 1) << "one step";

    m_template.Undo();
    EXPECT_EQ(state.Action, kButtonActionStep);
    m_template.Redo();
    EXPECT_EQ(state.Action, kButtonActionNormal);
}

// Action bits in the record of an MMC control, which holds no action: the
// control is no toggle button, neither when its type changes nor when it is
// swapped onto another control and its type changed there.
TEST_F(EditUndoBytesTest, ActionBitsOfAnMMCRecordNeverBecomeAnAction)
{
    Open({{At(56, kType), 0x05}, {At(56, kFlagsAndAction), 0x08}, {At(30, kType), 0x01}});
    const CSysExStream opened = m_template.ToSysEx();
    EXPECT_EQ(m_template.GetControl(56)->Action, kButtonActionNormal);
    EXPECT_EQ(Byte(At(56, kFlagsAndAction)), 0x08) << "kept as read";

    m_template.Submit(std::make_unique<CSetControlTypeCommand>(Handle(56), kControlTypeCC, true));
    EXPECT_EQ(m_template.GetControl(56)->Action, kButtonActionNormal);
    EXPECT_EQ(Byte(At(56, kFlagsAndAction)), 0x00);
    UndoAll();

    m_template.Submit(SwapControls(Selected(56), Selected(30)));
    m_template.Submit(std::make_unique<CSetControlTypeCommand>(Handle(30), kControlTypeCC, true));
    EXPECT_EQ(m_template.GetControl(30)->Action, kButtonActionNormal);
    EXPECT_EQ(Byte(At(30, kFlagsAndAction)), 0x00);
    UndoAll();
    EXPECT_TRUE(m_template.ToSysEx() == opened);
}

TEST_F(EditUndoBytesTest, ANormalActionClampsTheDefaultValueAsItsOwnStep)
{
    Open({{At(30, kType), 0x01}});
    CBaseControlState& state = *m_template.GetControl(30);
    m_template.Submit(std::make_unique<CSetActionCommand>(Handle(30), kButtonActionMomentary));
    m_template.Submit(std::make_unique<CSetSnapshotValueCommand>(Handle(30), 100));
    m_template.Submit(std::make_unique<CSetActionCommand>(Handle(30), kButtonActionNormal));
    // A plain button sends its low value on a snapshot.
    EXPECT_EQ(state.GetSnapshotValue(), 0);
    m_template.Undo();
    EXPECT_EQ(state.GetSnapshotValue(), 100);
    m_template.Redo();

    // Saved; any edit of the control and its undo: the saved bytes.
    m_template.SetSaved(true);
    const CSysExStream saved = m_template.ToSysEx();
    m_template.Submit(std::make_unique<CSetNameCommand>(Handle(30), "Edited", true));
    m_template.Undo();
    EXPECT_TRUE(m_template.IsSaved());
    EXPECT_EQ(Byte(1670), saved[1670]);
    EXPECT_TRUE(m_template.ToSysEx() == saved);
}

TEST_F(EditUndoBytesTest, SelectingShowingAndEditingAControlChangeNothingItHolds)
{
    // Stored as the device keeps it: a plain button whose default value is
    // not its low value.
    Open({{At(30, kType), 0x01}, {At(30, kFlagsAndAction), 0x04}, {At(30, kSnapshotLow), 0x64}});
    CBaseControlState& state = *m_template.GetControl(30);
    state.Action = kButtonActionNormal;
    m_template.SetSaved(true);
    const CSysExStream saved = m_template.ToSysEx();
    const int notified = m_host.SnapshotNotifications;

    CSelection selection = Selected(30);
    selection.EditSingle();
    const auto command = std::make_unique<CSetMIDIControlLSBNumCommand>(selection[0], 7);
    EXPECT_EQ(state.GetSnapshotValue(), 100);
    EXPECT_TRUE(m_template.ToSysEx() == saved);
    EXPECT_EQ(m_host.SnapshotNotifications, notified);
}
} // namespace
