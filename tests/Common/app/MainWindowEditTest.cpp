#include "tests/support/PanelFixture.h"

#include "Common/app/Clipboard.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Selection.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"

#include <wx/menu.h>

#include <fstream>
#include <vector>

namespace
{
using F = CMainFrame;
using Bytes = std::vector<unsigned char>;

class MainWindowEditTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        ClearClipboard();
    }

    // An editor with one template open whose controls 0-7 (the pots) each
    // have settings of their own.
    void Start()
    {
        StartWithTemplate();
        for (int id = 0; id < 8; ++id)
            Configure(id, wxString::Format("Pot%d", id + 1), 40 + id);
    }

    CEditorTemplate* Current() { return MainWindow()->GetCurrentTemplate(); }
    CSelection& Selection() { return Panel().GetSelection(); }
    CBaseControlState State(int id) { return *Current()->GetControl(id); }
    Bytes Dump() { return Current()->ToSysEx().Bytes(); }
    wxString UndoLabel() { return MainWindow()->GetMenuBar()->FindItem(F::kIdUndo)->GetItemLabel(); }
    wxString RedoLabel() { return MainWindow()->GetMenuBar()->FindItem(F::kIdRedo)->GetItemLabel(); }

    void Configure(int id, const wxString& name, int number)
    {
        CBaseControlState* state = Current()->GetControl(id);
        state->SetControlType(kControlTypeCC, true);
        state->SetName(name);
        state->SetMIDIControllerLSBNum(static_cast<uint8_t>(number));
    }

    // Selects these controls as the panel does, and the menus follow.
    void Select(const std::vector<int>& ids)
    {
        Selection().Clear();
        for (int id : ids)
            Selection().Add(CPlacedControl(id, Current()->GetControl(id)));
        MainWindow()->UpdateSelectionState();
    }

    // Presses on one control, drags it onto another and releases there.
    void DragControl(int from, int onto, bool copy = false) { Drag(Centre(from), Centre(onto), false, copy); }

    // True when the window passed the key on.
    bool KeyPassedOn(int code, bool shift = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_shiftDown = shift;
        event.SetEventObject(MainWindow());
        return !MainWindow()->ProcessWindowEvent(event) || event.GetSkipped();
    }

    void ContextMenu()
    {
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, MainWindow()->GetId(), wxDefaultPosition);
        event.SetEventObject(MainWindow());
        MainWindow()->ProcessWindowEvent(event);
    }

    static const PopupItem* FindItem(const PopupMenu& menu, int id)
    {
        for (const PopupItem& item : menu)
        {
            if (item.Id == id)
                return &item;
        }
        return nullptr;
    }

    static std::vector<int> ItemIDs(const PopupMenu& menu)
    {
        std::vector<int> ids;
        for (const PopupItem& item : menu)
            ids.push_back(item.Id);
        return ids;
    }

    // Undo, then redo: the dump goes back to before and forth to after.
    void ExpectUndoAndRedo(const Bytes& before, const Bytes& after)
    {
        ASSERT_TRUE(MenuCommand(F::kIdUndo));
        EXPECT_EQ(Dump(), before);
        ASSERT_TRUE(MenuCommand(F::kIdRedo));
        EXPECT_EQ(Dump(), after);
    }
};

TEST_F(MainWindowEditTest, SelectAllThenDeleteIsOneUndoStep)
{
    Start();
    const Bytes before = Dump();
    const CBaseControlState withoutButton = State(80);
    ASSERT_TRUE(MenuCommand(F::kIdSelectAll));
    ASSERT_EQ(Selection().GetCount(), 78);
    ASSERT_TRUE(MenuCommand(F::kIdDelete));

    for (int id = 0; id < 78; ++id)
        EXPECT_EQ(State(id), CBaseControlState()) << id;
    // Controls without a button are not selected, so not deleted.
    EXPECT_EQ(State(80), withoutButton);
    EXPECT_EQ(Current()->GetHistorySize(), 1);
    EXPECT_EQ(UndoLabel(), "&Undo Delete Controls\tCtrl+Z");
    EXPECT_FALSE(Current()->IsSaved());
    EXPECT_TRUE(MainWindow()->GetTitle().EndsWith("*"));

    const Bytes after = Dump();
    ASSERT_NE(after, before);
    ExpectUndoAndRedo(before, after);
    EXPECT_EQ(RedoLabel(), "Can't redo\tCtrl+Shift+Z");
}

