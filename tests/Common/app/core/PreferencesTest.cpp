#include "Common/app/Preferences.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>


namespace
{
const wxString kApp = "Tessel Editor";

// Each test gets a configuration folder of its own that does not exist yet.
class PreferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_folder.Path();
        m_environment.Set("XDG_CONFIG_HOME", (m_root / "config" / "nested").string());
    }

    void TearDown() override { DiscardSettings(); }

    static std::vector<wxString> RecentFiles()
    {
        std::vector<wxString> files;
        for (int i = 0; i < GetRecentFileCount(); ++i)
            files.push_back(GetRecentFile(i));
        return files;
    }

    CTempFolder m_folder;
    std::filesystem::path m_root;
    CScopedEnvironment m_environment;
};

TEST_F(PreferencesTest, FirstRunWritesEveryKeyWithItsDefault)
{
    ASSERT_TRUE(LoadSettings(kApp));
    const CPreferenceValues& v = Preferences();
    EXPECT_EQ(v.StartupAction, 0);
    EXPECT_EQ(v.ViewType, 1);
    EXPECT_EQ(v.SendErrorsHome, 0);
    EXPECT_EQ(v.PluginsEnumeratedOK, 1);
    EXPECT_EQ(v.VSTDir, GetDefaultVSTFolder());
    EXPECT_EQ(GetRecentFileCount(), 0);
    CloseSettings();

    const wxString path = GetSettingsFilePath(kApp);
    EXPECT_TRUE(path.StartsWith((m_root / "config" / "nested").string())) << path;
    ASSERT_TRUE(wxFileName::FileExists(path)) << "the missing folder was made and the file written";

    wxFileInputStream in(path);
    wxFileConfig written(in);
    const std::pair<const char*, wxString> expected[] = {
        {"StartupAction", "0"},      {"ViewType", "1"},          {"ReleaseDriver", "1"},
        {"UseExpandPanes", "1"},     {"ShowOldOSDialog", "1"},   {"SendErrorsHome", "0"},
        {"ShowCtrlToolTips", "1"},   {"AbbreviateNames", "1"},   {"InputDevice", ""},
        {"OutputDevice", ""},        {"RecentFile0", ""},        {"RecentFile1", ""},
        {"RecentFile2", ""},         {"RecentFile3", ""},        {"RecentFile4", ""},
        {"RecentFile5", ""},         {"RecentFile6", ""},        {"RecentFile7", ""},
        {"VSTDir", GetDefaultVSTFolder()},                       {"LastPluginEnumerated", ""},
        {"PluginsEnumeratedOK", "1"}, {"ShouldUseAutoComplete", "1"}, {"LastFolder", ""},
        {"MailHost", "localhost"},   {"MailPort", "25"},
        {"ReportMailbox", "reports@brelmark.example"},           {"SenderMailbox", "editor@brelmark.example"},
    };
    for (const auto& [key, value] : expected)
    {
        EXPECT_TRUE(written.HasEntry(key)) << key;
        EXPECT_EQ(written.Read(key, "<absent>"), value) << key;
    }
    EXPECT_EQ(written.GetNumberOfEntries(), std::size(expected));
}

TEST_F(PreferencesTest, ValuesSurviveARestart)
{
    LoadSettings(kApp);
    Preferences().StartupAction = 3;
    Preferences().InputDevice = "Tessel: Port 1";
    Preferences().ShowOldOSDialog = 0;
    Preferences().VSTDir = "/opt/plug-ins";
    Preferences().MailHost = "mail.home.example";
    Preferences().MailPort = 2525;
    AddRecentFile("/tmp/a.syx");
    AddRecentFile("/tmp/b.syx");
    SetLastFolderOf((m_root / "templates" / "a.syx").string());
    CloseSettings();

    LoadSettings(kApp);
    EXPECT_EQ(Preferences().StartupAction, 3);
    EXPECT_EQ(Preferences().InputDevice, "Tessel: Port 1");
    EXPECT_EQ(Preferences().ShowOldOSDialog, 0);
    EXPECT_EQ(Preferences().VSTDir, "/opt/plug-ins");
    EXPECT_EQ(Preferences().MailHost, "mail.home.example");
    EXPECT_EQ(Preferences().MailPort, 2525);
    EXPECT_EQ(RecentFiles(), (std::vector<wxString>{"/tmp/b.syx", "/tmp/a.syx"}));
    EXPECT_EQ(Preferences().LastFolder, (m_root / "templates").string());
}

