#include "tests/support/AppFixture.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/dialogs/AutoCompleteHistory.h"
#include "Common/plugins/StringAbbreviator.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"
#include "tests/Common/app/TemplateDumps.h"

#include <regex>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/wfstream.h>

#include <csignal>

namespace
{
const wxString kNoDevices =
    "Unable to find any MIDI input and/or output devices!\n\n"
    "You may still edit templates, but will be unable to transfer them to/from the hardware.";

class AppStartupTest : public AppFixture
{
protected:
    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (const Message& message : m_messages)
            texts.push_back(message.Text);
        return texts;
    }
};

TEST_F(AppStartupTest, MissingFontEndsStartUpNamingItWithoutWritingPreferences)
{
    const std::filesystem::path folder = MakeResourceFolder(false);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartApp());
    const std::string errors = testing::internal::GetCapturedStderr();
    const wxString expected = "Tessel Editor cannot start: these files are missing or unreadable:\n\n"
                              "    Font.png\n\nSearched in " +
                              folder.string() + " (named by TESSEL_RESOURCES).";
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{expected});
    EXPECT_NE(errors.find(expected.utf8_string()), std::string::npos) << errors;
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile()));
}

// A resource folder with some files taken out (or made unreadable as
// pictures): the message names each, in the order start-up needs them, and
// the folder searched.
struct ResourceCase
{
    const char* name;
    std::vector<std::string> removed;
    std::vector<std::string> broken; // not a picture any more
    bool starts;
    wxString firstLine;
    std::vector<wxString> named;
};

void PrintTo(const ResourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResourceStartupTest : public AppFixture, public testing::WithParamInterface<ResourceCase>
{
};

TEST_P(ResourceStartupTest, NamesEveryMissingFileAndTheFolderSearched)
{
    const ResourceCase& c = GetParam();
    const std::filesystem::path folder = MakeResourceFolder();
    for (const std::string& file : c.removed)
        std::filesystem::remove(folder / file);
    for (const std::string& file : c.broken)
        WriteFile("resources/" + file, {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'});
    WritePreferences({{"StartupAction", "1"}});
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartApp(), c.starts);
    const std::string errors = testing::internal::GetCapturedStderr();

    wxString expected = c.firstLine + "\n";
    for (const wxString& file : c.named)
        expected += "\n    " + file;
    expected += "\n\nSearched in " + folder.string() + " (named by TESSEL_RESOURCES).";
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages[0].Text, expected);
    EXPECT_NE(errors.find(expected.utf8_string()), std::string::npos) << errors;
    EXPECT_EQ(MainWindow() != nullptr, c.starts);
}

const wxString kCannotStart = "Tessel Editor cannot start: these files are missing or unreadable:";

INSTANTIATE_TEST_SUITE_P(
    Folders, ResourceStartupTest,
    testing::Values(
        ResourceCase{"background_and_keyboard", {"Background.png", "Keyboard.png"}, {}, false, kCannotStart,
                     {"Background.png", "Keyboard.png"}},
        ResourceCase{"layout_and_a_zone_picture", {"Common.xrc", "zoneright.png"}, {}, false, kCannotStart,
                     {"Common.xrc", "zoneright.png"}},
        ResourceCase{"background_not_a_picture", {}, {"Background.png"}, false, kCannotStart,
                     {"Background.png"}},
        ResourceCase{"everything",
                     {"Common.xrc", "Font.png", "Background.png", "Keyboard.png", "zoneleft.png", "zoneleftgrey.png",
                      "zoneright.png", "zonerightgrey.png", "signatures.png"},
                     {},
                     false,
                     kCannotStart,
                     {"Common.xrc", "Font.png", "Background.png", "Keyboard.png", "zoneleft.png", "zoneleftgrey.png",
                      "zoneright.png", "zonerightgrey.png"}},
        ResourceCase{"about_picture_only", {"signatures.png"}, {}, true,
                     "These files are missing or unreadable; the editor works without them:", {"signatures.png"}}),
    [](const testing::TestParamInfo<ResourceCase>& info) { return std::string(info.param.name); });

TEST_F(AppStartupTest, WithoutAMidiServiceItCarriesOnAndSaysSoOnce)
{
    MakeResourceFolder();
    m_midi->SetClientFails(true);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(StartApp());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("MIDI"), std::string::npos) << errors;
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_TRUE(MainWindow()->IsShown());
    EXPECT_EQ(App().GetTopWindow(), MainWindow());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages[0].Text, kNoDevices);
    EXPECT_EQ(m_messages[0].Caption, "Tessel Editor");
    EXPECT_EQ(m_messages[0].Style, wxOK | wxCENTRE);
    EXPECT_EQ(App().GetAppName(), "Tessel Editor");
    EXPECT_EQ(App().GetVendorName(), "Brelmark");
    RunIdle(3);
}

