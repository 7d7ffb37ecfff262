#include "Common/plugins/VSTPluginExaminer.h"

#include "Common/app/Preferences.h"
#include "Common/plugins/IPluginHost.h"
#include "tests/Common/plugins/testplugins/TestPluginRecord.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxPrinters.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

void PrintTo(const TestPluginCall& call, std::ostream* out)
{
    *out << "{" << call.Opcode << ", " << call.Index << ", " << call.Value << ", " << call.Option << "}";
}

void PrintTo(const CPluginData::Param& p, std::ostream* out)
{
    *out << "{" << p.LongName.utf8_string() << ", " << p.ShortName.utf8_string() << ", " << p.Index << "}";
}

namespace
{
const wxString kApp = "Tessel Editor";
const std::filesystem::path kTestPlugins = TESSEL_TEST_PLUGINS;

wxString PathText(const std::filesystem::path& path)
{
    return wxString(path.string());
}

// What a scan told its host, in order.
class CRecordingHost : public IPluginHost
{
public:
    void OnLoadPlugin(const wxString& path) override { Loaded.push_back(path); }
    void OnPluginSuccess(const CPluginData& plugin) override { Examined.push_back(plugin.EffectName); }

    std::vector<wxString> Loaded;
    std::vector<wxString> Examined;
};

// The record a test plug-in kept of its latest examination; the plug-in is
// still loaded after a scan that examined it.
TestPluginRecord RecordOf(const std::filesystem::path& plugin)
{
    void* handle = ::dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
    {
        ADD_FAILURE() << plugin << " is not loaded";
        return {};
    }
    const auto record = reinterpret_cast<TestPluginRecordFunction>(::dlsym(handle, "TesselTestPluginRecord"));
    TestPluginRecord copy = *record();
    ::dlclose(handle);
    return copy;
}

std::vector<TestPluginCall> Calls(const TestPluginRecord& record)
{
    return {record.Calls, record.Calls + record.CallCount};
}

const CPluginData* Find(const std::vector<CPluginData>& results, const wxString& fileName)
{
    const auto found = std::find_if(results.begin(), results.end(),
                                    [&](const CPluginData& p) { return p.FileName == fileName; });
    return found == results.end() ? nullptr : &*found;
}

// Each test has a preferences store of its own, as the program has.
class VSTPluginExaminerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_environment.Set("XDG_CONFIG_HOME", m_config.Path().string());
        LoadSettings(kApp);
    }

    void TearDown() override { DiscardSettings(); }

    // The markers as the file on disk holds them.
    static std::pair<long, wxString> MarkersOnDisk()
    {
        wxFileInputStream in(GetSettingsFilePath(kApp));
        wxFileConfig file(in);
        return {file.Read("PluginsEnumeratedOK", -1L), file.Read("LastPluginEnumerated", "<absent>")};
    }

    CTempFolder m_config;
    CScopedEnvironment m_environment;
    CRecordingHost m_host;
    CVSTPluginExaminer m_examiner;
};

const std::filesystem::path kScan = kTestPlugins / "scan";
const std::filesystem::path kHandful = kScan / "Handful.so";
const std::filesystem::path kUnnamed = kScan / "more" / "Unnamed.so";
const std::filesystem::path kOldVersion = kScan / "OldVersion.so";