TEST_F(PreferencesTest, TheLastFolderIsOneThatIsThere)
{
    LoadSettings(kApp);
    const std::filesystem::path folder = m_root / "templates";
    std::filesystem::create_directories(folder);
    SetLastFolderOf((folder / "a.syx").string());
    EXPECT_EQ(GetLastFolder(), folder.string());
    // A relative path says nothing about where the file was.
    SetLastFolderOf("b.syx");
    SetLastFolder("relative");
    EXPECT_EQ(GetLastFolder(), folder.string());
    SetLastFolder(m_root.string());
    EXPECT_EQ(GetLastFolder(), m_root.string());
    // Gone since: the toolkit's own choice.
    SetLastFolder((m_root / "gone").string());
    EXPECT_EQ(GetLastFolder(), "");
}

TEST_F(PreferencesTest, DollarSignsComeBackAsTheyWereWritten)
{
    // With the variable set, an expanding store would hand back its value.
    m_environment.Set("TESSEL_PREFS_DIR", "/expanded");
    LoadSettings(kApp);
    Preferences().InputDevice = "Port $TESSEL_PREFS_DIR";
    Preferences().VSTDir = "${TESSEL_PREFS_DIR}/plug-ins";
    AddRecentFile("/work/$TESSEL_PREFS_DIR/a$b.syx");
    CloseSettings();

    LoadSettings(kApp);
    EXPECT_EQ(Preferences().InputDevice, "Port $TESSEL_PREFS_DIR");
    EXPECT_EQ(Preferences().VSTDir, "${TESSEL_PREFS_DIR}/plug-ins");
    EXPECT_EQ(RecentFiles(), (std::vector<wxString>{"/work/$TESSEL_PREFS_DIR/a$b.syx"}));
}

TEST_F(PreferencesTest, DiscardedStoreWritesNothing)
{
    LoadSettings(kApp);
    Preferences().StartupAction = 4;
    DiscardSettings();
    EXPECT_FALSE(wxFileName::FileExists(GetSettingsFilePath(kApp)));
    SaveSettings(); // no store: nothing happens
    EXPECT_FALSE(wxFileName::FileExists(GetSettingsFilePath(kApp)));
}

TEST_F(PreferencesTest, RecentFileRules)
{
    LoadSettings(kApp);
    struct Step
    {
        enum { Add, Remove } Op;
        const char* Path;
        bool Result;
        std::vector<wxString> After;
    };
    const Step steps[] = {
        {Step::Add, "A", true, {"A"}},
        {Step::Add, "B", true, {"B", "A"}},
        {Step::Add, "C", true, {"C", "B", "A"}},
        {Step::Add, "A", true, {"A", "C", "B"}},
        {Step::Add, "a", true, {"a", "A", "C", "B"}}, // letter case matters
        {Step::Remove, "x", false, {"a", "A", "C", "B"}},
        {Step::Remove, "A", true, {"a", "C", "B"}},
        {Step::Add, "D", true, {"D", "a", "C", "B"}},
        {Step::Add, "E", true, {"E", "D", "a", "C", "B"}},
        {Step::Add, "F", true, {"F", "E", "D", "a", "C", "B"}},
        {Step::Add, "G", true, {"G", "F", "E", "D", "a", "C", "B"}},
        {Step::Add, "H", true, {"H", "G", "F", "E", "D", "a", "C", "B"}},
        {Step::Add, "I", true, {"I", "H", "G", "F", "E", "D", "a", "C"}}, // oldest dropped
        {Step::Add, "C", true, {"C", "I", "H", "G", "F", "E", "D", "a"}},
        {Step::Remove, "a", true, {"C", "I", "H", "G", "F", "E", "D"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << (step.Op == Step::Add ? "add " : "remove ") << step.Path);
        if (step.Op == Step::Add)
            AddRecentFile(step.Path);
        else
            EXPECT_EQ(RemoveRecentFile(step.Path), step.Result);
        EXPECT_EQ(RecentFiles(), step.After);
    }
    ClearRecentFiles();
    EXPECT_EQ(GetRecentFileCount(), 0);
}

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const wxString& path, const std::string& text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
}

