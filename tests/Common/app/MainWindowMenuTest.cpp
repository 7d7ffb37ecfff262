#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/CountingObserver.h"
#include "tests/Common/app/TemplateDumps.h"

#include <wx/menu.h>
#include <wx/statusbr.h>

namespace
{
using F = CMainFrame;

class MainWindowMenuTest : public AppFixture
{
protected:
    void Start() { StartEditor({"Tessel MIDI"}); }

    wxMenuItem* Item(int id) { return MainWindow()->GetMenuBar()->FindItem(id); }

    wxMenu* Menu(const wxString& title)
    {
        wxMenuBar* bar = MainWindow()->GetMenuBar();
        return bar->GetMenu(static_cast<size_t>(bar->FindMenu(title)));
    }

    std::filesystem::path OpenFile(const std::string& file, const std::string& name)
    {
        const auto path = WriteFile(file, TemplateDumps::Named(name));
        MainWindow()->OpenTemplate(path.string(), true);
        return path;
    }
};

// One item of a menu, in menu order; a separator has id wxID_SEPARATOR.
struct Row
{
    int Id;
    wxString Label;
    wxString Help;
    wxItemKind Kind;
    bool EnabledWithout; // no template open
    bool EnabledWith;    // one template open
};

constexpr int kSep = wxID_SEPARATOR;
const Row kSeparator{kSep, "", "", wxITEM_SEPARATOR, true, true};

const std::vector<Row> kFileMenu{
    {F::kIdNew, "&New\tCtrl+N", "Create a new empty template", wxITEM_NORMAL, true, true},
    {F::kIdOpen, "&Open...\tCtrl+O", "Open file...", wxITEM_NORMAL, true, true},
    {F::kIdClose, "&Close", "Close current template", wxITEM_NORMAL, false, true},
    kSeparator,
    {F::kIdSave, "&Save\tCtrl+S", "Save file", wxITEM_NORMAL, false, true},
    {F::kIdSaveAs, "S&ave As...\tCtrl+Shift+S", "Save file as...", wxITEM_NORMAL, false, true},
    kSeparator,
    {F::kIdImportControls, "&Import Controls from Template...\tCtrl+I", "Import controls from another template",
     wxITEM_NORMAL, false, true},
    {F::kIdImportNames, "Import Names from &Plug-in...\tCtrl+Shift+I", "Import parameter names from a plug-in",
     wxITEM_NORMAL, true, true},
    kSeparator,
    // Enabled once the opened file is in the recent list.
    {F::kIdRecentFiles, "Recent files...", "", wxITEM_NORMAL, false, true},
    kSeparator,
    {F::kIdQuit, "&Quit\tCtrl+Q", "Quit the editor", wxITEM_NORMAL, true, true},
};

const std::vector<Row> kEditMenu{
    {F::kIdUndo, "Can't undo\tCtrl+Z", "Undo", wxITEM_NORMAL, false, false},
    {F::kIdRedo, "Can't redo\tCtrl+Shift+Z", "Redo", wxITEM_NORMAL, false, false},
    kSeparator,
    {F::kIdCut, "Cu&t\tCtrl+X", "Cut", wxITEM_NORMAL, false, false},
    {F::kIdCopy, "&Copy\tCtrl+C", "Copy", wxITEM_NORMAL, false, false},
    {F::kIdPaste, "&Paste\tCtrl+V", "Paste", wxITEM_NORMAL, false, false},
    {F::kIdDelete, "&Delete\tDel", "Delete", wxITEM_NORMAL, false, false},
    kSeparator,
    {F::kIdSelectAll, "Select &All\tCtrl+A", "Select All", wxITEM_NORMAL, false, true},
    {F::kIdGetInfo, "&Get Info...\tCtrl+G", "Info on selected control(s)", wxITEM_NORMAL, false, false},
};

const std::vector<Row> kDeviceMenu{
    {F::kIdSelectDevices, "&Select MIDI input/output device...", "Choose input and output MIDI devices",
     wxITEM_NORMAL, true, true},
    kSeparator,
    {F::kIdListen, "&Listen for template dump\tCtrl+L", "Listen for a template dump from the hardware",
     wxITEM_CHECK, true, true},
    {F::kIdUpload, "&Upload template\tCtrl+U", "Send a template dump to the hardware", wxITEM_NORMAL, false, true},
    kSeparator,
    {F::kIdBulkDumps, "&Bulk dumps...\tCtrl+B", "Dump multiple templates", wxITEM_NORMAL, true, true},
};

// The toolkit keeps no empty accelerator column after a label's tab.
const std::vector<Row> kHelpMenu{
    {F::kIdViewHelp, "&View help...", "View documentation", wxITEM_NORMAL, true, true},
    {F::kIdVisitWebsite, "Visit the Brelmark &website...", "Visit the Brelmark website", wxITEM_NORMAL, true, true},
    {F::kIdOnlineSupport, "Online &support...", "Visit the online support pages", wxITEM_NORMAL, true, true},
    {F::kIdAbout, "&About...\tF1", "Show about dialog", wxITEM_NORMAL, true, true},
    {F::kIdPreferences, "&Preferences...\tCtrl-,", "Edit preferences", wxITEM_NORMAL, true, true},
};

// The Template menu before any template, and with one open.
std::vector<Row> TemplateMenu(const wxString& firstItem, bool with)
{
    return {
        {F::kIdTemplateSettings, "Edit Se&ttings...\tCtrl+T", "Edit the settings of the current template",
         wxITEM_NORMAL, with, with},
        {F::kIdMIDIGroups, "MIDI &Groups...\tCtrl+G", "Edit the Keyboard and Common MIDI port & channel groups",
         wxITEM_NORMAL, with, with},
        kSeparator,
        {F::kIdEnableZones, "Enable Keyboard &Zones", "Use zones", wxITEM_CHECK, with, with},
        {F::kIdEditZoneMenu, "Edit Keyboard Zone", "", wxITEM_NORMAL, true, true},
        kSeparator,
        {F::kIdTemplateFirst, firstItem, "", wxITEM_RADIO, with, with},
    };
}

void ExpectMenu(wxMenu* menu, const std::vector<Row>& rows, bool withTemplate, const wxString& name)
{
    ASSERT_NE(menu, nullptr) << name;
    ASSERT_EQ(menu->GetMenuItemCount(), rows.size()) << name;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        const wxMenuItem* item = menu->FindItemByPosition(i);
        SCOPED_TRACE(name + " item " + std::to_string(i) + " " + row.Label);
        EXPECT_EQ(item->GetKind(), row.Kind);
        if (row.Id == kSep)
            continue;
        EXPECT_EQ(item->GetId(), row.Id);
        EXPECT_EQ(item->GetItemLabel(), row.Label);
        EXPECT_EQ(item->GetHelp(), row.Help);
        EXPECT_EQ(item->IsEnabled(), withTemplate ? row.EnabledWith : row.EnabledWithout);
    }
}

