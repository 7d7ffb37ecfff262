#include "Common/model/SysExStream.h"

#include "tests/support/FileNode.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace SysExBytes;
namespace fs = std::filesystem;

struct AppendCase
{
    unsigned char in;
    unsigned char stored;
};

void PrintTo(const AppendCase& c, std::ostream* os)
{
    *os << std::hex << int(c.in) << " -> " << int(c.stored);
}

class AppendRule : public testing::TestWithParam<AppendCase>
{
};

TEST_P(AppendRule, StoresHighBytesAsZeroExceptStartAndEnd)
{
    CSysExStream stream;
    stream.Append(GetParam().in);
    ASSERT_EQ(stream.size(), 1u);
    EXPECT_EQ(stream[0], GetParam().stored);
}

// Bytes that came in are stored by the same rule; each one the rule
// changed is remembered with its place.
TEST_P(AppendRule, AppendReadStoresTheSameAndRemembersWhatItCleared)
{
    CSysExStream stream{0x01};
    stream.AppendRead(GetParam().in);
    ASSERT_EQ(stream.size(), 2u);
    EXPECT_EQ(stream[1], GetParam().stored);
    std::vector<CSysExStream::CClearedByte> cleared;
    if (GetParam().stored != GetParam().in)
        cleared.push_back({1, GetParam().in});
    EXPECT_EQ(stream.GetClearedBytes(), cleared);
    EXPECT_EQ(stream.HasClearedBytesBefore(2), !cleared.empty());
    EXPECT_FALSE(stream.HasClearedBytesBefore(1));
}

INSTANTIATE_TEST_SUITE_P(Bytes, AppendRule,
                         testing::Values(AppendCase{0x00, 0x00}, AppendCase{0x01, 0x01},
                                         AppendCase{0x7F, 0x7F}, AppendCase{0x80, 0x00},
                                         AppendCase{0x90, 0x00}, AppendCase{0xC3, 0x00},
                                         AppendCase{0xEF, 0x00}, AppendCase{0xF0, 0xF0},
                                         AppendCase{0xF1, 0x00}, AppendCase{0xF7, 0xF7},
                                         AppendCase{0xF8, 0x00}, AppendCase{0xFF, 0x00}));

TEST(SysExStream, AppendKeepsOrderAndAppliesTheRuleToEachByte)
{
    CSysExStream stream;
    for (unsigned char b : {0x90, 0xF0, 0xC3, 0xF7})
        stream.Append(b);
    EXPECT_EQ(stream.Bytes(), (Bytes{0x00, 0xF0, 0x00, 0xF7}));
    EXPECT_EQ(CSysExStream({0x90, 0xF0, 0xC3, 0xF7}), stream);
}

TEST(SysExStream, AppendStreamAddsTheOtherAndReturnsItsSize)
{
    CSysExStream stream{0xF0, 0x01};
    const CSysExStream other{0x02, 0x03, 0xF7};
    EXPECT_EQ(stream.AppendStream(other), 3);
    EXPECT_EQ(stream.Bytes(), (Bytes{0xF0, 0x01, 0x02, 0x03, 0xF7}));

    EXPECT_EQ(stream.AppendStream(stream), 5);
    EXPECT_EQ(stream.size(), 10u);
    EXPECT_EQ(stream[5], 0xF0);
    EXPECT_EQ(stream[9], 0xF7);
}

// Many bytes at once go eight at a time while none is high: a high byte
// anywhere in a run, at either end of a word, is still stored by the rule.
TEST(SysExStream, ManyBytesAtOnceFollowTheRuleWhereverTheHighByteIs)
{
    for (const AppendCase c : {AppendCase{0x80, 0x00}, AppendCase{0xF0, 0xF0}, AppendCase{0xF7, 0xF7},
                               AppendCase{0xFF, 0x00}})
    {
        for (std::size_t length = 1; length <= 20; ++length)
        {
            for (std::size_t at = 0; at < length; ++at)
            {
                Bytes in(length, 0x11);
                in[at] = c.in;
                Bytes expected(length, 0x11);
                expected[at] = c.stored;
                EXPECT_EQ(CSysExStream(std::span<const unsigned char>(in)).Bytes(), expected)
                    << std::hex << int(c.in) << " at " << at << " of " << length;
            }
        }
    }
}