// A file with one line the toolkit cannot parse among good ones: the good
// values are read, the file moves aside unchanged, one line on standard
// error says so, and the file written at exit is clean.
struct DamageCase
{
    const char* name;
    std::string badLines;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedPreferencesTest : public PreferencesTest, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedPreferencesTest, GoodValuesAreKeptAndTheFileMovesAside)
{
    const wxString path = GetSettingsFilePath(kApp);
    const std::string text = "StartupAction=3\nInputDevice=Tessel Port\n" + GetParam().badLines +
                             "\nRecentFile0=/tmp/a.syx\nShowOldOSDialog=nonsense\n";
    WriteAll(path, text);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadSettings(kApp));
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Preferences().StartupAction, 3);
    EXPECT_EQ(Preferences().InputDevice, "Tessel Port");
    EXPECT_EQ(RecentFiles(), std::vector<wxString>{"/tmp/a.syx"});
    EXPECT_EQ(Preferences().ShowOldOSDialog, 1); // unreadable: the default
    EXPECT_EQ(ReadAll(path + ".damaged"), text);
    EXPECT_EQ(errors, "Tessel Editor: the preferences file " + path.utf8_string() +
                          " cannot be read whole; it was moved to " + path.utf8_string() +
                          ".damaged, and the editor starts with what it could read of it and the defaults for the "
                          "rest.\n");

    CloseSettings();
    // Every line of the new file is one key of ours, once.
    std::map<std::string, std::string> written;
    std::istringstream lines(ReadAll(path));
    for (std::string line; std::getline(lines, line);)
    {
        const std::size_t equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << line;
        EXPECT_TRUE(written.emplace(line.substr(0, equals), line.substr(equals + 1)).second) << line;
    }
    EXPECT_EQ(written.count("ShouldUseAutoComplete"), 1u); // the defaults were added
    EXPECT_EQ(written["StartupAction"], "3");
    EXPECT_EQ(written["ShowOldOSDialog"], "1");
    EXPECT_EQ(written["RecentFile0"], "/tmp/a.syx");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedPreferencesTest,
    testing::Values(DamageCase{"key_without_a_name", "=1"}, // the toolkit asserts on this one
                    DamageCase{"no_equals_sign", "\x93\xff garbage \x01\x02"},
                    DamageCase{"unclosed_group", "[Tessel"},
                    DamageCase{"stray_quote", "OutputDevice=\"a\"b\""},
                    DamageCase{"key_twice", "ReleaseDriver=1\nReleaseDriver=0"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ASecondDamagedFileDoesNotReplaceTheFirst)
{
    const wxString path = GetSettingsFilePath(kApp);
    WriteAll(path, "first\n");
    testing::internal::CaptureStderr();
    LoadSettings(kApp);
    CloseSettings();
    WriteAll(path, "second\n");
    LoadSettings(kApp);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadAll(path + ".damaged"), "first\n");
    EXPECT_EQ(ReadAll(path + ".damaged-2"), "second\n");
}

TEST_F(PreferencesTest, AGoodFileStaysWhereItIsAndNothingIsSaid)
{
    const wxString path = GetSettingsFilePath(kApp);
    WriteAll(path, "; a comment\n\nStartupAction=2\nOutputDevice=\"  spaced  \"\n");
    testing::internal::CaptureStderr();
    LoadSettings(kApp);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Preferences().StartupAction, 2);
    EXPECT_EQ(Preferences().OutputDevice, "  spaced  ");
    EXPECT_FALSE(wxFileName::Exists(path + ".damaged"));
}
} // namespace