TEST_F(MainWindowEditTest, CutThenPasteMovesTheSettingsInTwoUndoSteps)
{
    Start();
    const Bytes before = Dump();
    const CBaseControlState one = State(1);
    Select({1});
    ASSERT_TRUE(MenuCommand(F::kIdCut));
    EXPECT_EQ(State(1), CBaseControlState());
    EXPECT_EQ(UndoLabel(), "&Undo Cut Control\tCtrl+Z");

    Select({5});
    ASSERT_TRUE(MenuCommand(F::kIdPaste));
    EXPECT_EQ(State(5), one);
    EXPECT_EQ(UndoLabel(), "&Undo Paste Control\tCtrl+Z");
    EXPECT_EQ(Current()->GetHistorySize(), 2);
    const Bytes after = Dump();

    ASSERT_TRUE(MenuCommand(F::kIdUndo));
    EXPECT_EQ(RedoLabel(), "&Redo Paste Control\tCtrl+Shift+Z");
    ASSERT_TRUE(MenuCommand(F::kIdUndo));
    EXPECT_EQ(Dump(), before);
    ASSERT_TRUE(MenuCommand(F::kIdRedo));
    ASSERT_TRUE(MenuCommand(F::kIdRedo));
    EXPECT_EQ(Dump(), after);
}

TEST_F(MainWindowEditTest, CopyThenPasteOntoSeveralControlsPairsThemInOrder)
{
    Start();
    const Bytes before = Dump();
    const CBaseControlState one = State(1);
    const CBaseControlState two = State(2);
    Select({1, 2});
    ASSERT_TRUE(MenuCommand(F::kIdCopy));
    EXPECT_EQ(Dump(), before); // a copy changes nothing
    EXPECT_FALSE(Current()->CanUndo());
    Configure(1, "Later", 1); // the clipboard keeps what was copied

    // Paste needs as many targets as were copied.
    Select({6});
    EXPECT_FALSE(MainWindow()->GetMenuBar()->FindItem(F::kIdPaste)->IsEnabled());
    EXPECT_FALSE(MenuCommand(F::kIdPaste));

    Select({7, 6});
    const Bytes edited = Dump();
    ASSERT_TRUE(MenuCommand(F::kIdPaste));
    EXPECT_EQ(State(7), one);
    EXPECT_EQ(State(6), two);
    EXPECT_EQ(UndoLabel(), "&Undo Paste Controls\tCtrl+Z");
    ExpectUndoAndRedo(edited, Dump());
}

TEST_F(MainWindowEditTest, NothingPastesOntoAControlThatCannotTakeTheState)
{
    Start();
    Current()->GetControl(24)->SetControlType(kControlTypeNoteOnOff, true);
    Select({24});
    ASSERT_TRUE(MenuCommand(F::kIdCopy));
    Select({3}); // a pot sends no notes
    EXPECT_FALSE(MenuCommand(F::kIdPaste));
    Select({25});
    EXPECT_TRUE(MenuCommand(F::kIdPaste));
}

TEST_F(MainWindowEditTest, DraggingOntoAConfiguredControlSwapsThem)
{
    Start();
    const Bytes before = Dump();
    const CBaseControlState one = State(1);
    const CBaseControlState three = State(3);
    DragControl(1, 3);
    EXPECT_EQ(State(1), three);
    EXPECT_EQ(State(3), one);
    EXPECT_EQ(Current()->GetHistorySize(), 1);
    EXPECT_EQ(UndoLabel(), "&Undo Swap controls\tCtrl+Z");
    EXPECT_EQ(SelectedIDs(), std::vector<int>{3});
    ExpectUndoAndRedo(before, Dump());
}

TEST_F(MainWindowEditTest, DraggingOntoADisabledControlMovesTheSettings)
{
    Start();
    Current()->GetControl(4)->Reset();
    const Bytes before = Dump();
    const CBaseControlState two = State(2);
    DragControl(2, 4);
    EXPECT_EQ(State(4), two);
    EXPECT_EQ(State(2), CBaseControlState());
    EXPECT_EQ(Current()->GetHistorySize(), 1);
    EXPECT_EQ(UndoLabel(), "&Undo Move control\tCtrl+Z");
    ExpectUndoAndRedo(before, Dump());
}