TEST_F(AppStartupTest, WithoutDevicesOnlyTheNoDevicesMessageIsShown)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "1"}, {"InputDevice", "Gone"}, {"OutputDevice", "Gone"}});
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(Texts(), std::vector<wxString>{kNoDevices});
    EXPECT_EQ(MIDIManager::GetInputIndex(), -1);
    EXPECT_EQ(MIDIManager::GetOutputIndex(), -1);
}

// Devices: 0 "Keys" and 1 "Tessel MIDI" as inputs, 2 and 3 as the outputs.
struct DeviceCase
{
    const char* Name;
    const char* SavedInput;
    const char* SavedOutput;
    bool TesselInputFails;
    int Input;
    int Output;
    std::vector<wxString> Messages;
};

const wxString kSelectAnother = "Please select another device by choosing 'Device->Select MIDI input/output device...'";

void PrintTo(const DeviceCase& c, std::ostream* out)
{
    *out << c.Name;
}

class StartupDeviceTest : public AppStartupTest, public testing::WithParamInterface<DeviceCase>
{
};

TEST_P(StartupDeviceTest, OpensTheRememberedOrTheProductsDevices)
{
    const DeviceCase& c = GetParam();
    MakeResourceFolder();
    m_midi->AddDevice("Keys");
    const auto tessel = m_midi->AddDevice("Tessel MIDI");
    m_midi->SetInputFails(tessel, c.TesselInputFails);
    WritePreferences({{"StartupAction", "1"}, {"InputDevice", c.SavedInput}, {"OutputDevice", c.SavedOutput}});
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(MIDIManager::GetInputIndex(), c.Input);
    EXPECT_EQ(MIDIManager::GetOutputIndex(), c.Output);
    EXPECT_EQ(Texts(), c.Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupDeviceTest,
    testing::Values(
        DeviceCase{"NothingSavedPicksTheProduct", "", "", false, 1, 3, {}},
        DeviceCase{"SavedDevicesAreReopened", "Keys", "Keys", false, 0, 2, {}},
        DeviceCase{"SavedInputInUse", "Tessel", "Gone", true, 0, 2,
                   {"Unable to open the input device \"Tessel\" which you were using before.\n\n"
                    "Perhaps it is in use by another application?  Try closing other MIDI applications\n"
                    "such as sequencers etc. and then restart this program."}},
        DeviceCase{"SavedInputGone", "Gone", "Gone", false, 0, 2,
                   {"Unable to open the input device \"Gone\" which you were using before.\n\n" + kSelectAnother}},
        DeviceCase{"SavedOutputGone", "Keys", "Gone", false, 0, 2,
                   {"Unable to find the output device \"Gone\" which you were using before.\n" + kSelectAnother}}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.Name); });

TEST_F(AppStartupTest, FillsTheAbbreviationsAndOffersTheirWordsForCompletion)
{
    MakeResourceFolder();
    ClearAutoCompleteHistory();
    ASSERT_TRUE(StartApp());
    const StringAbbreviator& abbreviator = App().GetAbbreviator();
    ASSERT_EQ(abbreviator.GetSize(), 34);
    const auto& history = AutoCompleteHistory();
    for (int i = 0; i < abbreviator.GetSize(); ++i)
    {
        const wxString word = abbreviator.GetWord(i);
        if (word.Strip(wxString::trailing).length() > 2)
        {
            EXPECT_NE(std::find(history.begin(), history.end(), word), history.end()) << word;
        }
    }
}

