// The checks the test programs rely on tell what they claim: what a test
// leaves of the process is named and put back, a save target outside a
// test's folder is told apart from one inside, and the nodes tests save
// onto are what they say.

#include "tests/support/FileNode.h"
#include "tests/support/ProcessState.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

extern "C" void DoNothing(int) {}

bool Mentions(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(ProcessState, WhatATestLeftIsNamedAndPutBack)
{
    ::setenv("TESSEL_TEST_CHANGED", "before", 1);
    const CProcessState before = CProcessState::Capture();

    std::signal(SIGUSR1, DoNothing);
    ::alarm(100);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    rlimit lower = limit;
    lower.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &lower);
    const mode_t mask = ::umask(0077);
    ::setenv("TESSEL_TEST_CHANGED", "after", 1);
    ::setenv("TESSEL_TEST_ADDED", "1", 1);

    const std::vector<std::string> left = before.Differences(CProcessState::Capture());
    EXPECT_TRUE(Mentions(left, "SIGUSR1 is handled by a handler")) << testing::PrintToString(left);
    EXPECT_TRUE(Mentions(left, "the alarm (real-time timer) is running"));
    EXPECT_TRUE(Mentions(left, "the file-size limit is changed"));
    EXPECT_TRUE(Mentions(left, "the file-creation mask is 077"));
    EXPECT_TRUE(Mentions(left, "the variable TESSEL_TEST_CHANGED is \"after\" instead of \"before\""));
    EXPECT_TRUE(Mentions(left, "the variable TESSEL_TEST_ADDED is set"));

    before.Restore();
    EXPECT_EQ(before.Differences(CProcessState::Capture()), std::vector<std::string>{});
    EXPECT_EQ(::alarm(0), 0u) << "the alarm is stopped";
    EXPECT_EQ(std::getenv("TESSEL_TEST_ADDED"), nullptr);
    EXPECT_EQ(::umask(mask), mask);
    ::unsetenv("TESSEL_TEST_CHANGED");
}

// Goes back to the folder the test started in, whatever the checks under
// test did: the folders a test enters are removed when it ends.
class CWorkingFolderKept
{
public:
    CWorkingFolderKept() : m_start(fs::current_path()) {}
    ~CWorkingFolderKept()
    {
        std::error_code ec;
        fs::current_path(m_start, ec);
    }
    CWorkingFolderKept(const CWorkingFolderKept&) = delete;
    CWorkingFolderKept& operator=(const CWorkingFolderKept&) = delete;

    const fs::path& Start() const { return m_start; }

private:
    fs::path m_start;
};

TEST(ProcessState, AWorkingFolderLeftElsewhereIsNamedAndPutBack)
{
    const CTempFolder folder;
    const CWorkingFolderKept kept;
    const CProcessState before = CProcessState::Capture();
    fs::current_path(folder.Path());

    EXPECT_EQ(before.Differences(CProcessState::Capture()),
              std::vector<std::string>{"the working folder is " + fs::canonical(folder.Path()).string() +
                                       " instead of " + kept.Start().string()});

    before.Restore();
    EXPECT_EQ(fs::current_path(), kept.Start());
    EXPECT_EQ(before.Differences(CProcessState::Capture()), std::vector<std::string>{});
}

// The guard as the test programs install it: a test that leaves any of these
// changed fails, saying what it left, and the next test finds them as before.
TEST(ProcessStateGuard, FailsATestThatLeavesTheProcessChangedAndPutsItBack)
{
    const CTempFolder folder;
    const CWorkingFolderKept kept;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const struct
    {
        const char* What;
        std::function<void()> Change;
        std::string Said;
    } cases[] = {
        {"working folder", [&folder] { fs::current_path(folder.Path()); },
         "the working folder is " + fs::canonical(folder.Path()).string() + " instead of " + kept.Start().string()},
        {"file-creation mask", [mask] { ::umask(mask ^ 0007); }, "the file-creation mask is "},
        {"variable", [] { ::setenv("TESSEL_TEST_LEFT", "1", 1); }, "the variable TESSEL_TEST_LEFT is set"},
    };
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        CProcessStateGuard guard;
        guard.OnTestStart(test);
        c.Change();
        EXPECT_NONFATAL_FAILURE(guard.OnTestEnd(test), c.Said);
        EXPECT_EQ(fs::current_path(), kept.Start());
        EXPECT_EQ(::umask(mask), mask);
        EXPECT_EQ(std::getenv("TESSEL_TEST_LEFT"), nullptr);
        // Each case starts afresh, whatever the guard failed to put back.
        fs::current_path(kept.Start());
        ::unsetenv("TESSEL_TEST_LEFT");
    }

    // Nothing changed: nothing said.
    CProcessStateGuard guard;
    guard.OnTestStart(test);
    guard.OnTestEnd(test);
}

