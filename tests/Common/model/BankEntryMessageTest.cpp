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
using eKind = CBankEntryMessage::eKind;

constexpr unsigned char kStart = 0xF0;

// A message of the maker's: F0 00 3E 71 02 03 7F, a counting body, F7.
Bytes Makers(std::size_t length)
{
    Bytes bytes = Message(length, 0x10);
    const Bytes header{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x03, 0x7F};
    std::copy(header.begin(), header.end(), bytes.begin());
    return bytes;
}

const Bytes kDump = Makers(300);
// Entries of the maker's, 300 bytes long.
const CBankEntryShape kShape{{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x03, 0x7F}, 300};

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
    bool PassedOtherSysEx = false;
    eKind Kind = eKind::Entry;
    bool StartLost = false;
};

void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << c.Case;
}

class FindEntry : public testing::TestWithParam<FindCase>
{
};

TEST_P(FindEntry, TakesWhatMayBeAnEntryAndPassesOverTheRest)
{
    const FindCase& c = GetParam();
    CTempFolder folder;
    folder.Write("bank.blk", c.File);
    const CBankEntryMessage found = CBankEntryMessage::Find(folder.File("bank.blk"), c.Offset, kShape);
    EXPECT_FALSE(found.Error);
    EXPECT_EQ(found.Found, c.Found);
    EXPECT_EQ(found.Message.Bytes(), c.Message);
    EXPECT_EQ(found.Start, c.Start);
    EXPECT_EQ(found.Next, c.Next);
    EXPECT_EQ(found.PassedOver, c.PassedOver);
    EXPECT_EQ(found.PassedRemains, c.PassedRemains);
    EXPECT_EQ(found.PassedOtherSysEx, c.PassedOtherSysEx);
    if (c.Found != eFound::None)
    {
        EXPECT_EQ(found.Kind, c.Kind);
        EXPECT_EQ(found.StartLost, c.StartLost);
    }
}