TEST_F(AppStartupTest, APlacedControlsKindFollowsItsID)
{
    MakeResourceFolder();
    ASSERT_TRUE(StartApp());
    // The first and last ID of each run of the Tessel's continuous
    // controls and buttons.
    const struct
    {
        int ID;
        bool Continuous;
        bool Button;
    } cases[] = {{0, true, false},   {23, true, false},  {24, false, true}, {62, false, true},
                 {63, true, false},  {69, true, false},  {70, false, true}, {77, false, true},
                 {78, true, false},  {85, true, false}};
    for (const auto& c : cases)
    {
        const CPlacedControl control(c.ID, nullptr);
        EXPECT_EQ(App().IsContinuousControl(&control), c.Continuous) << c.ID;
        EXPECT_EQ(App().IsButtonControl(&control), c.Button) << c.ID;
    }
    EXPECT_FALSE(App().IsContinuousControl(nullptr));
    EXPECT_FALSE(App().IsButtonControl(nullptr));
}

TEST_F(AppStartupTest, AWritePastTheFileSizeLimitDoesNotEndTheProgram)
{
    std::signal(SIGXFSZ, SIG_DFL);
    MakeResourceFolder();
    ASSERT_TRUE(StartApp());
    struct sigaction action{};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &action), 0);
    // The write fails with "File too large" instead.
    EXPECT_EQ(action.sa_handler, SIG_IGN);
}

TEST_F(AppStartupTest, ExitWritesEveryPreferenceKey)
{
    MakeResourceFolder();
    ASSERT_TRUE(StartApp());
    StopApp();
    ASSERT_TRUE(std::filesystem::exists(PreferencesFile()));
    wxFileInputStream in(PreferencesFile().string());
    wxFileConfig written(in);
    for (const char* key :
         {"StartupAction", "ViewType", "ReleaseDriver", "UseExpandPanes", "ShowOldOSDialog", "SendErrorsHome",
          "ShowCtrlToolTips", "AbbreviateNames", "InputDevice", "OutputDevice", "RecentFile0", "RecentFile7",
          "VSTDir", "LastPluginEnumerated", "PluginsEnumeratedOK", "ShouldUseAutoComplete", "LastFolder"})
        EXPECT_TRUE(written.HasEntry(key)) << key;
}

TEST_F(AppStartupTest, FilesOnTheCommandLineAreOpenedInOrderInsteadOfTheStartupAction)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "2"}});
    const auto one = WriteFile("one.syx", TemplateDumps::Named("One"));
    const auto two = WriteFile("two.syx", TemplateDumps::Named("Two"));
    const int welcomeRuns = App().WelcomeDialogRuns;
    ASSERT_TRUE(StartApp({one.string(), two.string()}));
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    // The last one opened is current and first in the list.
    EXPECT_EQ(MainWindow()->GetOpenTemplates().Get(0)->GetFileName(), two.string());
    EXPECT_EQ(MainWindow()->GetOpenTemplates().Get(1)->GetFileName(), one.string());
    EXPECT_EQ(MainWindow()->GetCurrentTemplate(), MainWindow()->GetOpenTemplates().Get(0));
    EXPECT_EQ(App().WelcomeDialogRuns, welcomeRuns);
    EXPECT_TRUE(m_unattendedDialogs.empty()); // no new template, no settings dialog
}

TEST_F(AppStartupTest, CommandLinePathsAreStoredAbsolute)
{
    MakeResourceFolder();
    const auto file = WriteFile("templates/one.syx", TemplateDumps::Named("One"));
    const wxString expected = file.string();
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory((m_home / "templates").string()));
    const bool started = StartApp({"../templates/one.syx"});
    wxSetWorkingDirectory(previous);
    ASSERT_TRUE(started);
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(MainWindow()->GetCurrentTemplate()->GetFileName(), expected);
    ASSERT_GE(GetRecentFileCount(), 1);
    EXPECT_EQ(GetRecentFile(0), expected);
}