TEST_F(VSTPluginExaminerTest, ListsThePluginsOfAFolderAndItsSubFolders)
{
    m_examiner.Examine(PathText(kScan), &m_host);

    // Every library is loaded, whether it turns out to be a plug-in or not.
    std::vector<wxString> loaded = m_host.Loaded;
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<wxString>{PathText(kHandful), PathText(kScan / "NotAPlugin.so"),
                                             PathText(kOldVersion), PathText(kScan / "WrongMagic.so"),
                                             PathText(kUnnamed)}));

    // A sub-folder is visited before the folder's own files.
    const std::vector<CPluginData>& results = m_examiner.GetResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].FileName, "Unnamed");
    EXPECT_EQ(results[1].FileName, "Handful");
    EXPECT_EQ(m_host.Examined, (std::vector<wxString>{"Unnamed", "Handful Synth"}));

    const CPluginData& handful = results[1];
    EXPECT_EQ(handful.Folder, PathText(kScan));
    EXPECT_EQ(handful.EffectName, "Handful Synth");
    EXPECT_EQ(handful.Vendor, "Quillon Audio");
    // The unnamed second parameter is left out; the others keep their indices.
    EXPECT_EQ(handful.Params, (std::vector<CPluginData::Param>{{"Filter Cutoff", "FltCut", 0},
                                                               {"Osc 2 Level", "Osc2Lvl", 2},
                                                               {"Resonance", "Res", 3},
                                                               {"Master Volume", "MstrVol", 4}}));
}

TEST_F(VSTPluginExaminerTest, AsksThePluginInTheExpectedOrder)
{
    m_examiner.Examine(PathText(kScan), nullptr);

    const TestPluginRecord handful = RecordOf(kHandful);
    EXPECT_EQ(handful.HostVersion, 2300) << "asked before the effect existed";
    // {opcode, index, value, option}; the plug-in asks for the sample rate
    // and block size while it is opened, and the host sets them.
    EXPECT_EQ(Calls(handful), (std::vector<TestPluginCall>{
                                  {58, 0, 0, 0},                                   // VST version
                                  {0, 0, 0, 0},                                    // open
                                  {10, 0, 0, 44100}, {11, 0, 512, 0},              // host answers
                                  {43, 0, 512, 44100},                             // block size and rate
                                  {32, 0, 1, 0}, {32, 1, 1, 0},                    // two outputs
                                  {12, 0, 1, 0},                                   // resume
                                  {47, 0, 0, 0}, {45, 0, 0, 0},                    // vendor, name
                                  {8, 0, 0, 0}, {8, 1, 0, 0}, {8, 2, 0, 0}, {8, 3, 0, 0}, {8, 4, 0, 0},
                                  {12, 0, 0, 0},                                   // suspend
                                  {1, 0, 0, 0}}));                                 // close

    // An older plug-in is only closed again, and not listed.
    EXPECT_EQ(Calls(RecordOf(kOldVersion)), (std::vector<TestPluginCall>{{58, 0, 0, 0}, {1, 0, 0, 0}}));
    EXPECT_EQ(Find(m_examiner.GetResults(), "OldVersion"), nullptr);
}

TEST_F(VSTPluginExaminerTest, NamesAreReadWithinTheirBuffers)
{
    // This plug-in fills every buffer to the last byte without a zero and
    // gives no effect name.
    m_examiner.Examine(PathText(kUnnamed.parent_path()), nullptr);
    ASSERT_EQ(m_examiner.GetResults().size(), 1u);
    const CPluginData& unnamed = m_examiner.GetResults()[0];
    EXPECT_EQ(unnamed.Vendor, wxString(512, 'N'));
    EXPECT_EQ(unnamed.EffectName, "Unnamed");
    EXPECT_EQ(unnamed.Params, (std::vector<CPluginData::Param>{{wxString(512, 'N'), "Nnnnnnnn", 0}}));
}

TEST_F(VSTPluginExaminerTest, MarkersAreOnDiskWhilePluginCodeRuns)
{
    Preferences().LastPluginEnumerated = "from before";
    m_environment.Set("TESSEL_TEST_PLUGIN_WATCH", GetSettingsFilePath(kApp).ToStdString());
    m_examiner.Examine(PathText(kScan), nullptr);

    const std::string atOpen = RecordOf(kHandful).WatchedFileAtOpen;
    EXPECT_NE(atOpen.find("PluginsEnumeratedOK=0\n"), std::string::npos) << atOpen;
    EXPECT_NE(atOpen.find("LastPluginEnumerated=" + kHandful.string() + "\n"), std::string::npos) << atOpen;

    // Afterwards the scan counts as finished; the last path stays.
    const auto [finished, last] = MarkersOnDisk();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(last.EndsWith(".so")) << last;
    EXPECT_EQ(Preferences().PluginsEnumeratedOK, 1);
}

