#include "Common/model/BankEntryMessage.h"

#include "tests/support/SysExBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace
{
using namespace SysExBytes;
using eFound = CBankEntryMessage::eFound;

// A message of the maker's: F0 00 3E 71 02 03 7F, a counting body, F7.
Bytes Makers(std::size_t length)
{
    Bytes bytes = Message(length, 0x10);
    const Bytes header{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x03, 0x7F};
    std::copy(header.begin(), header.end(), bytes.begin());
    return bytes;
}

const Bytes kDump = Makers(300);

Bytes Cut(const Bytes& bytes, std::size_t from, std::size_t to)
{
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to));
}

Bytes Repeat(std::size_t count, unsigned char byte)
{
    return Bytes(count, byte);
}

struct FindCase
{
    const char* Case;
    Bytes File;
    std::uint64_t Offset;
    eFound Found;
    // The message found, where it starts and where the next is looked for.
    Bytes Message;
    std::uint64_t Start;
    std::uint64_t Next;
    bool PassedOver;
    bool PassedRemains = false;
};

void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << c.Case;
}

class FindEntry : public testing::TestWithParam<FindCase>
{
};

TEST_P(FindEntry, TakesTheMakersMessageAndPassesOverTheRest)
{
    const FindCase& c = GetParam();
    CTempFolder folder;
    folder.Write("bank.blk", c.File);
    const CBankEntryMessage found = CBankEntryMessage::Find(folder.File("bank.blk"), c.Offset);
    EXPECT_FALSE(found.Error);
    EXPECT_EQ(found.Found, c.Found);
    EXPECT_EQ(found.Message.Bytes(), c.Message);
    EXPECT_EQ(found.Start, c.Start);
    EXPECT_EQ(found.Next, c.Next);
    EXPECT_EQ(found.PassedOver, c.PassedOver);
    EXPECT_EQ(found.PassedRemains, c.PassedRemains);
}

const Bytes kUniversal{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
const Bytes kKnob{0xB0, 0x07, 0x40, 0xB0, 0x07, 0x41, 0xF8, 0xFE};

INSTANTIATE_TEST_SUITE_P(
    Files, FindEntry,
    testing::Values(
        FindCase{"ADumpAtTheOffset", Concat({kDump, kDump}), 0, eFound::Whole, kDump, 0, 300, false},
        FindCase{"TheSecondDumpFromWhereTheFirstEnded", Concat({kDump, kKnob, kDump}), 300, eFound::Whole, kDump,
                 308, 608, true},
        FindCase{"ShortMessagesBefore", Concat({kKnob, kDump}), 0, eFound::Whole, kDump, 8, 308, true},
        FindCase{"AUniversalMessageBefore", Concat({kUniversal, kDump}), 0, eFound::Whole, kDump, 6, 306, true},
        FindCase{"AnotherMakersMessageBefore", Concat({Message(100, 1), kKnob, kDump}), 0, eFound::Whole, kDump,
                 108, 408, true},
        FindCase{"AnotherMakersMessageCutShortBefore", Concat({Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00}, kDump}), 0,
                 eFound::Whole, kDump, 5, 305, true},
        FindCase{"AStartCutShortBefore", Concat({Bytes{0xF0, 0x00}, kDump}), 0, eFound::Whole, kDump, 2, 302, true},
        FindCase{"AMakersMessageTheFileEndsInside", Concat({kKnob, Cut(kDump, 0, 100)}), 0, eFound::Cut,
                 Cut(kDump, 0, 100), 8, 108, true},
        FindCase{"AMakersMessageWithAStartInside", Concat({Cut(kDump, 0, 100), kDump}), 0, eFound::Whole,
                 Concat({Cut(kDump, 0, 100), kDump}), 0, 400, false},
        FindCase{"TheEndOfAMessageWhoseStartIsLost", Concat({Cut(kDump, 5, 300), kDump}), 0, eFound::Whole, kDump,
                 295, 595, true, true},
        FindCase{"AnEndByteAfterShortMessages", Concat({kKnob, Bytes{0xF7}, kDump}), 0, eFound::Whole, kDump, 9,
                 309, true},
        FindCase{"AFewDataBytesAndAnEndByte", Concat({Repeat(12, 0x01), Bytes{0xF7}, kDump}), 0, eFound::Whole,
                 kDump, 13, 313, true},
        FindCase{"OnlyOtherMessages", Concat({kDump, kKnob, kUniversal}), 300, eFound::None, {}, 314, 314, true},
        FindCase{"NothingAfterTheOffset", kDump, 300, eFound::None, {}, 300, 300, false},
        FindCase{"AnEmptyFile", {}, 0, eFound::None, {}, 0, 0, false}),
    [](const testing::TestParamInfo<FindCase>& info) { return info.param.Case; });

// A message of the maker's longer than any the editor reads keeps the
// bound's worth and is not valid; another's is passed over whole.
TEST(BankEntryMessage, ALongMessageIsKeptNoFurtherThanTheBound)
{
    constexpr std::size_t kBound = CSysExStream::kMaxReadLength;
    CTempFolder folder;
    Bytes makers = Makers(3 * kBound);
    std::fill(makers.begin() + 7, makers.end() - 1, 0xFF);
    Bytes other = makers;
    other[2] = 0x01;
    folder.Write("makers.blk", Concat({makers, kDump}));
    folder.Write("other.blk", Concat({other, kDump}));

    const CBankEntryMessage found = CBankEntryMessage::Find(folder.File("makers.blk"), 0);
    EXPECT_EQ(found.Found, eFound::Whole);
    EXPECT_EQ(found.Message.size(), kBound);
    EXPECT_LE(found.Message.GetClearedBytes().size(), kBound);
    EXPECT_FALSE(found.Message.IsValid());
    EXPECT_EQ(found.Next, makers.size());

    const CBankEntryMessage passed = CBankEntryMessage::Find(folder.File("other.blk"), 0);
    EXPECT_EQ(passed.Found, eFound::Whole);
    EXPECT_EQ(passed.Message.Bytes(), kDump);
    EXPECT_EQ(passed.Start, other.size());
    EXPECT_TRUE(passed.PassedOver);
}

TEST(BankEntryMessage, AFileThatCannotBeReadSaysWhy)
{
    CTempFolder folder;
    std::filesystem::create_directory(folder.Path("folder.blk"));
    const CBankEntryMessage missing = CBankEntryMessage::Find(folder.File("missing.blk"), 0);
    EXPECT_EQ(missing.Found, eFound::None);
    EXPECT_EQ(missing.Error, std::errc::no_such_file_or_directory);
    const CBankEntryMessage inFolder = CBankEntryMessage::Find(folder.File("folder.blk"), 0);
    EXPECT_EQ(inFolder.Found, eFound::None);
    EXPECT_EQ(inFolder.Error, std::errc::is_a_directory);
}
} // namespace
