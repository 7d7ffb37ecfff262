// A template received or a file dropped while the main window asks a
// question, shows a file chooser, runs a template dialog or has a menu open:
// the command acts on the template it asked about (or showed when the menu
// opened), and what arrived opens once it is over.

#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/PanelCanvas.h"
#include "Common/app/Selection.h"
#include "Common/app/SyxFileDropTarget.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateLocalData.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/Common/app/TemplatesByName.h"
#include "tests/support/DialogDriver.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <ostream>
#include <tuple>

namespace
{
using F = CMainFrame;
using TemplateDumps::Bytes;

const wxString kRevertQuestion = "This template is already loaded.  Do you want to revert to the version on disk?";
const wxString kHeldStatus = "Template dump completed - it opens once this dialog is closed";
const wxString kHeldByMenuStatus = "Template dump completed - it opens once the menu is closed";

enum class Arrival
{
    Dump,
    Drop,
};

// Where the command waits for the user while the template or file arrives.
enum class Wait
{
    Question,
    Chooser,
    Dialog,
    ContextMenu,
    MenuBar,
};

class MainWindowWhileAskingTest;

struct CommandCase
{
    const char* Name;
    Wait During;
    // The templates the command finds: "T0", "T1" and "T2" are open from
    // t0.syx, t1.syx and t2.syx (T2 current); these are edited, the last
    // one made current.
    std::vector<const char*> Edited;
    // The answers to the message boxes, in order.
    std::vector<int> Answers;
    std::function<void(MainWindowWhileAskingTest&)> Run;
    std::function<void(MainWindowWhileAskingTest&)> Check;
};

// Test names say the case; gtest would print its bytes.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.Name;
}

void PrintTo(Arrival arrival, std::ostream* out)
{
    *out << (arrival == Arrival::Dump ? "a template received" : "a file dropped");
}