TEST_F(MainWindowMenuTest, MenusBeforeAndAfterATemplateIsOpened)
{
    Start();
    wxMenuBar* bar = MainWindow()->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 5u); // no View menu on this product
    const std::vector<wxString> titles{"&File", "&Edit", "&Device", "&Template", "&Help"};
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    ExpectMenu(Menu("File"), kFileMenu, false, "File");
    ExpectMenu(Menu("Edit"), kEditMenu, false, "Edit");
    ExpectMenu(Menu("Device"), kDeviceMenu, false, "Device");
    ExpectMenu(Menu("Template"), TemplateMenu("No templates loaded", false), false, "Template");
    ExpectMenu(Menu("Help"), kHelpMenu, false, "Help");
    for (int id = F::kIdEditZoneFirst; id <= F::kIdEditZoneLast; ++id)
    {
        EXPECT_EQ(Item(id)->GetItemLabel(), wxString::Format("&%d...", id - F::kIdEditZoneFirst + 1));
        EXPECT_FALSE(Item(id)->IsEnabled());
    }
    EXPECT_EQ(Menu("File")->FindItem(F::kIdRecentFiles)->GetSubMenu()->GetMenuItemCount(), 0u);

    const auto path = OpenFile("one.syx", "One");
    ExpectMenu(Menu("File"), kFileMenu, true, "File");
    ExpectMenu(Menu("Edit"), kEditMenu, true, "Edit");
    ExpectMenu(Menu("Device"), kDeviceMenu, true, "Device");
    ExpectMenu(Menu("Template"), TemplateMenu(path.string(), true), true, "Template");
    ExpectMenu(Menu("Help"), kHelpMenu, true, "Help");
    EXPECT_TRUE(Item(F::kIdTemplateFirst)->IsChecked());
    EXPECT_FALSE(Item(F::kIdEnableZones)->IsChecked());
    for (int id = F::kIdEditZoneFirst; id <= F::kIdEditZoneLast; ++id)
        EXPECT_FALSE(Item(id)->IsEnabled()); // zones are off in a factory template
    wxMenu* recent = Menu("File")->FindItem(F::kIdRecentFiles)->GetSubMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 1u);
    EXPECT_EQ(recent->FindItemByPosition(0)->GetId(), F::kIdRecentFirst);
    EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabelText(), path.string());
}