TEST(SysExStream, TailIsTheBytesFromAnOffset)
{
    const CSysExStream stream{0xF0, 0x01, 0x02, 0x03, 0xF7};
    EXPECT_EQ(stream.Tail(3).Bytes(), (Bytes{0x03, 0xF7}));
    EXPECT_EQ(stream.Tail(0), stream);
    EXPECT_TRUE(stream.Tail(5).empty());
    EXPECT_TRUE(stream.Tail(9).empty());
}

// What was cleared as it came in goes with the bytes it belongs to, and
// only with them; the bytes alone decide equality.
TEST(SysExStream, WhatWasClearedGoesWithItsBytes)
{
    const Bytes in{0xF0, 0x01, 0x93, 0x02, 0xFF, 0xF7};
    CSysExStream read;
    read.AppendRead(in);
    using Cleared = std::vector<CSysExStream::CClearedByte>;
    EXPECT_EQ(read.Bytes(), (Bytes{0xF0, 0x01, 0x00, 0x02, 0x00, 0xF7}));
    EXPECT_EQ(read.GetClearedBytes(), (Cleared{{2, 0x93}, {4, 0xFF}}));

    const CSysExStream copy = read;
    EXPECT_EQ(copy.GetClearedBytes(), read.GetClearedBytes());
    EXPECT_EQ(read.Tail(3).GetClearedBytes(), (Cleared{{1, 0xFF}}));
    EXPECT_EQ(read.Tail(2).GetClearedBytes(), (Cleared{{0, 0x93}, {2, 0xFF}}));
    EXPECT_TRUE(read.Tail(5).GetClearedBytes().empty());

    // Built bytes were cut by their writer: nothing came in.
    const CSysExStream built{std::span<const unsigned char>(in)};
    EXPECT_TRUE(built.GetClearedBytes().empty());
    EXPECT_EQ(built, read);
    CSysExStream appended;
    appended.AppendStream(read);
    EXPECT_TRUE(appended.GetClearedBytes().empty());

    CSysExStream replaced = read;
    replaced.Put(2, 0x05);
    EXPECT_EQ(replaced.GetClearedBytes(), (Cleared{{4, 0xFF}}));
    replaced.Clear();
    EXPECT_TRUE(replaced.GetClearedBytes().empty());
}

TEST(SysExStream, AppendZerosIgnoresCountsBelowOne)
{
    CSysExStream stream{0x05};
    stream.AppendZeros(3);
    EXPECT_EQ(stream.Bytes(), (Bytes{0x05, 0, 0, 0}));
    stream.AppendZeros(0);
    stream.AppendZeros(-2);
    EXPECT_EQ(stream.size(), 4u);
    stream.Clear();
    EXPECT_TRUE(stream.empty());
}

TEST(SysExStream, HasNonZeroByte)
{
    EXPECT_FALSE(CSysExStream().HasNonZeroByte());
    EXPECT_FALSE(CSysExStream({0, 0, 0}).HasNonZeroByte());
    EXPECT_TRUE(CSysExStream({0, 0, 0x10, 0}).HasNonZeroByte());
}

TEST(SysExStream, EqualityComparesLengthAndBytes)
{
    EXPECT_EQ(CSysExStream({0xF0, 0x01, 0xF7}), CSysExStream({0xF0, 0x01, 0xF7}));
    EXPECT_NE(CSysExStream({0xF0, 0x01, 0xF7}), CSysExStream({0xF0, 0x02, 0xF7}));
    EXPECT_NE(CSysExStream({0xF0, 0x01}), CSysExStream({0xF0, 0x01, 0x00}));
}

struct ValidityCase
{
    const char* name;
    Bytes bytes;
    bool valid;
};

void PrintTo(const ValidityCase& c, std::ostream* os)
{
    *os << c.name;
}

class Validity : public testing::TestWithParam<ValidityCase>
{
};