const Bytes kUniversal{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
const Bytes kKnob{0xB0, 0x07, 0x40, 0xB0, 0x07, 0x41, 0xF8, 0xFE};

Bytes With(Bytes bytes, std::size_t at, unsigned char byte)
{
    bytes[at] = byte;
    return bytes;
}

Bytes Inserted(Bytes bytes, std::size_t at, unsigned char byte)
{
    bytes.insert(bytes.begin() + static_cast<long>(at), byte);
    return bytes;
}

// Another maker's message: F0 43, a counting body, F7.
Bytes Others(std::size_t length)
{
    return With(Message(length, 1), 1, 0x43);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FindEntry,
    testing::Values(
        FindCase{"ADumpAtTheOffset", Concat({kDump, kDump}), 0, eFound::Whole, kDump, 0, 300, false},
        FindCase{"TheSecondDumpFromWhereTheFirstEnded", Concat({kDump, kKnob, kDump}), 300, eFound::Whole, kDump,
                 308, 608, true},
        FindCase{"ShortMessagesBefore", Concat({kKnob, kDump}), 0, eFound::Whole, kDump, 8, 308, true},
        FindCase{"AUniversalMessageBefore", Concat({kUniversal, kDump}), 0, eFound::Whole, kDump, 6, 306, true,
                 false, true},
        FindCase{"AnotherMakersMessageBefore", Concat({Others(100), kKnob, kDump}), 0, eFound::Whole, kDump, 108,
                 408, true, false, true},
        FindCase{"AnotherMakersMessageCutShortBefore", Concat({Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00}, kDump}), 0,
                 eFound::Whole, kDump, 5, 305, true, false, true},
        FindCase{"AStartCutShortBefore", Concat({Bytes{0xF0, 0x00}, kDump}), 0, eFound::Whole, kDump, 2, 302, true,
                 false, true},
        FindCase{"TextBefore", Concat({Text("kept while the knob moved\n"), kDump}), 0, eFound::Whole, kDump, 26,
                 326, true},
        FindCase{"AMakersMessageTheFileEndsInside", Concat({kKnob, Cut(kDump, 0, 100)}), 0, eFound::Cut,
                 Cut(kDump, 0, 100), 8, 108, true},
        FindCase{"AMakersMessageWithAStartInside", Concat({Cut(kDump, 0, 100), kDump}), 0, eFound::Whole,
                 Concat({Cut(kDump, 0, 100), kDump}), 0, 400, false},
        FindCase{"TheEndOfAMessageWhoseStartIsLost", Concat({Cut(kDump, 5, 300), kDump}), 0, eFound::Whole, kDump,
                 295, 595, true, true},
        FindCase{"AnEndByteAfterShortMessages", Concat({kKnob, Bytes{0xF7}, kDump}), 0, eFound::Whole, kDump, 9,
                 309, true, true},
        FindCase{"AFewDataBytesAndAnEndByte", Concat({Repeat(12, 0x01), Bytes{0xF7}, kDump}), 0, eFound::Whole,
                 kDump, 13, 313, true, true},
        FindCase{"AnEndByteAlone", Concat({kDump, Bytes{0xF7}, kDump}), 300, eFound::Whole, kDump, 301, 601, true,
                 true},
        // What may be a dump is never passed over.
        FindCase{"AByteOfTheMakersIDWrong", Concat({kKnob, With(kDump, 2, 0x3F), kDump}), 0, eFound::Whole,
                 Cut(With(kDump, 2, 0x3F), 0, 8), 8, 308, true},
        FindCase{"ARealTimeByteAfterTheStart", Concat({Inserted(kDump, 1, 0xF8), kDump}), 0, eFound::Whole,
                 Concat({Bytes{0xF0, 0x00}, Cut(kDump, 1, 7)}), 0, 301, false},
        FindCase{"AByteOfTheIDLost", Concat({Bytes{0xF0}, Cut(kDump, 2, 300), kDump}), 0, eFound::Whole,
                 Concat({Bytes{0xF0}, Cut(kDump, 2, 9)}), 0, 299, false},
        FindCase{"ADumpThatLostItsStartAfterShortMessages", Concat({kKnob, Cut(kDump, 1, 300), kDump}), 0,
                 eFound::Whole, {}, 8, 307, true, false, false, eKind::Entry, true},
        FindCase{"ADumpThatLostItsStartAndAByteOfItsID", Concat({kDump, Cut(With(kDump, 2, 0x01), 1, 300), kDump}),
                 300, eFound::Whole, {}, 300, 599, true, false, false, eKind::Entry, true},
        FindCase{"TheEndOfAMessageOfTheMakersWhoseStartIsLost",
                 Concat({Bytes{0x00, 0x3E, 0x71, 0x10, 0x20, 0xF7}, kDump}), 0, eFound::Whole, {}, 0, 6, true, false,
                 false, eKind::OtherOfMakers, true},
        FindCase{"AnotherMakersMessageOfADumpsLength", Concat({Others(300), kDump}), 0, eFound::Whole,
                 Cut(Others(300), 0, 8), 0, 300, false},
        FindCase{"AnotherMakersMessageCutAtADumpsLength", Concat({With(Others(300), 299, 0x10), kDump}), 0,
                 eFound::Whole, Cut(Others(300), 0, 8), 0, 300, false},
        FindCase{"AnotherMakersMessageWithoutItsEndByte", Concat({Cut(Others(300), 0, 299), kDump}), 0,
                 eFound::Whole, Cut(Others(300), 0, 8), 0, 299, false},
        FindCase{"AMakersMessageThatIsNoDump",
                 Concat({Bytes{0xF0, 0x00, 0x3E, 0x71, 0x10, 0x20, 0x30, 0x40, 0xF7}, kDump}), 0, eFound::Whole,
                 Bytes{0xF0, 0x00, 0x3E, 0x71, 0x10, 0x20, 0x30, 0x40, 0xF7}, 0, 9, false, false, false,
                 eKind::OtherOfMakers},
        FindCase{"OnlyOtherMessages", Concat({kDump, kKnob, kUniversal}), 300, eFound::None, {}, 314, 314, true,
                 false, true},
        FindCase{"NothingAfterTheOffset", kDump, 300, eFound::None, {}, 300, 300, false},
        FindCase{"AnEmptyFile", {}, 0, eFound::None, {}, 0, 0, false}),
    [](const testing::TestParamInfo<FindCase>& info) { return info.param.Case; });