TEST_F(MainWindowMenuTest, AcceleratorsUseTheControlKey)
{
    Start();
    struct Case
    {
        int Id;
        int Flags;
        int Key;
    };
    for (const Case& c : {Case{F::kIdNew, wxACCEL_CTRL, 'N'}, Case{F::kIdSaveAs, wxACCEL_CTRL | wxACCEL_SHIFT, 'S'},
                          Case{F::kIdQuit, wxACCEL_CTRL, 'Q'}, Case{F::kIdDelete, wxACCEL_NORMAL, WXK_DELETE},
                          Case{F::kIdListen, wxACCEL_CTRL, 'L'}, Case{F::kIdUpload, wxACCEL_CTRL, 'U'},
                          Case{F::kIdAbout, wxACCEL_NORMAL, WXK_F1}, Case{F::kIdPreferences, wxACCEL_CTRL, ','},
                          Case{F::kIdRedo, wxACCEL_CTRL | wxACCEL_SHIFT, 'Z'}})
    {
        std::unique_ptr<wxAcceleratorEntry> accel(Item(c.Id)->GetAccel());
        ASSERT_TRUE(accel) << c.Id;
        EXPECT_EQ(accel->GetFlags(), c.Flags) << c.Id;
        EXPECT_EQ(accel->GetKeyCode(), c.Key) << c.Id;
    }
}

TEST_F(MainWindowMenuTest, WithoutDevicesSaysSoAndTheTransferItemsAreOff)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "1"}});
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{
                                  "Unable to find any MIDI input and/or output devices!\n\n"
                                  "You may still edit templates, but will be unable to transfer them to/from the "
                                  "hardware."});
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - No Template Loaded");
    EXPECT_FALSE(Item(F::kIdSelectDevices)->IsEnabled());
    EXPECT_FALSE(Item(F::kIdListen)->IsEnabled());
    EXPECT_FALSE(Item(F::kIdUpload)->IsEnabled());
    OpenFile("one.syx", "One");
    // An open template does not make up for a missing output.
    EXPECT_FALSE(Item(F::kIdUpload)->IsEnabled());
    EXPECT_FALSE(Item(F::kIdListen)->IsEnabled());
}

TEST_F(MainWindowMenuTest, StatusBarHasFiveFieldsAcrossThePanel)
{
    Start();
    wxStatusBar* status = MainWindow()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetFieldsCount(), 5);
    const int width = MainWindow()->GetDevicePanel()->GetWidth();
    int total = 0;
    for (int field = 0; field < 5; ++field)
        total += status->GetStatusWidth(field);
    EXPECT_EQ(total, width);
    // Never narrower than the usual widths; field 0 keeps most of the width
    // for file names.
    for (int field : {1, 2, 3})
        EXPECT_GE(status->GetStatusWidth(field), 74);
    EXPECT_GE(status->GetStatusWidth(4), 84);
    EXPECT_GE(status->GetStatusWidth(0), width / 2);
    EXPECT_EQ(MainWindow()->GetClientSize(),
              wxSize(MainWindow()->GetDevicePanel()->GetWidth(), MainWindow()->GetDevicePanel()->GetHeight()));
}