TEST_P(Validity, IsValid)
{
    // Built as raw bytes through the constructor's Append, as a reader would.
    EXPECT_EQ(CSysExStream(std::span<const unsigned char>(GetParam().bytes)).IsValid(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Validity,
    testing::Values(ValidityCase{"FiveBytes", {0xF0, 0x00, 0x3E, 0x71, 0xF7}, true},
                    ValidityCase{"ThreeBytes", {0xF0, 0x3E, 0xF7}, false},
                    ValidityCase{"FourBytes", {0xF0, 0x00, 0x3E, 0xF7}, false},
                    ValidityCase{"Empty", {}, false},
                    ValidityCase{"EndInTheMiddle", {0xF0, 0x00, 0x3E, 0x71, 0xF7, 0x01, 0xF7}, false},
                    ValidityCase{"StartInTheMiddle", {0xF0, 0x00, 0x3E, 0x71, 0xF0, 0x01, 0xF7}, false},
                    ValidityCase{"NoStart", {0x00, 0x00, 0x3E, 0x71, 0x01, 0xF7}, false},
                    ValidityCase{"NoEnd", {0xF0, 0x00, 0x3E, 0x71, 0x01, 0x02}, false},
                    // Bytes 1 to 3 are not tested.
                    ValidityCase{"MarkersInBytesOneToThree", {0xF0, 0xF7, 0xF0, 0xF7, 0x01, 0xF7}, true},
                    // Other high bytes become 0 on the way in.
                    ValidityCase{"HighBytesZeroed", {0xF0, 0x00, 0x3E, 0x71, 0x85, 0xFF, 0xF7}, true}),
    [](const testing::TestParamInfo<ValidityCase>& info) { return info.param.name; });

TEST(SysExStreamFile, ReadSkipsTextAroundTheDump)
{
    CTempFolder folder;
    const Bytes dump = Message(4112);
    folder.Write("t.syx", Concat({Text("abc"), dump, Text("more text")}));

    CSysExStream stream;
    unsigned next = 0;
    ASSERT_TRUE(stream.ReadFromFile(folder.File("t.syx"), 0, &next));
    EXPECT_EQ(stream.Bytes(), dump);
    EXPECT_EQ(next, 3u + 4112u);
}

TEST(SysExStreamFile, ReadFromAnOffsetSkipsToTheNextStart)
{
    CTempFolder folder;
    const Bytes first = Message(20, 1);
    const Bytes second = Message(30, 2);
    folder.Write("t.syx", Concat({first, Text("xy"), second}));

    CSysExStream stream;
    unsigned next = 0;
    // Offset 5 lies inside the first message.
    ASSERT_TRUE(stream.ReadFromFile(folder.File("t.syx"), 5, &next));
    EXPECT_EQ(stream.Bytes(), second);
    EXPECT_EQ(next, 52u);
}

TEST(SysExStreamFile, ReadZeroesHighBytesInsideTheMessageAndSaysWhichItCleared)
{
    CTempFolder folder;
    folder.Write("t.syx", {0x99, 0xF0, 0x01, 0x81, 0xC0, 0x02, 0xF7, 0x88});
    CSysExStream stream;
    ASSERT_TRUE(stream.ReadFromFile(folder.File("t.syx"), 0));
    EXPECT_EQ(stream.Bytes(), (Bytes{0xF0, 0x01, 0x00, 0x00, 0x02, 0xF7}));
    EXPECT_EQ(stream.GetClearedBytes(), (std::vector<CSysExStream::CClearedByte>{{2, 0x81}, {3, 0xC0}}));

    // A second read forgets what the first one cleared.
    folder.Write("t.syx", Message(20));
    ASSERT_TRUE(stream.ReadFromFile(folder.File("t.syx"), 0));
    EXPECT_TRUE(stream.GetClearedBytes().empty());
}

TEST(SysExStreamFile, MessageWithoutEndRunsToTheEndOfTheFileAndFails)
{
    CTempFolder folder;
    folder.Write("t.syx", {0x01, 0xF0, 0x01, 0x02, 0x03, 0x04});
    CSysExStream stream;
    unsigned next = 0;
    EXPECT_FALSE(stream.ReadFromFile(folder.File("t.syx"), 0, &next));
    EXPECT_EQ(stream.Bytes(), (Bytes{0xF0, 0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(next, 6u);
}

// A message longer than any the editor reads keeps no more than the bound,
// with no more cleared bytes remembered than that, and is not valid; where
// it ends is still found, so the message after it can be read.
TEST(SysExStreamFile, AMessageLongerThanTheBoundIsNotKeptWhole)
{
    constexpr std::size_t kBound = CSysExStream::kMaxReadLength;
    const Bytes after = Message(30, 5);
    const struct
    {
        std::size_t Length;
        bool Valid;
    } cases[] = {{kBound - 1, true}, {kBound, true}, {kBound + 1, false}, {4 * kBound, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Length);
        CTempFolder folder;
        // High bytes all through, as in an image padded with FF.
        Bytes message(c.Length, 0xFF);
        message.front() = 0xF0;
        message.back() = 0xF7;
        folder.Write("t.syx", Concat({Text("ab"), message, after}));

        CSysExStream stream;
        unsigned next = 0;
        EXPECT_EQ(stream.ReadFromFile(folder.File("t.syx"), 0, &next), c.Valid);
        EXPECT_EQ(stream.size(), std::min(c.Length, kBound));
        EXPECT_EQ(stream.GetClearedBytes().size(), std::min(c.Length, kBound) - 2 + (c.Valid ? 0 : 1));
        EXPECT_EQ(next, 2 + c.Length);
        EXPECT_TRUE(stream.ReadFromFile(folder.File("t.syx"), next));
        EXPECT_EQ(stream.Bytes(), after);

        // Without next the read stops at the bound.
        EXPECT_EQ(stream.ReadFromFile(folder.File("t.syx"), 0), c.Valid);
        EXPECT_EQ(stream.size(), std::min(c.Length, kBound));
    }
}

TEST(SysExStreamFile, NothingToReadFails)
{
    CTempFolder folder;
    folder.Write("empty.syx", {});
    folder.Write("text.syx", Text("no message here"));
    folder.Write("short.syx", Message(10));

    CSysExStream stream{0xF0, 0x01};
    EXPECT_FALSE(stream.ReadFromFile(folder.File("empty.syx"), 0));
    EXPECT_TRUE(stream.empty());
    EXPECT_FALSE(stream.ReadFromFile(folder.File("text.syx"), 0));
    EXPECT_TRUE(stream.empty());
    unsigned next = 0;
    EXPECT_FALSE(stream.ReadFromFile(folder.File("short.syx"), 1000, &next));
    EXPECT_TRUE(stream.empty());
}

TEST(SysExStreamFile, UnopenableFileFailsAndLeavesTheStreamAlone)
{
    CTempFolder folder;
    CSysExStream stream{0xF0, 0x01, 0x02, 0x03, 0xF7};
    const CSysExStream before = stream;
    std::error_code error;
    EXPECT_FALSE(stream.ReadFromFile(folder.File("missing.syx"), 0, nullptr, &error));
    EXPECT_EQ(stream, before);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(SysExStreamFile, ReadGivesTheSystemsCauseOnlyWhenTheFileCannotBeRead)
{
    CTempFolder folder;
    folder.Write("t.syx", Message(6));
    folder.Write("text.syx", {'h', 'i'});
    fs::create_directory(folder.Path("folder.syx"));
    const struct
    {
        wxFileName File;
        bool Read;
        std::error_code Cause;
    } cases[] = {
        {folder.File("t.syx"), true, {}},
        // Nothing stopped the reading: not a message, but no cause.
        {folder.File("text.syx"), false, {}},
        {folder.File("folder.syx"), false, std::make_error_code(std::errc::is_a_directory)},
        // Unreadable whoever runs the test: a process's memory at address 0.
        {wxFileName("/proc/self/mem"), false, std::make_error_code(std::errc::io_error)},
    };
    for (const auto& c : cases)
    {
        CSysExStream stream;
        std::error_code error = std::make_error_code(std::errc::interrupted);
        EXPECT_EQ(stream.ReadFromFile(c.File, 0, nullptr, &error), c.Read) << c.File.GetFullPath();
        EXPECT_EQ(error, c.Cause) << c.File.GetFullPath() << ": " << error.message();
    }
}

TEST(SysExStreamFile, WriteCreatesAndReplaces)
{
    CTempFolder folder;
    const CSysExStream longer(Message(100, 3));
    const CSysExStream shorter(Message(8, 4));

    ASSERT_TRUE(longer.WriteToFile(folder.File("t.syx"), false));
    EXPECT_EQ(folder.Read("t.syx"), longer.Bytes());
    ASSERT_TRUE(shorter.WriteToFile(folder.File("t.syx"), false));
    EXPECT_EQ(folder.Read("t.syx"), shorter.Bytes());
    // No temporary file is left behind.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"t.syx"});
}

TEST(SysExStreamFile, AppendCreatesAMissingFileThenAppends)
{
    CTempFolder folder;
    const CSysExStream first(Message(6, 1));
    const CSysExStream second(Message(7, 2));
    ASSERT_TRUE(first.WriteToFile(folder.File("bank.blk"), true));
    EXPECT_EQ(folder.Read("bank.blk"), first.Bytes());
    ASSERT_TRUE(second.WriteToFile(folder.File("bank.blk"), true));
    EXPECT_EQ(folder.Read("bank.blk"), Concat({first.Bytes(), second.Bytes()}));
}

TEST(SysExStreamFile, NewFileGetsDefaultPermissionsLessTheMask)
{
    CTempFolder folder;
    const mode_t mask = umask(022);
    umask(mask);
    const mode_t expected = 0666 & ~mask;

    ASSERT_TRUE(CSysExStream(Message(6)).WriteToFile(folder.File("a.syx"), false));
    ASSERT_TRUE(CSysExStream(Message(6)).WriteToFile(folder.File("b.syx"), true));
    struct stat st{};
    ASSERT_EQ(stat(folder.Path("a.syx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, expected);
    ASSERT_EQ(stat(folder.Path("b.syx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, expected);
}

TEST(SysExStreamFile, ReplacingKeepsTheFilesPermissions)
{
    CTempFolder folder;
    folder.Write("t.syx", Message(6));
    ASSERT_EQ(chmod(folder.Path("t.syx").c_str(), 0640), 0);
    ASSERT_TRUE(CSysExStream(Message(9)).WriteToFile(folder.File("t.syx"), false));
    struct stat st{};
    ASSERT_EQ(stat(folder.Path("t.syx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SysExStreamFile, SavingThroughALinkWritesTheLinkedFile)
{
    CTempFolder folder;
    folder.Write("real.syx", Message(6));
    fs::create_symlink("real.syx", folder.Path("link.syx"));
    const CSysExStream stream(Message(12, 5));
    ASSERT_TRUE(stream.WriteToFile(folder.File("link.syx"), false));
    EXPECT_TRUE(fs::is_symlink(folder.Path("link.syx")));
    EXPECT_EQ(folder.Read("real.syx"), stream.Bytes());
}

// What stands where a file is to be read or written, made in the folder as
// "t.syx", or beside it as "node" with "t.syx" a link to it. Every node is
// the test's own: a save that wrongly replaces it harms nothing else.
struct NotAFileCase
{
    const char* Name;
    eFileNode Node;
    bool ThroughALink;
    const char* Cause;
    // Reading it would never end (a device that gives bytes without end):
    // only writes are tried.
    bool Endless = false;
};

void PrintTo(const NotAFileCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Still there afterwards, as it was.
bool IsKept(const fs::path& path, eFileNode node)
{
    return fs::status(path).type() == FileTypeOf(node) && (node != eFileNode::Folder || fs::is_empty(path));
}

class NotAFileTargets : public testing::TestWithParam<NotAFileCase>
{
protected:
    // Runs the read or write; false (and a failure) when it blocked. A pipe
    // that blocks it gets its other end opened, so that the test ends.
    static bool EndsInTime(std::future<bool>& done, const fs::path& target, int otherEnd)
    {
        if (done.wait_for(std::chrono::seconds(10)) != std::future_status::timeout)
            return true;
        const int fd = open(fs::canonical(target).c_str(), otherEnd | O_NONBLOCK);
        done.wait();
        if (fd >= 0)
            close(fd);
        return false;
    }
};

TEST_P(NotAFileTargets, AreRefusedWithoutBlockingAndLeftAlone)
{
    const NotAFileCase& c = GetParam();
    CTempFolder folder;
    std::string why;
    if (!MakeFileNode(folder.Path(c.ThroughALink ? "node" : "t.syx"), c.Node, why))
        GTEST_SKIP() << why;
    if (c.ThroughALink)
        fs::create_symlink("node", folder.Path("t.syx"));
    const fs::path target = folder.Path("t.syx");
    ASSERT_TRUE(folder.Holds(target)) << "nothing outside the test's folder is written";
    const std::vector<std::string> before = folder.List();
    for (const bool append : {false, true})
    {
        std::error_code error;
        std::future<bool> written = std::async(std::launch::async, [&] {
            return CSysExStream(Message(12, 5)).WriteToFile(folder.File("t.syx"), append, &error);
        });
        ASSERT_TRUE(EndsInTime(written, target, O_RDONLY)) << "the write blocked (append " << append << ")";
        EXPECT_FALSE(written.get()) << append;
        EXPECT_EQ(error.message(), c.Cause) << append;
        EXPECT_TRUE(IsKept(target, c.Node)) << append;
        EXPECT_EQ(c.ThroughALink, fs::is_symlink(target)) << append;
        EXPECT_EQ(folder.List(), before) << "nothing left beside it; append " << append;
    }
    if (c.Endless)
        return;
    CSysExStream read(Message(6, 1));
    std::error_code error;
    std::future<bool> done = std::async(std::launch::async, [&] { return read.ReadFromFile(folder.File("t.syx"), 0, nullptr, &error); });
    ASSERT_TRUE(EndsInTime(done, target, O_WRONLY)) << "the read blocked";
    EXPECT_FALSE(done.get());
    EXPECT_EQ(error.message(), c.Cause);
    EXPECT_EQ(read.Bytes(), Message(6, 1)) << "the stream changed";
}

INSTANTIATE_TEST_SUITE_P(Targets, NotAFileTargets,
                         testing::Values(NotAFileCase{"Pipe", eFileNode::Pipe, false, "Is a named pipe"},
                                         NotAFileCase{"PipeThroughALink", eFileNode::Pipe, true, "Is a named pipe"},
                                         NotAFileCase{"Device", eFileNode::NullDevice, false, "Is a device"},
                                         NotAFileCase{"DeviceThroughALink", eFileNode::NullDevice, true, "Is a device"},
                                         NotAFileCase{"FullDevice", eFileNode::FullDevice, true, "Is a device", true},
                                         NotAFileCase{"Socket", eFileNode::Socket, false, "Is a socket"},
                                         NotAFileCase{"Folder", eFileNode::Folder, false, "Is a directory"}),
                         [](const testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.Name); });

TEST(SysExStreamFile, WriteIntoAMissingFolderFails)
{
    CTempFolder folder;
    const CSysExStream stream(Message(6));
    for (const bool append : {false, true})
    {
        std::error_code error;
        EXPECT_FALSE(stream.WriteToFile(folder.File("nowhere/t.syx"), append, &error));
        EXPECT_EQ(error, std::errc::no_such_file_or_directory) << append;
    }
}

TEST(SysExStreamFile, SuccessfulWriteClearsTheCause)
{
    CTempFolder folder;
    std::error_code error = std::make_error_code(std::errc::interrupted);
    EXPECT_TRUE(CSysExStream(Message(6)).WriteToFile(folder.File("t.syx"), false, &error));
    EXPECT_FALSE(error);
}

// Runs the writes as a user without the right to change the file: this
// process when it is not root (root may write read-only files), otherwise a
// child that gives root up first. True when every write was refused.
bool EveryWriteRefusedWithoutRights(const std::function<bool()>& writes)
{
    if (geteuid() != 0)
        return writes();
    const pid_t child = fork();
    if (child == 0)
    {
        constexpr uid_t kNobody = 65534;
        const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
        _exit(dropped && writes() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SysExStreamFile, ReadOnlyFileIsNotWritten)
{
    CTempFolder folder;
    const Bytes old = Message(6);
    folder.Write("t.syx", old);
    ASSERT_EQ(chmod(folder.Path("t.syx").c_str(), 0444), 0);
    // The folder lets anyone make files, so only the file's own mode stands
    // in the way of a replacement.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
    EXPECT_TRUE(EveryWriteRefusedWithoutRights([&folder] {
        return !CSysExStream(Message(9)).WriteToFile(folder.File("t.syx"), false) &&
               !CSysExStream(Message(9)).WriteToFile(folder.File("t.syx"), true);
    }));
    EXPECT_EQ(folder.Read("t.syx"), old);
}

TEST(SysExStreamFile, FailedSaveLeavesTheOldFileIntact)
{
    CTempFolder folder;
    const Bytes old = Message(50, 7);
    folder.Write("t.syx", old);
    const CSysExStream big(Message(4112, 9));
    {
        FileSizeLimit limit(1000);
        std::error_code error;
        EXPECT_FALSE(big.WriteToFile(folder.File("t.syx"), false, &error));
        EXPECT_EQ(error, std::errc::file_too_large);
    }
    EXPECT_EQ(folder.Read("t.syx"), old);
    EXPECT_EQ(folder.List(), std::vector<std::string>{"t.syx"});
}

TEST(SysExStreamFile, FailedAppendIsReported)
{
    CTempFolder folder;
    folder.Write("bank.blk", Message(900));
    const CSysExStream entry(Message(4112, 9));
    FileSizeLimit limit(1000);
    std::error_code error;
    EXPECT_FALSE(entry.WriteToFile(folder.File("bank.blk"), true, &error));
    EXPECT_EQ(error, std::errc::file_too_large);
}
}