TEST_F(MainWindowEditTest, ACopyDropPastesAndReplacesTheClipboard)
{
    Start();
    Select({6});
    ASSERT_TRUE(MenuCommand(F::kIdCopy));
    const Bytes before = Dump();
    const CBaseControlState one = State(1);
    DragControl(1, 3, true);
    EXPECT_EQ(State(3), one);
    EXPECT_EQ(State(1), one);
    EXPECT_EQ(UndoLabel(), "&Undo Paste Control\tCtrl+Z");
    ASSERT_EQ(GetClipboard().GetCount(), 1);
    EXPECT_EQ(GetClipboard()[0].GetID(), 1);
    ExpectUndoAndRedo(before, Dump());
}

TEST_F(MainWindowEditTest, UndoAndRedoClearTheSelectionFirst)
{
    Start();
    Select({1});
    ASSERT_TRUE(MenuCommand(F::kIdCopy));
    Select({2});
    ASSERT_TRUE(MenuCommand(F::kIdPaste));
    Select({5, 6});
    // The undone paste deselects its target; nothing else stays selected.
    ASSERT_TRUE(MenuCommand(F::kIdUndo));
    EXPECT_TRUE(Selection().IsEmpty());
    Select({5, 6});
    ASSERT_TRUE(MenuCommand(F::kIdRedo));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{2});
}

TEST_F(MainWindowEditTest, GetInfoListsTheFirstTenAndTheLastSelectedControl)
{
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdSelectAll));
    ASSERT_TRUE(MenuCommand(F::kIdGetInfo));
    ASSERT_EQ(m_messages.size(), 1u);
    // Selected in the order the panel's buttons were made: the left top
    // buttons, then the encoders; the last is the second X/Y pad axis.
    wxString expected = "78 controls selected:\n\n";
    for (int n = 1; n <= 8; ++n)
        expected += wxString::Format("Left Top Button %d\n", n);
    expected += "Encoder 1\nEncoder 2\n\n .......\n\nPad X2\n";
    EXPECT_EQ(m_messages[0].Text, expected);
    EXPECT_EQ(m_messages[0].Caption, "Selection info");
}

TEST_F(MainWindowEditTest, NewFromSelectionCopiesTheSelectedControlsWithoutAnUndoStep)
{
    Start();
    CEditorTemplate* original = Current();
    const CBaseControlState one = State(1);
    const CBaseControlState three = State(3);
    Select({1, 3});
    wxCommandEvent event(wxEVT_MENU, F::kIdNewFromSelection);
    event.SetEventObject(MainWindow());
    MainWindow()->ProcessWindowEvent(event);

    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    ASSERT_NE(Current(), original);
    EXPECT_FALSE(Current()->IsSaved());
    EXPECT_FALSE(Current()->HasFile());
    EXPECT_FALSE(Current()->CanUndo());
    EXPECT_EQ(State(1), one);
    EXPECT_EQ(State(3), three);
    std::unique_ptr<CEditorTemplate> fresh(wxGetApp().CreateTemplate());
    EXPECT_EQ(State(2), *fresh->GetControl(2));
    EXPECT_FALSE(original->CanUndo());
}

// ---- Context menu --------------------------------------------------------