TEST(ProcessState, SignalDispositionsAreGivenBack)
{
    struct sigaction before{};
    ::sigaction(SIGUSR2, nullptr, &before);
    {
        const CSignalDispositions kept({SIGUSR2});
        std::signal(SIGUSR2, SIG_IGN);
    }
    struct sigaction after{};
    ::sigaction(SIGUSR2, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(ScopedEnvironment, PutsBackValuesAndAbsences)
{
    ::setenv("TESSEL_TEST_SET", "old", 1);
    ::unsetenv("TESSEL_TEST_UNSET");
    {
        CScopedEnvironment environment{{"TESSEL_TEST_SET", "new"}};
        environment.Set("TESSEL_TEST_UNSET", "made");
        environment.Set("TESSEL_TEST_SET", "newer");
        environment.Unset("TESSEL_TEST_SET");
        EXPECT_EQ(std::getenv("TESSEL_TEST_SET"), nullptr);
        EXPECT_STREQ(std::getenv("TESSEL_TEST_UNSET"), "made");
    }
    EXPECT_STREQ(std::getenv("TESSEL_TEST_SET"), "old");
    EXPECT_EQ(std::getenv("TESSEL_TEST_UNSET"), nullptr);
    ::unsetenv("TESSEL_TEST_SET");
}

TEST(TempFolder, HoldsOnlyWhatLiesInsideWithEveryLinkFollowed)
{
    CTempFolder folder;
    CTempFolder other;
    folder.Write("file.syx", {0xF0, 0xF7});
    fs::create_directory(folder.Path("sub"));
    fs::create_symlink("file.syx", folder.Path("inside.syx"));
    fs::create_symlink("/dev/null", folder.Path("null.syx"));
    fs::create_symlink(other.Path("not-yet.syx"), folder.Path("dangling.syx"));
    fs::create_symlink(other.Path(), folder.Path("away"));
    const struct
    {
        fs::path Path;
        bool Held;
    } cases[] = {
        {folder.Path("file.syx"), true},
        {folder.Path("new.syx"), true},
        {folder.Path("sub") / "new.syx", true},
        {folder.Path("inside.syx"), true},
        {folder.Path("null.syx"), false},
        {folder.Path("dangling.syx"), false},
        {folder.Path("away") / "new.syx", false},
        {folder.Path("sub") / ".." / ".." / "new.syx", false},
        {folder.Path(), false},
        {"/dev/full", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folder.Holds(c.Path), c.Held) << c.Path;
}

// A folder beside the test's whose name begins with the test folder's name
// (tessel-test-Ab12Cd and tessel-test-Ab12Cd-more) is another folder.
TEST(TempFolder, AFolderBesideWhoseNameBeginsTheSameIsNotHeld)
{
    const CTempFolder outer;
    CScopedEnvironment environment{{"TMPDIR", outer.Path().string()}};
    const CTempFolder folder;
    ASSERT_EQ(folder.Path().parent_path(), outer.Path());
    const fs::path beside = folder.Path().string() + "-more";
    fs::create_directory(beside);
    std::ofstream(beside / "file.syx") << "beside";
    fs::create_symlink(beside / "file.syx", folder.Path("linked.syx"));
    fs::create_symlink(beside, folder.Path("away"));
    const struct
    {
        fs::path Path;
        bool Held;
    } cases[] = {
        {beside, false},
        {beside / "file.syx", false},
        {beside / "new.syx", false},
        {folder.Path().string() + "x.syx", false},
        {folder.Path("linked.syx"), false},
        {folder.Path("away") / "new.syx", false},
        {folder.Path("more") / "new.syx", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folder.Holds(c.Path), c.Held) << c.Path;
}

TEST(FileNode, EachKindIsMadeWhereAsked)
{
    CTempFolder folder;
    for (const eFileNode kind :
         {eFileNode::Pipe, eFileNode::NullDevice, eFileNode::FullDevice, eFileNode::Socket, eFileNode::Folder})
    {
        const fs::path path = folder.Path("node-" + std::to_string(static_cast<int>(kind)));
        std::string why;
        if (!MakeFileNode(path, kind, why))
        {
            // Only a device may be out of reach (not root, or a container).
            EXPECT_TRUE(kind == eFileNode::NullDevice || kind == eFileNode::FullDevice) << why;
            continue;
        }
        EXPECT_EQ(fs::symlink_status(path).type(), FileTypeOf(kind)) << path;
        if (kind == eFileNode::NullDevice || kind == eFileNode::FullDevice)
        {
            struct stat made{};
            struct stat model{};
            ASSERT_EQ(::stat(path.c_str(), &made), 0);
            ASSERT_EQ(::stat(kind == eFileNode::NullDevice ? "/dev/null" : "/dev/full", &model), 0);
            EXPECT_EQ(made.st_rdev, model.st_rdev);
        }
    }
    std::string why;
    EXPECT_FALSE(MakeFileNode(folder.Path("node-0"), eFileNode::Pipe, why)) << "it is there already";
    EXPECT_NE(why.find(folder.Path("node-0").string()), std::string::npos) << why;
}
} // namespace