TEST_F(VSTPluginExaminerTest, APluginThatCrashesIsNamedByTheMarkers)
{
    const std::filesystem::path crash = kTestPlugins / "crash";
    // The scan runs in a child process, which the plug-in kills.
    EXPECT_DEATH(m_examiner.Examine(PathText(crash), nullptr), "");
    EXPECT_EQ(MarkersOnDisk(), (std::pair<long, wxString>{0, PathText(crash / "CrashInOpen.so")}));
}

const std::filesystem::path kFaulty = kTestPlugins / "faulty";

TEST_F(VSTPluginExaminerTest, APluginWithoutADispatcherIsSkippedAndTheScanGoesOn)
{
    m_examiner.Examine(PathText(kFaulty), &m_host);

    std::vector<wxString> loaded = m_host.Loaded;
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<wxString>{PathText(kFaulty / "NullDispatcher.so"),
                                             PathText(kFaulty / "NullEffect.so"), PathText(kFaulty / "Steady.so")}));
    EXPECT_EQ(m_host.Examined, std::vector<wxString>{"Handful Synth"});
    ASSERT_EQ(m_examiner.GetResults().size(), 1u);
    EXPECT_EQ(m_examiner.GetResults()[0].FileName, "Steady");
}

TEST_F(VSTPluginExaminerTest, EveryLibraryThatWasLoadedStaysLoaded)
{
    m_examiner.Examine(PathText(kScan), nullptr);
    m_examiner.Examine(PathText(kFaulty), nullptr);

    // Loading alone runs a library's constructors, which may have started
    // threads, whatever the library turns out to be.
    const std::filesystem::path libraries[] = {kScan / "WrongMagic.so", kFaulty / "NullEffect.so",
                                               kFaulty / "NullDispatcher.so", kOldVersion,
                                               kScan / "NotAPlugin.so"}; // the last has no entry point
    for (const std::filesystem::path& library : libraries)
    {
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(handle, nullptr) << library;
        if (handle)
            ::dlclose(handle);
    }
}

TEST_F(VSTPluginExaminerTest, ALibraryWhoseThreadRunsOnLeavesTheProgramAlive)
{
    const std::filesystem::path folder = kTestPlugins / "threads";
    const std::filesystem::path library = folder / "StartsAThread.so";
    m_examiner.Examine(PathText(folder), &m_host);

    std::vector<wxString> loaded = m_host.Loaded;
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<wxString>{PathText(folder / "Beside.so"), PathText(library)}));
    EXPECT_EQ(m_host.Examined, std::vector<wxString>{"Handful Synth"});
    EXPECT_EQ(MarkersOnDisk().first, 1);

    // The library's thread goes on running its code after the scan ended.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << "unloaded under its thread";
    using BeatsFunction = long (*)();
    const auto beats = reinterpret_cast<BeatsFunction>(::dlsym(handle, "TesselTestThreadBeats"));
    ASSERT_NE(beats, nullptr);
    const long atScanEnd = beats();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (beats() < atScanEnd + 20 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(beats(), atScanEnd + 20) << "the library's thread stopped";
    ::dlclose(handle);
}

TEST_F(VSTPluginExaminerTest, AMissingFolderGivesNothingAndEndsTheMarkers)
{
    m_examiner.Examine(PathText(kScan), nullptr);
    ASSERT_FALSE(m_examiner.GetResults().empty());
    m_examiner.Examine(PathText(m_config.Path("no such folder")), &m_host);
    EXPECT_TRUE(m_examiner.GetResults().empty()) << "the results of the last scan are gone";
    EXPECT_TRUE(m_host.Loaded.empty());
    EXPECT_EQ(MarkersOnDisk().first, 1);
}