TEST_F(MainWindowEditTest, ContextMenuOfOneControlWithImportedControls)
{
    Start();
    std::vector<CBaseControlState>& imported = Current()->GetImportedControls();
    imported.push_back(State(2)); // already on control 2
    CBaseControlState note;
    note.SetControlType(kControlTypeNoteOnOff, true);
    note.SetName("Note");
    note.SetLongName("Long & Note");
    imported.push_back(note); // a pot cannot send notes
    CBaseControlState mmc;
    mmc.SetControlType(kControlTypeMMC, true);
    mmc.SetMMCControlType(kMMCRecordPause);
    imported.push_back(mmc);
    CBaseControlState cc;
    cc.SetControlType(kControlTypeCC, true);
    cc.SetName("Cutoff");
    imported.push_back(cc);

    Select({1});
    ContextMenu();
    ASSERT_EQ(m_popups.size(), 1u);
    const PopupMenu& menu = m_popups[0];
    EXPECT_EQ(ItemIDs(menu), (std::vector<int>{F::kIdCut, F::kIdCopy, F::kIdPaste, F::kIdDelete, wxID_SEPARATOR,
                                               F::kIdEditSelection, F::kIdGetInfo, wxID_SEPARATOR,
                                               F::kIdImportedControlsMenu}));
    const std::vector<wxString> labels{"Cu&t", "&Copy", "&Paste", "&Delete"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(menu[i].Label, labels[i]);
    EXPECT_EQ(FindItem(menu, F::kIdEditSelection)->Label, "&Edit selection...");
    EXPECT_EQ(FindItem(menu, F::kIdGetInfo)->Label, "&Get Info...");
    EXPECT_FALSE(FindItem(menu, F::kIdPaste)->Enabled); // nothing copied
    EXPECT_TRUE(FindItem(menu, F::kIdCut)->Enabled);

    const PopupItem* sub = FindItem(menu, F::kIdImportedControlsMenu);
    EXPECT_EQ(sub->Label, "Imported Controls");
    ASSERT_EQ(sub->Items.size(), 4u);
    struct Expected
    {
        wxString Label;
        bool Checked;
        bool Enabled;
    };
    const std::vector<Expected> expected{{"Pot3 (CC)", true, true},
                                         {"Long && Note (Note On/Off)", false, false},
                                         {"Record Pause (MMC)", false, false},
                                         {"Cutoff (CC)", false, true}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sub->Items[i].Id, F::kIdImportedFirst + static_cast<int>(i));
        EXPECT_EQ(sub->Items[i].Kind, wxITEM_CHECK);
        EXPECT_EQ(sub->Items[i].Label, expected[i].Label);
        EXPECT_EQ(sub->Items[i].Checked, expected[i].Checked);
        EXPECT_EQ(sub->Items[i].Enabled, expected[i].Enabled);
    }
}

TEST_F(MainWindowEditTest, ChoosingAnImportedControlAssignsItInOneUndoStep)
{
    Start();
    CBaseControlState cc;
    cc.SetControlType(kControlTypeCC, true);
    cc.SetName("Cutoff");
    cc.SetMIDIControllerLSBNum(74);
    Current()->GetImportedControls().push_back(State(0));
    Current()->GetImportedControls().push_back(cc);
    const Bytes before = Dump();

    Select({5});
    m_popupChoice = [](const PopupMenu&) { return F::kIdImportedFirst + 1; };
    ContextMenu();
    EXPECT_EQ(State(5), cc);
    EXPECT_EQ(UndoLabel(), "&Undo Assign Imported Control\tCtrl+Z");
    ExpectUndoAndRedo(before, Dump());
}

TEST_F(MainWindowEditTest, ImportedControlsListAtMost513)
{
    Start();
    for (int count : {100, 600})
    {
        SCOPED_TRACE(count);
        Current()->GetImportedControls().assign(static_cast<std::size_t>(count), CBaseControlState());
        Select({1});
        m_popups.clear();
        ContextMenu();
        ASSERT_EQ(m_popups.size(), 1u);
        const PopupItem* sub = FindItem(m_popups[0], F::kIdImportedControlsMenu);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->Items.size(), static_cast<std::size_t>(std::min(count, 513)));
        EXPECT_EQ(sub->Items.back().Id, F::kIdImportedFirst + std::min(count, 513) - 1);
    }
}

TEST_F(MainWindowEditTest, ContextMenuOfSeveralControlsHasNoImportedControls)
{
    Start();
    Current()->GetImportedControls().emplace_back();
    Select({1, 2});
    ASSERT_TRUE(MenuCommand(F::kIdCopy));
    Select({3, 4});

    // With two selected, a right press leaves the selection alone.
    Mouse(wxEVT_RIGHT_DOWN, Centre(6));
    EXPECT_EQ(SelectedIDs(), (std::vector<int>{3, 4}));
    ContextMenu();
    ASSERT_EQ(m_popups.size(), 1u);
    EXPECT_EQ(ItemIDs(m_popups[0]), (std::vector<int>{F::kIdCut, F::kIdCopy, F::kIdPaste, F::kIdDelete,
                                                      wxID_SEPARATOR, F::kIdGetInfo}));
    EXPECT_TRUE(FindItem(m_popups[0], F::kIdPaste)->Enabled);
}

TEST_F(MainWindowEditTest, RightPressOnOneControlSelectsItBeforeTheMenu)
{
    Start();
    Select({1});
    Mouse(wxEVT_RIGHT_DOWN, Centre(6));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{6});
}

TEST_F(MainWindowEditTest, ContextMenuWithNothingSelectedShowsNothing)
{
    Start();
    MainWindow()->GetEditControlDialog()->Show();
    Select({});
    ContextMenu();
    EXPECT_TRUE(m_popups.empty());
    EXPECT_FALSE(MainWindow()->GetEditControlDialog()->IsShown());
}