TEST_F(AppStartupTest, CommandLineFilesThatFailStillSkipTheStartupAction)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "0"}});
    const int welcomeRuns = App().WelcomeDialogRuns;
    ASSERT_TRUE(StartApp({(m_home / "missing.syx").string()}));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
    EXPECT_EQ(App().WelcomeDialogRuns, welcomeRuns);
    EXPECT_EQ(Texts().back(), "Cannot find file: " + (m_home / "missing.syx").string() +
                                  "\n\nIt may have been moved or deleted.");
}

struct StartupCase
{
    const char* Action;
    bool WithRecentFile;
    int WelcomeRuns;
    int Templates;      // open afterwards
    int FileDialogs;    // open dialogs asked for
};

void PrintTo(const StartupCase& c, std::ostream* out)
{
    *out << "StartupAction " << c.Action << (c.WithRecentFile ? " with a recent file" : "");
}

class StartupActionTest : public AppStartupTest, public testing::WithParamInterface<StartupCase>
{
};

TEST_P(StartupActionTest, RunsTheChosenAction)
{
    const StartupCase& c = GetParam();
    MakeResourceFolder();
    std::vector<std::pair<std::string, std::string>> keys{{"StartupAction", c.Action}};
    if (c.WithRecentFile)
        keys.emplace_back("RecentFile0", WriteFile("last.syx", TemplateDumps::Named("Last")).string());
    WritePreferences(keys);
    const int welcomeRuns = App().WelcomeDialogRuns;
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(App().WelcomeDialogRuns - welcomeRuns, c.WelcomeRuns);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), c.Templates);
    EXPECT_EQ(static_cast<int>(m_fileDialogs.size()), c.FileDialogs);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StartupActionTest,
    testing::Values(StartupCase{"0", false, 1, 0, 0}, StartupCase{"1", false, 0, 0, 0},
                    StartupCase{"2", false, 0, 1, 0}, StartupCase{"3", false, 0, 0, 0},
                    StartupCase{"3", true, 0, 1, 0}, StartupCase{"4", false, 0, 0, 1},
                    StartupCase{"5", false, 0, 0, 0}, StartupCase{"-1", false, 0, 0, 0}),
    [](const testing::TestParamInfo<StartupCase>& info) {
        std::string name = std::string("Action_") + info.param.Action + (info.param.WithRecentFile ? "_WithRecent" : "");
        for (char& c : name)
            if (c == '-')
                c = 'm';
        return name;
    });

TEST_F(AppStartupTest, NewTemplateAtStartUpOpensItsSettings)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "2"}});
    ASSERT_TRUE(StartApp());
    ASSERT_NE(MainWindow()->GetCurrentTemplate(), nullptr);
    EXPECT_FALSE(MainWindow()->GetCurrentTemplate()->HasFile());
    EXPECT_EQ(m_unattendedDialogs, std::vector<wxString>{"Template settings"});
}

TEST_F(AppStartupTest, LastFileAtStartUpOpensTheMostRecentFile)
{
    MakeResourceFolder();
    const auto last = WriteFile("last.syx", TemplateDumps::Named("Last"));
    const auto older = WriteFile("older.syx", TemplateDumps::Named("Older"));
    WritePreferences({{"StartupAction", "3"}, {"RecentFile0", last.string()}, {"RecentFile1", older.string()}});
    ASSERT_TRUE(StartApp());
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(MainWindow()->GetCurrentTemplate()->GetFileName(), last.string());
}

TEST_F(AppStartupTest, OpenDialogAtStartUpCancelledSaysSo)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "4"}});
    ASSERT_TRUE(StartApp());
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Style, wxFD_OPEN);
    EXPECT_EQ(StatusText(), "Open cancelled");
}

TEST_F(AppStartupTest, InterruptedPluginScanIsReportedOnceAndForgotten)
{
    MakeResourceFolder();
    WritePreferences({{"PluginsEnumeratedOK", "0"}, {"LastPluginEnumerated", "Crashy Synth"}, {"StartupAction", "1"}});
    ASSERT_TRUE(StartApp());
    const std::vector<wxString> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "It appears that the plug-in \"Crashy Synth\" may not have loaded properly last time.  "
                        "Try choosing \"Help > Preferences...\" to change the VST plugin location, "
                        "or remove the plug-in and try again.");
    StopApp();
    wxFileInputStream in(PreferencesFile().string());
    wxFileConfig written(in);
    EXPECT_EQ(written.Read("PluginsEnumeratedOK", 0L), 1);
    EXPECT_EQ(written.Read("LastPluginEnumerated", "x"), "");
}