TEST_F(VSTPluginExaminerTest, LinkedFoldersAreFollowedButNeverTwice)
{
    CTempFolder folder;
    std::filesystem::copy_file(kHandful, folder.Path("Handful.so"));
    std::filesystem::create_directory_symlink(folder.Path(), folder.Path("loop"));
    std::filesystem::create_directory_symlink(kUnnamed.parent_path(), folder.Path("elsewhere"));
    std::filesystem::create_directory_symlink(kUnnamed.parent_path(), folder.Path("again"));

    m_examiner.Examine(PathText(folder.Path()), &m_host);

    std::vector<wxString> found;
    for (const CPluginData& plugin : m_examiner.GetResults())
        found.push_back(plugin.FileName);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<wxString>{"Handful", "Unnamed"}));
}

TEST_F(VSTPluginExaminerTest, CodeThatOthersCouldChangeIsNeverLoaded)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* What;
        fs::perms FileWritable; // added to the plug-in's own rights
        fs::perms FolderWritable;
        bool Listed;
    };
    const Case cases[] = {
        {"the user's own", fs::perms::none, fs::perms::none, true},
        {"writable by everyone", fs::perms::others_write, fs::perms::none, false},
        {"in a folder writable by everyone", fs::perms::none, fs::perms::others_write | fs::perms::others_exec,
         false},
    };
    for (const Case& c : cases)
    {
        CTempFolder folder;
        const fs::path plugin = folder.Path("Handful.so");
        fs::copy_file(kHandful, plugin);
        fs::permissions(plugin, c.FileWritable, fs::perm_options::add);
        fs::permissions(folder.Path(), c.FolderWritable, fs::perm_options::add);
        CRecordingHost host;

        m_examiner.Examine(PathText(folder.Path()), &host);

        EXPECT_EQ(m_examiner.GetResults().size(), c.Listed ? 1u : 0u) << c.What;
        // Passed over before anything of it runs, so no marker names it.
        EXPECT_EQ(host.Loaded.size(), c.Listed ? 1u : 0u) << c.What;
    }
}