TEST_F(MainWindowMenuTest, StatusFieldsHoldTheLongestTextsOfAReceivedMessage)
{
    Start();
    wxStatusBar* status = MainWindow()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    const std::pair<int, const char*> widest[] = {
        {1, "Prog. Change"}, {1, "Aftertouch"}, {2, "Channel: 16"}, {3, "Data 1: 127"},
        {3, "Value: 127"},   {4, "Velocity: 127"}, {4, "Data 2: 127"},
    };
    for (const auto& [field, text] : widest)
    {
        // The text is drawn 2 pixels in from each side of the field.
        wxRect rect;
        ASSERT_TRUE(status->GetFieldRect(field, rect));
        EXPECT_GE(rect.width, status->GetTextExtent(text).x + 4) << text;
    }
}

TEST_F(MainWindowMenuTest, ClosingATemplateEmptiesTheStatusText)
{
    Start();
    OpenFile("one.syx", "One");
    OpenFile("two.syx", "Two");
    for (int left : {1, 0})
    {
        // The panel names the selected control.
        ASSERT_TRUE(MainWindow()->GetDevicePanel()->SelectControlByID(64, true));
        ASSERT_FALSE(StatusText().empty());
        ASSERT_TRUE(MenuCommand(F::kIdClose));
        EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), left);
        EXPECT_EQ(StatusText(), "");
    }
}

TEST_F(MainWindowMenuTest, TitleFollowsTheCurrentTemplateAndItsModifiedMark)
{
    Start();
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - No Template Loaded");
    const auto path = OpenFile("one.syx", "One");
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + path.string());
    MainWindow()->GetCurrentTemplate()->SetSaved(false);
    MainWindow()->UpdateWindowState();
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + path.string() + "*");
    EXPECT_EQ(Item(F::kIdTemplateFirst)->GetItemLabel(), path.string() + "*");

    // A template without a file shows the name made from its settings.
    ASSERT_TRUE(MenuCommand(F::kIdNew));
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - Unknown - Untitled.syx");
    EXPECT_EQ(Item(F::kIdTemplateFirst)->GetItemLabel(), "Unknown - Untitled.syx");
}

TEST_F(MainWindowMenuTest, TemplateMenuListsTheOpenTemplatesMostRecentFirst)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    const auto two = OpenFile("two.syx", "Two");
    const auto three = OpenFile("three.syx", "Three");
    auto label = [&](int j) { return Item(F::kIdTemplateFirst + j)->GetItemLabel(); };
    EXPECT_EQ(label(0), three.string());
    EXPECT_EQ(label(1), two.string());
    EXPECT_EQ(label(2), one.string());
    EXPECT_TRUE(Item(F::kIdTemplateFirst)->IsChecked());

    // Choosing the second item brings that template to the front.
    ASSERT_TRUE(MenuCommand(F::kIdTemplateFirst + 1));
    EXPECT_EQ(MainWindow()->GetCurrentTemplate()->GetFileName(), two.string());
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCurrentIndex(), 0);
    EXPECT_EQ(label(0), two.string());
    EXPECT_EQ(label(1), three.string());
    EXPECT_TRUE(Item(F::kIdTemplateFirst)->IsChecked());

    // Closing one of three removes exactly one item.
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    EXPECT_EQ(label(0), three.string());
    EXPECT_EQ(label(1), one.string());
    EXPECT_EQ(Item(F::kIdTemplateFirst + 2), nullptr);

    ASSERT_TRUE(MenuCommand(F::kIdClose));
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
    EXPECT_EQ(label(0), "No templates loaded");
    EXPECT_FALSE(Item(F::kIdTemplateFirst)->IsEnabled());
    EXPECT_EQ(Item(F::kIdTemplateFirst + 1), nullptr);
    EXPECT_FALSE(Item(F::kIdTemplateSettings)->IsEnabled());
    EXPECT_FALSE(Item(F::kIdMIDIGroups)->IsEnabled());
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - No Template Loaded");
}