TEST_F(MainWindowEditTest, ContextMenuCommandsActOnTheSelection)
{
    Start();
    const CBaseControlState one = State(1);
    Select({1});
    m_popupChoice = [](const PopupMenu&) { return F::kIdCopy; };
    ContextMenu();
    Select({2});
    m_popupChoice = [](const PopupMenu&) { return F::kIdPaste; };
    ContextMenu();
    EXPECT_EQ(State(2), one);
    m_popupChoice = [](const PopupMenu&) { return F::kIdDelete; };
    ContextMenu();
    EXPECT_EQ(State(2), CBaseControlState());
    EXPECT_EQ(UndoLabel(), "&Undo Delete Control\tCtrl+Z");
}

// ---- Keys ---------------------------------------------------------------

TEST_F(MainWindowEditTest, NavigationKeysGoToThePanelUnlessTheSettingsWindowIsShown)
{
    Start();
    Select({});
    EXPECT_FALSE(KeyPassedOn(WXK_TAB, true));
    // Backwards from nothing: the highest ID that has a button.
    EXPECT_EQ(SelectedIDs(), std::vector<int>{77});
    EXPECT_FALSE(KeyPassedOn(WXK_TAB));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{0});

    MainWindow()->GetEditControlDialog()->Show();
    for (int code : {int(WXK_TAB), int(WXK_RETURN), int(WXK_RIGHT), int(WXK_PAGEDOWN)})
    {
        EXPECT_TRUE(KeyPassedOn(code)) << code;
        EXPECT_EQ(SelectedIDs(), std::vector<int>{0}) << code;
    }
    MainWindow()->GetEditControlDialog()->Hide();
    EXPECT_TRUE(KeyPassedOn('x')); // other keys are passed on
}

// ---- Help and closing ---------------------------------------------------------

TEST_F(MainWindowEditTest, ViewHelpOpensTheHelpPage)
{
    StartEditor();
    // No help page among the resources: nothing is opened.
    ASSERT_TRUE(MenuCommand(F::kIdViewHelp));
    EXPECT_TRUE(m_launchedURLs.empty());

    std::ofstream(m_home / "resources" / "help.html") << "<html></html>";
    ASSERT_TRUE(MenuCommand(F::kIdViewHelp));
    ASSERT_EQ(m_launchedURLs.size(), 1u);
    EXPECT_EQ(m_launchedURLs[0], "file://" + (m_home / "resources" / "help.html").string());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MainWindowEditTest, ViewHelpWithoutABrowserSaysSoAndNamesTheFile)
{
    StartEditor();
    const std::string page = (m_home / "resources" / "help.html").string();
    std::ofstream(page) << "<html></html>";
    m_browserOpens = false;
    ASSERT_TRUE(MenuCommand(F::kIdViewHelp));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].Text, "No browser could open the help page:\n" + page);
}

TEST_F(MainWindowEditTest, QuitAsksAboutTheModifiedTemplateUntilItMayClose)
{
    Start();
    CMainFrame* window = MainWindow();
    ASSERT_TRUE(MenuCommand(F::kIdNew)); // no file: Yes opens the save dialog
    ASSERT_EQ(window->GetOpenTemplates().GetCount(), 2);
    window->GetOpenTemplates().Get(0)->SetSaved(false);
    window->GetOpenTemplates().Get(1)->SetSaved(true);
    const wxString question =
        wxString::Format("Save changes to template \"%s\"?", window->GetOpenTemplates().Get(0)->GetName());

    // Yes, then the save dialog is cancelled: the window stays.
    m_answer = [](const Message&) { return wxYES; };
    ASSERT_TRUE(MenuCommand(F::kIdQuit));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{question});
    EXPECT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_FALSE(wxPendingDelete.Member(window));

    m_messages.clear();
    m_answer = [](const Message&) { return wxCANCEL; };
    ASSERT_TRUE(MenuCommand(F::kIdQuit));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{question});
    EXPECT_FALSE(wxPendingDelete.Member(window));
    EXPECT_EQ(window->GetOpenTemplates().GetCount(), 2);

    m_messages.clear();
    m_answer = [](const Message&) { return wxNO; };
    ASSERT_TRUE(MenuCommand(F::kIdQuit));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{question});
    EXPECT_TRUE(wxPendingDelete.Member(window));
}
}