// A menu and its item that a message tells the user to choose, between
// quotes: "Help > Preferences..." or 'Device->Select MIDI input/output
// device...'.
std::vector<std::pair<wxString, wxString>> MenuPathsIn(const wxString& text)
{
    static const std::regex path(R"(["']([^"'>]+?)(?: > |->)([^"']+)["'])");
    std::vector<std::pair<wxString, wxString>> paths;
    const std::string utf8 = text.utf8_string();
    for (auto match = std::sregex_iterator(utf8.begin(), utf8.end(), path); match != std::sregex_iterator(); ++match)
        paths.emplace_back(wxString::FromUTF8((*match)[1].str()), wxString::FromUTF8((*match)[2].str()));
    return paths;
}

TEST_F(AppStartupTest, EveryMenuThatAStartUpMessageNamesIsInTheMenuBar)
{
    MakeResourceFolder();
    m_midi->AddDevice("Keys");
    WritePreferences({{"PluginsEnumeratedOK", "0"},
                      {"LastPluginEnumerated", "Crashy Synth"},
                      {"StartupAction", "1"},
                      {"InputDevice", "Gone"},
                      {"OutputDevice", "Gone"}});
    ASSERT_TRUE(StartApp());
    const wxMenuBar* bar = MainWindow()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    int named = 0;
    for (const wxString& text : Texts())
    {
        for (const auto& [title, label] : MenuPathsIn(text))
        {
            ++named;
            const int menu = bar->FindMenu(title);
            ASSERT_NE(menu, wxNOT_FOUND) << "no menu " << title << " for: " << text;
            const wxMenuItemList& items = bar->GetMenu(static_cast<std::size_t>(menu))->GetMenuItems();
            EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                                    [&](const wxMenuItem* item) { return item->GetItemLabelText() == label; }))
                << "no item " << label << " under " << title << " for: " << text;
        }
    }
    // The plug-in warning and the device message.
    EXPECT_EQ(named, 2);
}

TEST_F(AppStartupTest, OnlyTheFirstDeviceLostMessageIsEverShown)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "1"}});
    ASSERT_TRUE(StartApp());
    m_messages.clear();
    App().ReportInputDeviceLost();
    App().ReportOutputDeviceLost();
    App().ReportInputDeviceLost();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].Text.StartsWith("The input MIDI device is no longer accessible!\n\n"));
}

TEST_F(AppStartupTest, IdlePassesInsideStartUpMessagesNeedNoWindow)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "1"}, {"PluginsEnumeratedOK", "0"}});
    // Message boxes run the event loop, and with it idle passes.
    std::vector<bool> windowSeen;
    m_answer = [&](const Message&) {
        windowSeen.push_back(MainWindow() != nullptr);
        RunIdle(2);
        return wxOK;
    };
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(windowSeen, (std::vector<bool>{false, false})); // no devices, plug-in scan
    RunIdle(2);
}

TEST_F(AppStartupTest, ADeviceLostMessageIsShownOnceEvenWhenItsBoxReportsAgain)
{
    MakeResourceFolder();
    WritePreferences({{"StartupAction", "1"}});
    ASSERT_TRUE(StartApp());
    m_messages.clear();
    m_answer = [&](const Message&) {
        App().ReportOutputDeviceLost();
        App().ReportInputDeviceLost();
        return wxOK;
    };
    App().ReportInputDeviceLost();
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(AppStartupTest, IdlePassBeforeTheMainWindowExistsIsHarmless)
{
    EXPECT_EQ(MainWindow(), nullptr);
    App().RunIdlePass();
    App().ProcessIdle();
    EXPECT_EQ(MainWindow(), nullptr);
}
} // namespace