TEST_F(MainWindowMenuTest, TemplateItemsNeverTakeTheIdsOfOtherCommands)
{
    Start();
    const int count = F::kMaxTemplateItems + 3;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(MenuCommand(F::kIdNew));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), count);
    wxMenu* menu = Menu("Template");
    int templateItems = 0;
    for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
    {
        const int id = menu->FindItemByPosition(i)->GetId();
        if (id >= F::kIdTemplateFirst && id <= F::kIdTemplateLast)
            ++templateItems;
        EXPECT_FALSE(id > F::kIdTemplateLast && id != F::kIdEditZoneMenu) << id;
    }
    EXPECT_EQ(templateItems, F::kMaxTemplateItems);
    // The View and imported-control ids stay free for their own commands.
    EXPECT_EQ(MainWindow()->GetMenuBar()->FindItem(F::kIdViewInfo), nullptr);
    EXPECT_EQ(MainWindow()->GetMenuBar()->FindItem(F::kIdImportedFirst), nullptr);
}

TEST_F(MainWindowMenuTest, EditItemsFollowTheSelectionAndTheSettingsWindow)
{
    Start();
    OpenFile("one.syx", "One");
    ASSERT_TRUE(MenuCommand(F::kIdSelectAll));
    for (int id : {F::kIdCut, F::kIdCopy, F::kIdDelete, F::kIdGetInfo, F::kIdSelectAll})
        EXPECT_TRUE(Item(id)->IsEnabled()) << id;
    EXPECT_FALSE(Item(F::kIdPaste)->IsEnabled()); // nothing copied

    // While the settings window is shown, the Edit commands are off.
    MainWindow()->GetEditControlDialog()->Show();
    MainWindow()->UpdateSelectionState();
    for (int id : {F::kIdCut, F::kIdCopy, F::kIdDelete, F::kIdGetInfo, F::kIdSelectAll, F::kIdPaste})
        EXPECT_FALSE(Item(id)->IsEnabled()) << id;
    MainWindow()->GetEditControlDialog()->Hide();
}

TEST_F(MainWindowMenuTest, AFixedControlCanBeCopiedButNotCutOrDeleted)
{
    Start();
    OpenFile("one.syx", "One");
    CSelection& selection = MainWindow()->GetDevicePanel()->GetSelection();
    CBaseControlState imported;
    selection.Add(CPlacedControl(86, &imported)); // beyond the product's last control
    MainWindow()->UpdateSelectionState();
    EXPECT_TRUE(Item(F::kIdCopy)->IsEnabled());
    EXPECT_TRUE(Item(F::kIdGetInfo)->IsEnabled());
    EXPECT_FALSE(Item(F::kIdCut)->IsEnabled());
    EXPECT_FALSE(Item(F::kIdDelete)->IsEnabled());
    selection.Clear();
}

TEST_F(MainWindowMenuTest, UndoAndRedoLabelsNameTheCommands)
{
    Start();
    OpenFile("one.syx", "One");
    CEditorTemplate* current = MainWindow()->GetCurrentTemplate();
    struct Rename : ICommand
    {
        explicit Rename(CEditorTemplate* t) : Target(t) {}
        void Execute() override { Target->SetName("Renamed"); }
        void UnExecute() override { Target->SetName("One"); }
        bool RefreshDialog(bool) override { return true; }
        wxString GetDescription() const override { return "Rename Template"; }
        CEditorTemplate* Target;
    };
    current->Submit(std::make_unique<Rename>(current));
    EXPECT_EQ(Item(F::kIdUndo)->GetItemLabel(), "&Undo Rename Template\tCtrl+Z");
    EXPECT_TRUE(Item(F::kIdUndo)->IsEnabled());
    EXPECT_EQ(Item(F::kIdRedo)->GetItemLabel(), "Can't redo\tCtrl+Shift+Z");
    EXPECT_TRUE(MainWindow()->GetTitle().EndsWith("*"));

    ASSERT_TRUE(MenuCommand(F::kIdUndo));
    EXPECT_EQ(Item(F::kIdUndo)->GetItemLabel(), "Can't undo\tCtrl+Z");
    EXPECT_EQ(Item(F::kIdRedo)->GetItemLabel(), "&Redo Rename Template\tCtrl+Shift+Z");
    EXPECT_FALSE(MainWindow()->GetTitle().EndsWith("*")); // back at the saved point
    ASSERT_TRUE(MenuCommand(F::kIdRedo));
    EXPECT_EQ(MainWindow()->GetCurrentTemplate()->GetLocals()->GetName(), "Renamed");
}