class MainWindowWhileAskingTest : public AppFixture,
                                  public testing::WithParamInterface<std::tuple<CommandCase, Arrival>>
{
public:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_device = StartEditor({"Tessel MIDI"}).front();
        ASSERT_GE(MIDIManager::GetInputIndex(), 0);
        for (const char* name : {"T0", "T1", "T2"})
        {
            const std::string file = wxString(name).Lower().ToStdString() + ".syx";
            MainWindow()->OpenTemplate(WriteFile(file, TemplateDumps::Named(name)).string(), true);
        }
        m_dropped = WriteFile("t3.syx", TemplateDumps::Named("T3"));
    }

    std::filesystem::path File(const char* name) const
    {
        return m_home / (wxString(name).Lower().ToStdString() + ".syx");
    }

    CEditorTemplate* Current() { return MainWindow()->GetCurrentTemplate(); }

    // The open templates with this name.
    std::vector<CEditorTemplate*> Named(const wxString& name)
    {
        return TemplatesByName::Named(MainWindow()->GetOpenTemplates(), name);
    }

    // The one open template with this name; null (and a failure) when
    // there is none or more.
    CEditorTemplate* One(const wxString& name) { return TemplatesByName::One(MainWindow()->GetOpenTemplates(), name); }

    void Select(const wxString& name)
    {
        const COpenTemplates& open = MainWindow()->GetOpenTemplates();
        for (int i = 0; i < open.GetCount(); ++i)
        {
            if (open.Get(i)->GetLocals()->GetName() == name)
                MainWindow()->SelectTemplate(i);
        }
    }

    CMainFrame* Window() { return MainWindow(); }
    int Count() { return MainWindow()->GetOpenTemplates().GetCount(); }
    bool Menu(int id) { return MenuCommand(id); }
    void AnswerFileDialog(const std::filesystem::path& path) { m_fileAnswers.push_back(wxString(path.string())); }
    std::vector<wxString> Messages() const { return MessageTexts(); }
    const std::filesystem::path& Home() const { return m_home; }
    static Bytes Read(const std::filesystem::path& path) { return ReadFile(path); }
    bool Closing() { return wxPendingDelete.Member(MainWindow()); }

    // Runs the modal dialog's action once its loop runs, after the arrival.
    void WhileDialog(std::function<void(wxDialog&)> action)
    {
        WhenModal([this, action = std::move(action)](wxDialog& dialog) {
            Arrive();
            action(dialog);
        });
    }

    // The current template's control 0 selected.
    void SelectFirstControl()
    {
        CSelection& selection = MainWindow()->GetDevicePanel()->GetSelection();
        selection.Clear();
        selection.Add(CPlacedControl(0, Current()->GetControl(0)));
        MainWindow()->UpdateSelectionState();
    }

    // The current template's control 0 selected, its context menu opens.
    void ContextMenuOnFirstControl()
    {
        SelectFirstControl();
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, MainWindow()->GetId(), wxDefaultPosition);
        event.SetEventObject(MainWindow());
        MainWindow()->ProcessWindowEvent(event);
    }

    // A menu of the menu bar opens, or closes, as the toolkit tells the
    // window; the toolkit runs the chosen item after the close.
    void MenuBarMenu(const wxString& title, bool open)
    {
        wxMenuBar* bar = MainWindow()->GetMenuBar();
        wxMenu* menu = bar->GetMenu(static_cast<size_t>(bar->FindMenu(title)));
        wxMenuEvent event(open ? wxEVT_MENU_OPEN : wxEVT_MENU_CLOSE, 0, menu);
        event.SetEventObject(menu);
        MainWindow()->ProcessWindowEvent(event);
    }

    // A submenu of a menu of the menu bar opens, or closes.
    void MenuBarSubmenu(const wxString& title, int id, bool open)
    {
        wxMenuBar* bar = MainWindow()->GetMenuBar();
        wxMenuItem* item = bar->GetMenu(static_cast<size_t>(bar->FindMenu(title)))->FindItem(id);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->GetSubMenu(), nullptr);
        wxMenuEvent event(open ? wxEVT_MENU_OPEN : wxEVT_MENU_CLOSE, 0, item->GetSubMenu());
        event.SetEventObject(item->GetSubMenu());
        MainWindow()->ProcessWindowEvent(event);
    }

    static wxString SaveQuestion(const wxString& name) { return "Save changes to template \"" + name + "\"?"; }

    // What arrives: a template from the device, or t3.syx dropped on the
    // window. It is held while the user is being asked.
    void Arrive()
    {
        ASSERT_FALSE(m_arrived) << "one arrival per command";
        m_arrived = true;
        const int before = Count();
        if (ArrivalKind() == Arrival::Dump)
        {
            m_midi->Inject(m_device, TemplateDumps::Named("Received"));
            ASSERT_TRUE(m_midi->WaitIdle());
            RunIdle(3);
            const Wait during = std::get<0>(GetParam()).During;
            EXPECT_EQ(StatusText(), during == Wait::ContextMenu || during == Wait::MenuBar ? kHeldByMenuStatus
                                                                                           : kHeldStatus);
        }
        else
        {
            auto* target = dynamic_cast<CSyxFileDropTarget*>(MainWindow()->GetPanelCanvas()->GetDropTarget());
            ASSERT_NE(target, nullptr);
            wxArrayString paths;
            paths.Add(m_dropped.string());
            EXPECT_TRUE(target->OnDropFiles(0, 0, paths));
        }
        EXPECT_EQ(Count(), before) << "it waits for the end of the question";
    }

    Arrival ArrivalKind() const { return std::get<1>(GetParam()); }
    wxString ArrivedName() const { return ArrivalKind() == Arrival::Dump ? "Received" : "T3"; }

protected:
    MIDI::VirtualService::DeviceId m_device = 0;
    std::filesystem::path m_dropped;
    bool m_arrived = false;
};