// What starts like a dump of the shape: a byte of the header after the F0
// wrong, lost or one too many; two are not a dump's.
TEST(BankEntryShape, ADumpStartsLikeOneWithOneByteOfItsHeaderDamaged)
{
    const Bytes head{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x03, 0x7F, 0x01};
    const struct
    {
        const char* What;
        Bytes Start;
        bool Starts;
        bool MakersID;
    } cases[] = {
        {"whole", head, true, true},
        {"a bit of the ID", With(head, 2, 0x3F), true, false},
        {"the model byte", With(head, 5, 0x00), true, true},
        {"byte 6", With(head, 6, 0x7E), true, true},
        {"a real-time byte after the F0", Inserted(head, 1, 0xF8), true, false},
        {"a byte inside the ID", Inserted(head, 3, 0x10), true, false},
        {"the first byte of the ID lost", Concat({Bytes{0xF0}, Cut(head, 2, 8)}), true, false},
        {"byte 4 lost", Concat({Cut(head, 0, 4), Cut(head, 5, 8)}), true, true},
        {"two bytes wrong", With(With(head, 2, 0x3F), 4, 0x12), false, false},
        {"two bytes lost", Concat({Bytes{0xF0}, Cut(head, 3, 8)}), false, false},
        {"no start byte", With(head, 0, 0x00), false, true},
        {"another maker's", Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00}, false, false},
        {"a universal message", kUniversal, false, false},
        {"a start and the ID", Cut(head, 0, 4), false, true},
        {"a start alone", Bytes{kStart}, false, false},
        {"nothing", Bytes{}, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(kShape.StartsLikeADump(c.Start), c.Starts) << c.What;
        EXPECT_EQ(kShape.HasMakersID(c.Start), c.MakersID) << c.What;
    }
}

// A message of the maker's longer than any the editor reads keeps the
// bound's worth and is not valid; another's is passed over whole.
TEST(BankEntryMessage, ALongMessageIsKeptNoFurtherThanTheBound)
{
    constexpr std::size_t kBound = CSysExStream::kMaxReadLength;
    CTempFolder folder;
    Bytes makers = Makers(3 * kBound);
    std::fill(makers.begin() + 7, makers.end() - 1, 0xFF);
    Bytes other = makers;
    other[1] = 0x43;
    other[3] = 0x10;
    folder.Write("makers.blk", Concat({makers, kDump}));
    folder.Write("other.blk", Concat({other, kDump}));

    const CBankEntryMessage found = CBankEntryMessage::Find(folder.File("makers.blk"), 0, kShape);
    EXPECT_EQ(found.Found, eFound::Whole);
    EXPECT_EQ(found.Message.size(), kBound);
    EXPECT_LE(found.Message.GetClearedBytes().size(), kBound);
    EXPECT_FALSE(found.Message.IsValid());
    EXPECT_EQ(found.Next, makers.size());

    const CBankEntryMessage passed = CBankEntryMessage::Find(folder.File("other.blk"), 0, kShape);
    EXPECT_EQ(passed.Found, eFound::Whole);
    EXPECT_EQ(passed.Message.Bytes(), kDump);
    EXPECT_EQ(passed.Start, other.size());
    EXPECT_TRUE(passed.PassedOver);
}

TEST(BankEntryMessage, AFileThatCannotBeReadSaysWhy)
{
    CTempFolder folder;
    std::filesystem::create_directory(folder.Path("folder.blk"));
    const CBankEntryMessage missing = CBankEntryMessage::Find(folder.File("missing.blk"), 0, kShape);
    EXPECT_EQ(missing.Found, eFound::None);
    EXPECT_EQ(missing.Error, std::errc::no_such_file_or_directory);
    const CBankEntryMessage inFolder = CBankEntryMessage::Find(folder.File("folder.blk"), 0, kShape);
    EXPECT_EQ(inFolder.Found, eFound::None);
    EXPECT_EQ(inFolder.Error, std::errc::is_a_directory);
}
} // namespace