TEST_F(MainWindowMenuTest, HelpCommandsOpenTheBrowser)
{
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdVisitWebsite));
    ASSERT_TRUE(MenuCommand(F::kIdOnlineSupport));
    ASSERT_EQ(m_launchedURLs.size(), 2u);
    EXPECT_EQ(m_launchedURLs[1], m_launchedURLs[0] + "/support/");
}

TEST_F(MainWindowMenuTest, CycleWithControlBackquoteThenReleaseMovesToFront)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    const auto two = OpenFile("two.syx", "Two");
    const auto three = OpenFile("three.syx", "Three");
    auto press = [&](int code, bool down) {
        wxKeyEvent event(down ? wxEVT_KEY_DOWN : wxEVT_KEY_UP);
        event.m_keyCode = code;
        event.m_controlDown = down || code != WXK_CONTROL;
        event.SetEventObject(MainWindow());
        MainWindow()->ProcessWindowEvent(event);
    };
    auto current = [&] { return MainWindow()->GetCurrentTemplate()->GetFileName(); };
    press('`', true);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCurrentIndex(), 1);
    press('`', true);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCurrentIndex(), 2);
    EXPECT_EQ(current(), one.string());
    press('`', true);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCurrentIndex(), 0);
    press('`', true);
    EXPECT_EQ(current(), two.string());
    press(WXK_CONTROL, false);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCurrentIndex(), 0);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().Get(0)->GetFileName(), two.string());
    EXPECT_EQ(MainWindow()->GetOpenTemplates().Get(1)->GetFileName(), three.string());
}
} // namespace

namespace
{
TEST_F(MainWindowMenuTest, ObserversAreToldUntilTheSettingsWindowLetsGo)
{
    Start();
    CountingObserver snapshot;
    CountingObserver action;
    MainWindow()->SetSnapshotObserver(&snapshot);
    MainWindow()->AddActionObserver(&snapshot);
    MainWindow()->AddActionObserver(&action);
    MainWindow()->AddActionObserver(&action); // each entry is told
    App().NotifySnapshotObserver();
    App().NotifyActionObservers();
    EXPECT_EQ(snapshot.Count, 2);
    EXPECT_EQ(action.Count, 2);
    EXPECT_EQ(MainWindow()->NotifyActionObservers(), 3);

    MainWindow()->GetEditControlDialog()->SetControl(nullptr);
    App().NotifySnapshotObserver();
    EXPECT_EQ(MainWindow()->NotifyActionObservers(), 0);
    EXPECT_EQ(snapshot.Count, 3);
    EXPECT_EQ(action.Count, 4);
}

TEST_F(MainWindowMenuTest, SettingsWindowFollowsTheControlAtOnceOrAtTheNextIdlePass)
{
    Start();
    OpenFile("one.syx", "One");
    CEditorTemplate* current = MainWindow()->GetCurrentTemplate();
    CEditControlDialog* window = MainWindow()->GetEditControlDialog();

    CPlacedControl first(3, current->GetControl(3));
    first.ShowInEditWindow(false);
    EXPECT_TRUE(window->IsShown());
    ASSERT_NE(window->GetControl(), nullptr);
    EXPECT_EQ(window->GetControl()->GetID(), 3);
    EXPECT_TRUE(MainWindow()->GetDevicePanel()->GetSelection().Contains(first));

    // After a change of control type the pages are rebuilt later, never
    // inside the handler that changed it.
    CPlacedControl second(5, current->GetControl(5));
    second.ShowInEditWindow(true);
    EXPECT_EQ(window->GetControl(), nullptr);
    RunIdle(1);
    ASSERT_NE(window->GetControl(), nullptr);
    EXPECT_EQ(window->GetControl()->GetID(), 5);
    window->Hide();
}
} // namespace