// The template dialog's name field becomes name, and OK is pressed.
void RenameAndPressOK(wxDialog& dialog, const wxString& name)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID("Template_Name")));
    ASSERT_NE(field, nullptr);
    field->SetValue(name);
    DialogDriver::Press(dialog, wxID_OK);
}

using T = MainWindowWhileAskingTest;

const CommandCase kCommands[] = {
    {"RevertReadsTheFileAgainInPlace", Wait::Question, {"T2", "T0"}, {wxYES},
     [](T& t) { t.Window()->OpenTemplate(t.File("T0").string(), true); },
     [](T& t) {
         EXPECT_EQ(t.Messages(), std::vector<wxString>{kRevertQuestion});
         // T0 read again, once; T2 keeps its edits.
         EXPECT_TRUE(t.Named("T0 edited").empty());
         if (CEditorTemplate* reverted = t.One("T0"))
         {
             EXPECT_TRUE(reverted->IsSaved());
         }
         if (CEditorTemplate* kept = t.One("T2 edited"))
         {
             EXPECT_FALSE(kept->IsSaved());
         }
         EXPECT_EQ(t.Count(), 4);
     }},
    {"CloseWithYesSavesAndClosesTheTemplateAskedAbout", Wait::Question, {"T1"}, {wxYES},
     [](T& t) { ASSERT_TRUE(t.Menu(F::kIdClose)); },
     [](T& t) {
         EXPECT_EQ(t.Messages(), std::vector<wxString>{T::SaveQuestion(t.File("T1").string())});
         EXPECT_EQ(T::Read(t.File("T1")), TemplateDumps::Named("T1 edited"));
         EXPECT_TRUE(t.Named("T1 edited").empty());
         EXPECT_EQ(t.Count(), 3);
     }},
    {"CloseWithNoClosesTheTemplateAskedAbout", Wait::Question, {"T1"}, {wxNO},
     [](T& t) { ASSERT_TRUE(t.Menu(F::kIdClose)); },
     [](T& t) {
         EXPECT_EQ(t.Messages(), std::vector<wxString>{T::SaveQuestion(t.File("T1").string())});
         EXPECT_EQ(T::Read(t.File("T1")), TemplateDumps::Named("T1"));
         EXPECT_TRUE(t.Named("T1 edited").empty());
         EXPECT_EQ(t.Count(), 3);
     }},
    {"SaveOfANewTemplateWritesThatTemplate", Wait::Chooser, {}, {},
     [](T& t) {
         ASSERT_TRUE(t.Menu(F::kIdNew));
         t.Current()->GetLocals()->SetName("New one");
         t.AnswerFileDialog(t.Home() / "new.syx");
         ASSERT_TRUE(t.Menu(F::kIdSave));
     },
     [](T& t) {
         CEditorTemplate* created = t.One("New one");
         ASSERT_NE(created, nullptr);
         EXPECT_TRUE(created->IsSaved());
         EXPECT_EQ(created->GetFileName(), (t.Home() / "new.syx").string());
         EXPECT_EQ(T::Read(t.Home() / "new.syx"), created->ToSysEx().Bytes());
         EXPECT_EQ(t.Count(), 5);
     }},
    {"SaveAsWritesTheTemplateAskedAbout", Wait::Chooser, {"T1"}, {},
     [](T& t) {
         t.AnswerFileDialog(t.Home() / "copy.syx");
         ASSERT_TRUE(t.Menu(F::kIdSaveAs));
     },
     [](T& t) {
         EXPECT_EQ(T::Read(t.Home() / "copy.syx"), TemplateDumps::Named("T1 edited"));
         CEditorTemplate* saved = t.One("T1 edited");
         ASSERT_NE(saved, nullptr);
         EXPECT_TRUE(saved->IsSaved());
         EXPECT_EQ(saved->GetFileName(), (t.Home() / "copy.syx").string());
         EXPECT_EQ(t.Count(), 4);
     }},
    {"QuitAsksAboutEachModifiedTemplateOnce", Wait::Question, {"T2"}, {wxNO, wxNO, wxNO},
     [](T& t) { ASSERT_TRUE(t.Menu(F::kIdQuit)); },
     [](T& t) {
         std::vector<wxString> questions{T::SaveQuestion(t.File("T2").string())};
         // A received template has no file and is modified: it is asked
         // about too; the dropped file opens saved.
         CEditorTemplate* received = t.ArrivalKind() == Arrival::Dump ? t.One("Received") : nullptr;
         if (received)
             questions.push_back(T::SaveQuestion(received->GetName()));
         EXPECT_EQ(t.Messages(), questions);
         EXPECT_TRUE(t.Closing());
         EXPECT_EQ(t.Count(), 4);
     }},
    {"TemplateSettingsChangeTheTemplateTheyShow", Wait::Dialog, {}, {},
     [](T& t) {
         t.Select("T1");
         t.WhileDialog([](wxDialog& dialog) { RenameAndPressOK(dialog, "Renamed"); });
         ASSERT_TRUE(t.Menu(F::kIdTemplateSettings));
     },
     [](T& t) {
         CEditorTemplate* renamed = t.One("Renamed");
         ASSERT_NE(renamed, nullptr);
         EXPECT_EQ(renamed->GetFileName(), t.File("T1").string());
         // The change is an undo step of the template it changed.
         EXPECT_TRUE(renamed->CanUndo());
         if (CEditorTemplate* arrived = t.One(t.ArrivedName()))
         {
             EXPECT_FALSE(arrived->CanUndo());
         }
         EXPECT_EQ(t.Count(), 4);
     }},
    {"ContextMenuCommandsActOnTheTemplateShown", Wait::ContextMenu, {}, {},
     [](T& t) {
         t.Select("T1");
         t.ContextMenuOnFirstControl();
     },
     [](T& t) {
         CEditorTemplate* edited = t.One("T1");
         ASSERT_NE(edited, nullptr);
         EXPECT_EQ(edited->GetUndoDescription(), "Delete Control");
         if (CEditorTemplate* arrived = t.One(t.ArrivedName()))
         {
             EXPECT_FALSE(arrived->CanUndo());
         }
         EXPECT_EQ(t.Count(), 4);
     }},
    {"MenuBarDeleteActsOnTheTemplateShownWhenTheMenuOpened", Wait::MenuBar, {}, {},
     [](T& t) {
         t.Select("T1");
         t.SelectFirstControl();
         t.MenuBarMenu("Edit", true);
         t.Arrive();
         t.MenuBarMenu("Edit", false);
         ASSERT_TRUE(t.Menu(F::kIdDelete));
     },
     [](T& t) {
         CEditorTemplate* edited = t.One("T1");
         ASSERT_NE(edited, nullptr);
         EXPECT_EQ(edited->GetUndoDescription(), "Delete Control");
         EXPECT_EQ(t.Current()->GetLocals()->GetName(), t.ArrivedName());
         EXPECT_EQ(t.Count(), 4);
     }},
    {"MenuBarCloseAsksAboutTheTemplateShownWhenTheMenuOpened", Wait::MenuBar, {"T1"}, {wxNO},
     [](T& t) {
         t.MenuBarMenu("File", true);
         t.Arrive();
         t.MenuBarMenu("File", false);
         ASSERT_TRUE(t.Menu(F::kIdClose));
     },
     [](T& t) {
         EXPECT_EQ(t.Messages(), std::vector<wxString>{T::SaveQuestion(t.File("T1").string())});
         EXPECT_TRUE(t.Named("T1 edited").empty());
         EXPECT_EQ(t.Count(), 3);
     }},
    {"MenuBarTemplateItemChoosesTheTemplateListedWhenTheMenuOpened", Wait::MenuBar, {}, {},
     [](T& t) {
         // T2 current: the second item is T1.
         t.MenuBarMenu("Template", true);
         t.Arrive();
         t.MenuBarMenu("Template", false);
         ASSERT_TRUE(t.Menu(F::kIdTemplateFirst + 1));
     },
     [](T& t) {
         const COpenTemplates& open = t.Window()->GetOpenTemplates();
         ASSERT_EQ(t.Count(), 4);
         EXPECT_EQ(open.Get(0)->GetLocals()->GetName(), t.ArrivedName());
         EXPECT_EQ(open.Get(1)->GetLocals()->GetName(), "T1");
         EXPECT_EQ(open.Get(2)->GetLocals()->GetName(), "T2");
     }},
    {"MenuBarMenuClosedByAMessageBoxHoldsNoLonger", Wait::MenuBar, {}, {},
     [](T& t) {
         // The toolkit closes the menu for the box and does not say so.
         t.MenuBarMenu("Help", true);
         t.Arrive();
         wxGetApp().ShowMessage("A message over the menu", wxOK);
     },
     [](T& t) {
         EXPECT_EQ(t.Messages(), std::vector<wxString>{"A message over the menu"});
         EXPECT_EQ(t.Current()->GetLocals()->GetName(), t.ArrivedName());
         EXPECT_EQ(t.Count(), 4);
     }},
    {"MenuBarMenuClosesWithItsSubmenu", Wait::MenuBar, {}, {},
     [](T& t) {
         // Only the menu's close is said; its submenu closes with it.
         t.MenuBarMenu("File", true);
         t.MenuBarSubmenu("File", F::kIdRecentFiles, true);
         t.Arrive();
         t.MenuBarMenu("File", false);
     },
     [](T& t) {
         EXPECT_EQ(t.Current()->GetLocals()->GetName(), t.ArrivedName());
         EXPECT_EQ(t.Count(), 4);
     }},
};