TEST_F(VSTPluginExaminerTest, CodeOfAnotherUserIsNeverLoaded)
{
    CTempFolder folder;
    const std::filesystem::path plugin = folder.Path("Handful.so");
    std::filesystem::copy_file(kHandful, plugin);
    // Only the system's administrator can give a file away.
    if (::chown(plugin.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "files cannot be given to another user here";

    m_examiner.Examine(PathText(folder.Path()), &m_host);
    EXPECT_TRUE(m_examiner.GetResults().empty());
    EXPECT_TRUE(m_host.Loaded.empty());
}

TEST(PluginNameText, IsReadUpToItsZeroOrItsBufferEnd)
{
    struct Case
    {
        const char* Bytes;
        std::size_t Size;
        wxString Expected;
    };
    const Case cases[] = {
        {"Gain\0Pan", 9, "Gain"},
        {"GainPan", 4, "Gain"}, // no zero within the buffer
        {"", 1, ""},
        {"Caf\xc3\xa9", 6, wxString::FromUTF8("Caf\xc3\xa9")},
        {"Caf\xe9", 5, wxString::FromUTF8("Caf\xc3\xa9")}, // not UTF-8: read as Latin-1
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFromPluginBuffer(c.Bytes, c.Size), c.Expected) << c.Bytes;
}

TEST(VSTHostCallback, AnswersTheHostVersionAndNothingElse)
{
    EXPECT_EQ(VSTHostCallback(nullptr, 1, 0, 0, nullptr, 0), 2300);
    // Without an effect there is nothing to set the rate or size on.
    EXPECT_EQ(VSTHostCallback(nullptr, 16, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(VSTHostCallback(nullptr, 17, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(VSTHostCallback(nullptr, 7, 0, 0, nullptr, 0), 0);
}
}

namespace
{
namespace fs = std::filesystem;

// The installed VST 2 plug-ins are many, and each is loaded and run under
// the sanitizers: they are examined in parts, each a test of its own that
// CTest runs beside the others. A part holds the libraries of one folder,
// at most kPartSize of them.
constexpr std::size_t kPartSize = 12;
const char* const kSystemFolders[] = {"/usr/lib/vst", "/usr/lib/lxvst"};

struct SPluginPart
{
    std::string Name;
    // The folder the libraries' paths are relative to; each path begins
    // with the name of the folder that was searched.
    fs::path Base;
    std::vector<fs::path> Libraries;
    // Why the folders could not be listed; the part's test fails with it.
    std::string Error;
};

void PrintTo(const SPluginPart& part, std::ostream* out)
{
    *out << part.Name << ": " << part.Libraries.size() << " libraries";
}

std::string TestNameText(const std::string& text)
{
    std::string name;
    for (const char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The ".so" files under the folders that exist (links followed), in parts.
std::vector<SPluginPart> PluginParts(const std::vector<fs::path>& folders, std::size_t partSize)
{
    std::map<std::pair<fs::path, fs::path>, std::vector<fs::path>> byFolder;
    for (const fs::path& folder : folders)
    {
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            continue;
        const auto options = fs::directory_options::follow_directory_symlink;
        for (const auto& entry : fs::recursive_directory_iterator(folder, options))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".so")
                continue;
            const fs::path relative = entry.path().lexically_relative(folder.parent_path());
            byFolder[{folder.parent_path(), relative.parent_path()}].push_back(relative);
        }
    }
    std::vector<SPluginPart> parts;
    for (auto& [where, libraries] : byFolder)
    {
        std::sort(libraries.begin(), libraries.end());
        for (std::size_t first = 0; first < libraries.size(); first += partSize)
        {
            const std::size_t end = std::min(libraries.size(), first + partSize);
            parts.push_back({where.second.string() + "_" + std::to_string(first / partSize + 1), where.first,
                             {libraries.begin() + static_cast<std::ptrdiff_t>(first),
                              libraries.begin() + static_cast<std::ptrdiff_t>(end)},
                             {}});
        }
    }
    return parts;
}

// Listed when the tests are registered: a folder that cannot be read fails
// one test instead of ending the program.
std::vector<SPluginPart> InstalledPluginParts()
{
    std::vector<SPluginPart> parts;
    try
    {
        parts = PluginParts({std::begin(kSystemFolders), std::end(kSystemFolders)}, kPartSize);
    }
    catch (const fs::filesystem_error& error)
    {
        return {{"unreadable", {}, {}, error.what()}};
    }
    // Nothing installed is a test too, and a skipped one.
    if (parts.empty())
        parts.push_back({"none", {}, {}, {}});
    return parts;
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Those of the libraries that export a VST 2 entry point, as the system's
// symbol lister sees them; asked once for all of them, as starting it
// costs more than reading a library.
std::set<fs::path> LibrariesWithEntryPoints(const std::vector<fs::path>& libraries)
{
    std::set<fs::path> found;
    if (libraries.empty())
        return found;
    std::string command = "nm -D --defined-only --print-file-name";
    // Appended piece by piece: GCC 12 misreports " " + string at -O3.
    for (const fs::path& library : libraries)
    {
        command += ' ';
        command += ShellQuoted(library.string());
    }
    command += " 2>/dev/null";
    std::FILE* symbols = ::popen(command.c_str(), "r");
    if (!symbols)
    {
        ADD_FAILURE() << "cannot start the symbol lister";
        return found;
    }
    // "path:address type name"; a symbol's name holds no colon.
    std::string line;
    for (int c; (c = std::fgetc(symbols)) != EOF;)
    {
        if (c != '\n')
        {
            line += static_cast<char>(c);
            continue;
        }
        const std::size_t colon = line.rfind(':');
        if (colon != std::string::npos && (line.ends_with(" VSTPluginMain") || line.ends_with(" main")))
            found.insert(line.substr(0, colon));
        line.clear();
    }
    ::pclose(symbols);
    return found;
}

class InstalledVSTPlugins : public VSTPluginExaminerTest, public testing::WithParamInterface<SPluginPart>
{
};

// A plug-in folder as a user makes one, holding this part's libraries
// (links to the installed ones), examined whole.
TEST_P(InstalledVSTPlugins, AreExaminedWithoutCrashing)
{
    const SPluginPart& part = GetParam();
    ASSERT_EQ(part.Error, "");
    if (part.Libraries.empty())
        GTEST_SKIP() << "no VST 2 plug-ins installed (scripts/deps.sh installs Debian's)";

    CTempFolder folder;
    std::vector<fs::path> installed;
    for (const fs::path& library : part.Libraries)
    {
        installed.push_back(part.Base / library);
        fs::create_directories(folder.Path() / library.parent_path());
        fs::create_symlink(part.Base / library, folder.Path() / library);
    }
    const std::set<fs::path> plugins = LibrariesWithEntryPoints(installed);
    std::vector<std::string> expected;
    for (const fs::path& library : part.Libraries)
    {
        if (plugins.count(part.Base / library))
            expected.push_back((folder.Path() / library).string());
    }
    std::sort(expected.begin(), expected.end());

    m_examiner.Examine(PathText(folder.Path()), &m_host);

    std::vector<std::string> examined;
    for (const CPluginData& plugin : m_examiner.GetResults())
    {
        examined.push_back((plugin.Folder + "/" + plugin.FileName + ".so").utf8_string());
        EXPECT_FALSE(plugin.EffectName.empty());
        for (const CPluginData::Param& param : plugin.Params)
        {
            EXPECT_FALSE(param.LongName.empty()) << plugin.FileName;
            EXPECT_LE(param.ShortName.length(), 8u) << plugin.FileName << ": " << param.LongName;
        }
    }
    std::sort(examined.begin(), examined.end());
    EXPECT_EQ(examined, expected);
    EXPECT_EQ(MarkersOnDisk().first, 1);
}

INSTANTIATE_TEST_SUITE_P(Installed, InstalledVSTPlugins, testing::ValuesIn(InstalledPluginParts()),
                         [](const testing::TestParamInfo<SPluginPart>& info) { return TestNameText(info.param.Name); });

// The parts hold every library under the folders once, the libraries of
// one folder only, and no more than their size.
TEST(InstalledVSTPluginParts, HoldEveryLibraryOnceByFolder)
{
    CTempFolder where;
    const fs::path vst = where.Path("vst");
    const fs::path other = where.Path("other");
    fs::create_directories(vst / "crowded");
    fs::create_directories(other);
    std::set<fs::path> made;
    const auto make = [&made, &where](const fs::path& path) {
        std::ofstream(path) << "not a library";
        made.insert(path.lexically_relative(where.Path()));
    };
    for (int i = 0; i < 5; ++i)
        make(vst / "crowded" / ("lib" + std::to_string(i) + ".so"));
    make(vst / "Alone.so");
    make(other / "a.so");
    make(other / "b.so");
    std::ofstream(vst / "readme.txt") << "not a library";
    fs::create_directory_symlink(other, vst / "linked");
    made.insert("vst/linked/a.so");
    made.insert("vst/linked/b.so");

    const std::vector<SPluginPart> parts = PluginParts({vst, other, where.Path("missing")}, 2);

    std::multiset<fs::path> held;
    for (const SPluginPart& part : parts)
    {
        EXPECT_EQ(part.Base, where.Path()) << part.Name;
        EXPECT_FALSE(part.Libraries.empty()) << part.Name;
        EXPECT_LE(part.Libraries.size(), 2u) << part.Name;
        for (const fs::path& library : part.Libraries)
        {
            EXPECT_EQ(library.parent_path(), part.Libraries.front().parent_path()) << part.Name;
            held.insert(library);
        }
    }
    EXPECT_EQ(held, (std::multiset<fs::path>(made.begin(), made.end())));
    EXPECT_EQ(parts.size(), 6u) << "crowded: 3 parts; vst, vst/linked, other: 1 each";
    EXPECT_TRUE(PluginParts({where.Path("missing")}, 2).empty());
}
} // namespace