TEST_P(MainWindowWhileAskingTest, ActsOnTheTemplateItAskedAbout)
{
    const CommandCase& c = std::get<0>(GetParam());
    for (const char* name : c.Edited)
    {
        Select(name);
        Current()->GetLocals()->SetName(wxString(name) + " edited");
        Current()->SetSaved(false);
    }
    if (ArrivalKind() == Arrival::Dump)
    {
        ASSERT_TRUE(MenuCommand(F::kIdListen));
    }
    m_messages.clear();
    if (c.During == Wait::Question || c.During == Wait::MenuBar)
    {
        // Behind a menu it arrives before the command asks.
        const bool arriveAtQuestion = c.During == Wait::Question;
        m_answer = [this, arriveAtQuestion, answers = c.Answers, next = std::size_t(0)](const Message&) mutable {
            if (arriveAtQuestion && next == 0)
                Arrive();
            return next < answers.size() ? answers[next++] : wxOK;
        };
    }
    else if (c.During == Wait::Chooser)
    {
        m_whileFileDialog = [this](const CFileDialogRequest&) { Arrive(); };
    }
    else if (c.During == Wait::ContextMenu)
    {
        m_popupChoice = [this](const PopupMenu&) {
            Arrive();
            return F::kIdDelete;
        };
    }
    c.Run(*this);
    // What was held opens after the event that ended the question.
    if (!Closing())
        RunIdle(2);
    ASSERT_TRUE(m_arrived);

    c.Check(*this);
    // The arrival is open once, as it came.
    if (CEditorTemplate* arrived = One(ArrivedName()))
    {
        EXPECT_EQ(arrived->IsSaved(), ArrivalKind() == Arrival::Drop);
        EXPECT_EQ(arrived->HasFile(), ArrivalKind() == Arrival::Drop);
    }
    // One listen receives one template.
    EXPECT_FALSE(MIDIManager::IsListening());
}

INSTANTIATE_TEST_SUITE_P(Commands, MainWindowWhileAskingTest,
                         testing::Combine(testing::ValuesIn(kCommands), testing::Values(Arrival::Dump, Arrival::Drop)),
                         [](const testing::TestParamInfo<MainWindowWhileAskingTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) == Arrival::Dump ? "_Received" : "_Dropped");
                         });
} // namespace
