#include "Common/formats/QuenloTemplate.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/transfer/BankFile.h"
#include "product/TesselBulkDump.h"
#include "tests/support/BankBytes.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"
#include "tests/support/UnreadableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;

Bytes EntryBytes(const IBulkDump& bank, int index)
{
    return bank.GetEntry(index)->ToSysEx().Bytes();
}

void Name(CTesselBulkDump& bank, int index, const std::string& name)
{
    CSarnixTemplate entry;
    entry.SetName(name);
    bank.SetEntry(&entry, index);
}

class BankFileTest : public testing::Test
{
protected:
    wxString Path(const std::string& name) const { return m_folder.File(name).GetFullPath(); }

    CTestHost m_host;
    CTempFolder m_folder;
};

TEST_F(BankFileTest, SavingWritesEveryEntryBackToBack)
{
    CTesselBulkDump bank;
    Name(bank, 0, "First");
    Name(bank, 19, "Twentieth");
    Name(bank, 32, "Last");
    ASSERT_TRUE(bank.IsModified());

    ASSERT_TRUE(SaveBankFile(bank, Path("bank.blk")));
    const Bytes file = m_folder.Read("bank.blk");
    ASSERT_EQ(file.size(), 135696u);
    EXPECT_EQ(BankBytes::Entry(file, 0), EntryDump(0, "First"));
    EXPECT_EQ(BankBytes::Entry(file, 1), EntryDump(1));
    EXPECT_EQ(BankBytes::Entry(file, 19), EntryDump(19, "Twentieth"));
    EXPECT_EQ(BankBytes::Entry(file, 32), EntryDump(32, "Last"));
    EXPECT_FALSE(bank.IsModified());
}

TEST_F(BankFileTest, AFailedSaveKeepsTheBankModified)
{
    CTesselBulkDump bank;
    Name(bank, 3, "Kept");
    m_folder.Write("file", {1, 2, 3});
    // A path under a file cannot be written, whoever runs the test.
    EXPECT_FALSE(SaveBankFile(bank, Path("file") + "/bank.blk"));
    EXPECT_TRUE(bank.IsModified());
    EXPECT_EQ(m_folder.Read("file"), (Bytes{1, 2, 3}));
}

TEST_F(BankFileTest, ASavedBankLoadsBackWhole)
{
    CTesselBulkDump bank;
    Name(bank, 7, "Seven");
    ASSERT_TRUE(SaveBankFile(bank, Path("bank.blk")));

    CTesselBulkDump loaded;
    ASSERT_TRUE(LoadBankFile(loaded, Path("bank.blk")));
    EXPECT_TRUE(loaded.IsComplete());
    EXPECT_FALSE(loaded.IsModified());
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(EntryBytes(loaded, i), EntryBytes(bank, i)) << i;
}

struct DamagedBank
{
    const char* Case;
    // Changes the file of 33 entries named "Entry 1" to "Entry 33".
    void (*Damage)(Bytes& file);
    // Entries read before the load stopped (33: it loads).
    int Read;
    // Why, in the message's words.
    const char* Said = "";
};

constexpr std::size_t kLength = BankBytes::kEntryLength;

// Where entry (1-based) starts in a file of whole entries.
std::ptrdiff_t At(int entry, std::size_t offset = 0)
{
    return static_cast<std::ptrdiff_t>(static_cast<std::size_t>(entry - 1) * kLength + offset);
}

void Nothing(Bytes&) {}
void JunkBeforeEntry5(Bytes& file)
{
    file.insert(file.begin() + 5 * 4112, {0x01, 0x02, 0x03});
}
void JunkBeforeEveryEntry(Bytes& file)
{
    // 33 x 120 junk bytes: less than one entry in all.
    for (int i = 32; i >= 0; --i)
        file.insert(file.begin() + i * 4112, 120, 0x10);
}
void WrongModelInEntry20(Bytes& file)
{
    file[19 * 4112 + 5] = 0x04;
}
void ShortEntry3(Bytes& file)
{
    file.erase(file.begin() + 3 * 4112 + 200);
}
void LongEntry10(Bytes& file)
{
    file.insert(file.begin() + 10 * 4112 + 200, 0x00);
}
void Only32Entries(Bytes& file)
{
    file.resize(32 * 4112);
}
void Empty(Bytes& file)
{
    file.clear();
}
void CutInEntry1(Bytes& file)
{
    file.resize(2000);
}
void CutInEntry25(Bytes& file)
{
    file.resize(100000);
}
void Entry11LostItsFirst5Bytes(Bytes& file)
{
    file.erase(file.begin() + At(11), file.begin() + At(11, 5));
}
void Entry11Lost5BytesInside(Bytes& file)
{
    file.erase(file.begin() + At(11, 2000), file.begin() + At(11, 2005));
}
void Entry11LostItsLast5Bytes(Bytes& file)
{
    file.erase(file.begin() + At(12) - 5, file.begin() + At(12));
}
void Entry1LostItsFirst5Bytes(Bytes& file)
{
    file.erase(file.begin(), file.begin() + 5);
}
void Entry33LostItsFirst5Bytes(Bytes& file)
{
    file.erase(file.begin() + At(33), file.begin() + At(33, 5));
}
void Entry33Lost5BytesInside(Bytes& file)
{
    file.erase(file.begin() + At(33, 2000), file.begin() + At(33, 2005));
}
void Entry33LostItsLast5Bytes(Bytes& file)
{
    file.erase(file.end() - 5, file.end());
}
void Entry33HasNoEndByte(Bytes& file)
{
    file.back() = 0x00;
}
void Entry33HasAWrongHeader(Bytes& file)
{
    file[static_cast<std::size_t>(At(33, 6))] = 0x7E;
}
void StrayEndOfAnotherMessageBeforeTheBank(Bytes& file)
{
    Bytes lost = SysExBytes::Message(200, 3);
    lost.erase(lost.begin(), lost.begin() + 50);
    file.insert(file.begin(), lost.begin(), lost.end());
}

void StrayEndBeforeTheBankCutInEntry25(Bytes& file)
{
    StrayEndOfAnotherMessageBeforeTheBank(file);
    file.resize(100000 + 150);
}
void StrayEndBeforeTheBankEntry20Damaged(Bytes& file)
{
    WrongModelInEntry20(file);
    StrayEndOfAnotherMessageBeforeTheBank(file);
}

class BankFileDamage : public BankFileTest, public testing::WithParamInterface<DamagedBank>
{
};

TEST_P(BankFileDamage, LoadsEntriesUntilTheFirstThatDoesNotRead)
{
    const DamagedBank& c = GetParam();
    Bytes file = BankBytes::BankFile(BankBytes::Names("Entry"));
    c.Damage(file);
    m_folder.Write("bank.blk", file);

    CTesselBulkDump bank;
    bank.SetComplete(true);
    CBankReadFailure failure;
    EXPECT_EQ(LoadBankFile(bank, Path("bank.blk"), &failure), c.Read == 33);
    EXPECT_EQ(bank.IsComplete(), c.Read == 33);
    if (c.Read < 33)
    {
        EXPECT_EQ(BankReadFailureText(failure, 33, "template"), c.Said);
    }
    // Nothing is ever read into a place not its own.
    for (int i = 0; i < 33; ++i)
    {
        if (i < c.Read)
        {
            EXPECT_EQ(EntryBytes(bank, i), EntryDump(i, "Entry " + std::to_string(i + 1))) << i;
        }
        else
        {
            EXPECT_EQ(EntryBytes(bank, i), EntryDump(i)) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BankFileDamage,
    testing::Values(
        DamagedBank{"Whole", Nothing, 33}, DamagedBank{"JunkBeforeEntry5", JunkBeforeEntry5, 33},
        DamagedBank{"JunkBeforeEveryEntry", JunkBeforeEveryEntry, 33},
        DamagedBank{"StrayEndOfAnotherMessageBeforeTheBank", StrayEndOfAnotherMessageBeforeTheBank, 33},
        DamagedBank{"WrongModelInEntry20", WrongModelInEntry20, 19, "Entry 20 in it is not a valid template."},
        DamagedBank{"ShortEntry3", ShortEntry3, 3, "Entry 4 in it is not a valid template."},
        DamagedBank{"LongEntry10", LongEntry10, 10, "Entry 11 in it is not a valid template."},
        DamagedBank{"Entry11LostItsFirst5Bytes", Entry11LostItsFirst5Bytes, 10,
                    "Entry 11 in it is not a valid template."},
        DamagedBank{"Entry11Lost5BytesInside", Entry11Lost5BytesInside, 10, "Entry 11 in it is not a valid template."},
        DamagedBank{"Entry11LostItsLast5Bytes", Entry11LostItsLast5Bytes, 10,
                    "Entry 11 in it is not a valid template."},
        DamagedBank{"Entry1LostItsFirst5Bytes", Entry1LostItsFirst5Bytes, 0, "Entry 1 in it is not a valid template."},
        DamagedBank{"Entry33LostItsFirst5Bytes", Entry33LostItsFirst5Bytes, 32,
                    "Entry 33 in it is not a valid template."},
        DamagedBank{"Entry33Lost5BytesInside", Entry33Lost5BytesInside, 32, "Entry 33 in it is not a valid template."},
        DamagedBank{"Entry33LostItsLast5Bytes", Entry33LostItsLast5Bytes, 32,
                    "The file ends inside entry 33 of the 33 entries of a bank."},
        DamagedBank{"Entry33HasNoEndByte", Entry33HasNoEndByte, 32, "Entry 33 in it is not a valid template."},
        DamagedBank{"Entry33HasAWrongHeader", Entry33HasAWrongHeader, 32, "Entry 33 in it is not a valid template."},
        DamagedBank{"Only32Entries", Only32Entries, 32, "The file ends after 32 of the 33 entries of a bank."},
        DamagedBank{"CutInEntry25", CutInEntry25, 24, "The file ends inside entry 25 of the 33 entries of a bank."},
        DamagedBank{"CutInEntry1", CutInEntry1, 0, "The file ends before its first entry is whole."},
        DamagedBank{"StrayEndOfAnotherMessageBeforeTheBankThatEndsInEntry25", StrayEndBeforeTheBankCutInEntry25, 24,
                    "The file ends inside entry 25 of the 33 entries of a bank."},
        DamagedBank{"StrayEndOfAnotherMessageBeforeTheBankAndEntry20Damaged", StrayEndBeforeTheBankEntry20Damaged, 19,
                    "Entry 20 in it is not a valid template."},
        DamagedBank{"Empty", Empty, 0, "The file is empty."}),
    [](const testing::TestParamInfo<DamagedBank>& info) { return info.param.Case; });

// Every entry alike: an end byte replaced, or a start byte inside, makes
// that entry damaged, never used; the entries before it are read.
TEST_F(BankFileTest, AnEntryWithoutItsEndByteOrWithAStartInsideIsNamed)
{
    const Bytes whole = BankBytes::BankFile(BankBytes::Names("Entry"));
    const struct
    {
        const char* What;
        std::size_t Offset;
        unsigned char Byte;
    } damages[] = {
        {"end byte 00", kLength - 1, 0x00},
        {"end byte 7F", kLength - 1, 0x7F},
        {"start byte at the 5th byte", 4, 0xF0},
        {"start byte in the name", 13 + 2, 0xF0},
        {"start byte in a record", 2000, 0xF0},
        {"start byte before the end", kLength - 2, 0xF0},
    };
    for (const auto& damage : damages)
    {
        for (int entry = 1; entry <= 33; ++entry)
        {
            SCOPED_TRACE(testing::Message() << damage.What << " in entry " << entry);
            Bytes file = whole;
            file[static_cast<std::size_t>(At(entry, damage.Offset))] = damage.Byte;
            m_folder.Write("bank.blk", file);
            CTesselBulkDump bank;
            CBankReadFailure failure;
            ASSERT_FALSE(LoadBankFile(bank, Path("bank.blk"), &failure));
            EXPECT_FALSE(bank.IsComplete());
            EXPECT_EQ(BankReadFailureText(failure, 33, "template"),
                      "Entry " + std::to_string(entry) + " in it is not a valid template.");
            EXPECT_EQ(EntryBytes(bank, entry - 1), EntryDump(entry - 1));
            if (entry > 1)
            {
                EXPECT_EQ(EntryBytes(bank, entry - 2), EntryDump(entry - 2, "Entry " + std::to_string(entry - 1)));
            }
        }
    }
}

// Other bytes around the dumps, at each place (before the first, between
// entries 1 and 2, 6 and 7, 32 and 33, after the last). What is no dump and
// no message of the maker's is passed over, and the bank opens with each
// entry in its place, modified, since a save leaves those bytes out; what may
// be a dump or is the maker's is never passed over: the bank does not open,
// and the message names where it stands.
enum class eExtra
{
    ShortMessages,
    RealTime,
    Text,
    OtherSysEx,
    OtherSysExCutShort,
    OtherSysExLong,
    ShortRemains,
    LongRemains,
    MakersNoDump,
    OtherSysExOfADumpsLength,
    ADump,
    ADumpThatLostItsStart,
};

const char* const kExtraNames[] = {"ShortMessages",
                                   "RealTime",
                                   "Text",
                                   "OtherSysEx",
                                   "OtherSysExCutShort",
                                   "OtherSysExLong",
                                   "ShortRemains",
                                   "LongRemains",
                                   "MakersNoDump",
                                   "OtherSysExOfADumpsLength",
                                   "ADump",
                                   "ADumpThatLostItsStart"};

// Another maker's message of that length: F0 43, a counting body, F7.
Bytes OtherMakers(std::size_t length)
{
    Bytes message = SysExBytes::Message(length, 0x20);
    message[1] = 0x43;
    return message;
}

Bytes Extra(eExtra kind)
{
    switch (kind)
    {
    case eExtra::ShortMessages:
        return {0xB0, 0x07, 0x40, 0xB0, 0x07, 0x41, 0x41};
    case eExtra::RealTime:
        return {0xF8, 0xFE, 0xF8};
    case eExtra::Text:
        return SysExBytes::Text("kept by the sequencer\n");
    case eExtra::OtherSysEx:
        return OtherMakers(9);
    case eExtra::OtherSysExCutShort:
        return {0xF0, 0x43, 0x10, 0x4C, 0x00};
    case eExtra::OtherSysExLong:
        return OtherMakers(10000);
    case eExtra::ShortRemains:
        return {0x01, 0x02, 0x03, 0xF7};
    case eExtra::LongRemains:
        return SysExBytes::Slice(OtherMakers(200), 50, 150);
    case eExtra::MakersNoDump:
        return {0xF0, 0x00, 0x3E, 0x71, 0x10, 0x20, 0x30, 0xF7};
    case eExtra::OtherSysExOfADumpsLength:
        return OtherMakers(kLength);
    case eExtra::ADump:
        return EntryDump(7, "Extra");
    case eExtra::ADumpThatLostItsStart:
    {
        const Bytes dump = EntryDump(7, "Extra");
        return Bytes(dump.begin() + 1, dump.end());
    }
    }
    return {};
}

using ExtraCase = std::tuple<eExtra, int>;

// Entries before the extra bytes: before the first, between 1 and 2, 6 and
// 7, 32 and 33, after the last.
const int kPlaces[] = {0, 1, 6, 32, 33};

std::string ExtraCaseName(const testing::TestParamInfo<ExtraCase>& info)
{
    return std::string(kExtraNames[static_cast<int>(std::get<0>(info.param))]) + "_After" +
           std::to_string(std::get<1>(info.param));
}

// Why the bank does not open; empty when it opens.
std::string ExtraRefused(eExtra kind, int before)
{
    const std::string entry = "Entry " + std::to_string(before + 1) + " in it is not a valid template.";
    const std::string tooMany = "The file holds more than the 33 entries of a bank.";
    switch (kind)
    {
    case eExtra::MakersNoDump:
        return before == 0 ? "Before its first entry the file holds a message of the Tessel's maker that is no "
                             "template."
                           : "After entry " + std::to_string(before) +
                                 " the file holds a message of the Tessel's maker that is no template.";
    case eExtra::OtherSysExOfADumpsLength:
    case eExtra::ADumpThatLostItsStart:
        return before == 33 ? tooMany : entry;
    case eExtra::ADump:
        // Taken for the entry in whose place it stands: a bank with a dump
        // too many.
        return tooMany;
    default:
        return "";
    }
}

class BankFileAround : public BankFileTest, public testing::WithParamInterface<ExtraCase>
{
};

TEST_P(BankFileAround, OpensOnlyWithEveryEntryInItsPlace)
{
    const auto [kind, before] = GetParam();
    const std::vector<Bytes> entries = BankBytes::Entries(BankBytes::Names("Entry"));
    const Bytes extra = Extra(kind);
    Bytes file;
    for (int i = 0; i <= 33; ++i)
    {
        if (i == before)
            file.insert(file.end(), extra.begin(), extra.end());
        if (i < 33)
            file.insert(file.end(), entries[static_cast<std::size_t>(i)].begin(),
                        entries[static_cast<std::size_t>(i)].end());
    }
    m_folder.Write("bank.blk", file);

    CTesselBulkDump bank;
    CBankReadFailure failure;
    const bool loaded = LoadBankFile(bank, Path("bank.blk"), &failure);
    const std::string refused = ExtraRefused(kind, before);
    EXPECT_EQ(loaded, refused.empty());
    EXPECT_EQ(bank.IsComplete(), loaded);
    EXPECT_EQ(m_folder.Read("bank.blk"), file);
    if (!loaded)
    {
        EXPECT_EQ(BankReadFailureText(failure, 33, "template"), refused);
        // The entries before it are read, none into another's place.
        const int read = kind == eExtra::ADump ? before : std::min(before, 33);
        for (int i = 0; i < read; ++i)
            EXPECT_EQ(EntryBytes(bank, i), entries[static_cast<std::size_t>(i)]) << i;
        if (kind != eExtra::ADump)
        {
            for (int i = read; i < 33; ++i)
                EXPECT_EQ(EntryBytes(bank, i), EntryDump(i)) << i;
        }
        return;
    }
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(EntryBytes(bank, i), entries[static_cast<std::size_t>(i)]) << i;
    EXPECT_TRUE(bank.IsModified());

    // Saved, the bank is its dumps back to back, and opens unmodified.
    ASSERT_TRUE(SaveBankFile(bank, Path("saved.blk")));
    EXPECT_EQ(m_folder.Read("saved.blk"), BankBytes::BankFile(BankBytes::Names("Entry")));
    CTesselBulkDump saved;
    ASSERT_TRUE(LoadBankFile(saved, Path("saved.blk")));
    EXPECT_FALSE(saved.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BankFileAround,
    testing::Combine(testing::Values(eExtra::ShortMessages, eExtra::RealTime, eExtra::Text, eExtra::OtherSysEx,
                                     eExtra::OtherSysExCutShort, eExtra::OtherSysExLong, eExtra::ShortRemains,
                                     eExtra::LongRemains, eExtra::MakersNoDump, eExtra::OtherSysExOfADumpsLength,
                                     eExtra::ADump, eExtra::ADumpThatLostItsStart),
                     testing::ValuesIn(kPlaces)),
    ExtraCaseName);

// Bytes between every two dumps and around them, as much as a dump holds
// and more, are passed over as well.
TEST_F(BankFileTest, OtherMessagesBetweenEveryTwoDumpsArePassedOver)
{
    const std::vector<Bytes> entries = BankBytes::Entries(BankBytes::Names("Entry"));
    for (const std::size_t length : {std::size_t{1}, kLength - 1, kLength + 1, std::size_t{10000}})
    {
        SCOPED_TRACE(length);
        Bytes knobs;
        const Bytes knob{0xB0, 0x07, 0x40, 0xF8};
        for (std::size_t i = 0; i < length; ++i)
            knobs.push_back(knob[i % knob.size()]);
        const std::vector<Bytes> gaps{knobs, OtherMakers(std::max<std::size_t>(length, 6))};
        for (const Bytes& gap : gaps)
        {
            Bytes file = gap;
            for (const Bytes& entry : entries)
            {
                file.insert(file.end(), entry.begin(), entry.end());
                file.insert(file.end(), gap.begin(), gap.end());
            }
            m_folder.Write("bank.blk", file);
            CTesselBulkDump bank;
            CBankReadFailure failure;
            ASSERT_TRUE(LoadBankFile(bank, Path("bank.blk"), &failure))
                << BankReadFailureText(failure, 33, "template");
            for (int i = 0; i < 33; ++i)
                EXPECT_EQ(EntryBytes(bank, i), entries[static_cast<std::size_t>(i)]) << i;
            EXPECT_TRUE(bank.IsModified());
        }
    }
}

// A dump damaged where a bank is looked for (entry 1, 2, 7 or 33), with or
// without a 34th dump after the bank: it is named by its number, and nothing
// after it is read, let alone moved up into its place.
enum class eDamage
{
    ABitOfTheID,
    ARealTimeByteAfterTheStart,
    TheStartLost,
    TheFirstFiveBytesLost,
    TheEndLost,
    CutAfter2000Bytes,
    AnotherModel,
};

const char* const kDamageNames[] = {"ABitOfTheID",           "ARealTimeByteAfterTheStart", "TheStartLost",
                                    "TheFirstFiveBytesLost", "TheEndLost",                 "CutAfter2000Bytes",
                                    "AnotherModel"};

Bytes Damaged(Bytes dump, eDamage damage)
{
    switch (damage)
    {
    case eDamage::ABitOfTheID:
        dump[2] ^= 0x01;
        break;
    case eDamage::ARealTimeByteAfterTheStart:
        dump.insert(dump.begin() + 1, 0xF8);
        break;
    case eDamage::TheStartLost:
        dump.erase(dump.begin());
        break;
    case eDamage::TheFirstFiveBytesLost:
        dump.erase(dump.begin(), dump.begin() + 5);
        break;
    case eDamage::TheEndLost:
        dump.pop_back();
        break;
    case eDamage::CutAfter2000Bytes:
        dump.resize(2000);
        break;
    case eDamage::AnotherModel:
        dump[5] = 0x04;
        break;
    }
    return dump;
}

using DamageCase = std::tuple<eDamage, int, bool>;

std::string DamageCaseName(const testing::TestParamInfo<DamageCase>& info)
{
    return std::string(kDamageNames[static_cast<int>(std::get<0>(info.param))]) + "_InEntry" +
           std::to_string(std::get<1>(info.param)) + (std::get<2>(info.param) ? "_With34th" : "");
}

class BankFileDamagedEntry : public BankFileTest, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(BankFileDamagedEntry, IsNamedAndNothingMovesUp)
{
    const auto [damage, number, with34th] = GetParam();
    std::vector<Bytes> entries = BankBytes::Entries(BankBytes::Names("Entry"));
    if (with34th)
        entries.push_back(EntryDump(33, "Extra"));
    entries[static_cast<std::size_t>(number - 1)] = Damaged(entries[static_cast<std::size_t>(number - 1)], damage);
    Bytes file;
    for (const Bytes& entry : entries)
        file.insert(file.end(), entry.begin(), entry.end());
    m_folder.Write("bank.blk", file);

    CTesselBulkDump bank;
    CBankReadFailure failure;
    ASSERT_FALSE(LoadBankFile(bank, Path("bank.blk"), &failure));
    EXPECT_FALSE(bank.IsComplete());
    // The last entry cut short by the file's end.
    const bool endsInside = number == 33 && !with34th &&
                            (damage == eDamage::TheEndLost || damage == eDamage::CutAfter2000Bytes);
    EXPECT_EQ(BankReadFailureText(failure, 33, "template"),
              endsInside ? "The file ends inside entry 33 of the 33 entries of a bank."
                         : "Entry " + std::to_string(number) + " in it is not a valid template.");
    for (int i = 0; i < 33; ++i)
    {
        EXPECT_EQ(EntryBytes(bank, i),
                  i < number - 1 ? EntryDump(i, "Entry " + std::to_string(i + 1)) : EntryDump(i))
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BankFileDamagedEntry,
                         testing::Combine(testing::Values(eDamage::ABitOfTheID, eDamage::ARealTimeByteAfterTheStart,
                                                          eDamage::TheStartLost, eDamage::TheFirstFiveBytesLost,
                                                          eDamage::TheEndLost, eDamage::CutAfter2000Bytes,
                                                          eDamage::AnotherModel),
                                          testing::Values(1, 2, 7, 33), testing::Bool()),
                         DamageCaseName);

// The end of a message whose start is missing, before a dump that does not
// carry its own place, may be an entry that lost its start: the bank does
// not open; before one that carries it, it is passed over.
TEST_F(BankFileTest, TheEndOfAMessageIsPassedOverOnlyBeforeADumpInItsPlace)
{
    const Bytes remains{0x01, 0x02, 0xF7};
    for (const int location : {6, 7, 0x7F})
    {
        SCOPED_TRACE(location);
        std::vector<Bytes> entries = BankBytes::Entries(BankBytes::Names("Entry"));
        entries[6][12] = static_cast<unsigned char>(location);
        Bytes file;
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            if (i == 6)
                file.insert(file.end(), remains.begin(), remains.end());
            file.insert(file.end(), entries[i].begin(), entries[i].end());
        }
        m_folder.Write("bank.blk", file);
        CTesselBulkDump bank;
        CBankReadFailure failure;
        const bool loaded = LoadBankFile(bank, Path("bank.blk"), &failure);
        EXPECT_EQ(loaded, location == 6);
        if (!loaded)
        {
            EXPECT_EQ(BankReadFailureText(failure, 33, "template"), "Entry 7 in it is not a valid template.");
        }
        // Without the remains the same dumps open whatever their places.
        Bytes clean;
        for (const Bytes& entry : entries)
            clean.insert(clean.end(), entry.begin(), entry.end());
        m_folder.Write("clean.blk", clean);
        CTesselBulkDump cleanBank;
        EXPECT_TRUE(LoadBankFile(cleanBank, Path("clean.blk")));
        EXPECT_FALSE(cleanBank.IsModified());
        EXPECT_EQ(EntryBytes(cleanBank, 6), entries[6]);
    }
}

// A file that holds no entry at all says what it holds.
TEST_F(BankFileTest, AFileWithoutADumpSaysWhatItHolds)
{
    const Bytes dump = EntryDump(0, "Only");
    const Bytes makers{0xF0, 0x00, 0x3E, 0x71, 0x10, 0x20, 0x30, 0xF7};
    const struct
    {
        const char* What;
        Bytes File;
        const char* Said;
    } cases[] = {
        {"nothing", {}, "The file is empty."},
        {"text", SysExBytes::Text("a list of kits\n"),
         "The file holds no template: it holds no System Exclusive message."},
        {"short messages", {0xB0, 0x07, 0x40, 0xF8, 0xC0, 0x05},
         "The file holds no template: it holds no System Exclusive message."},
        {"other makers' messages", SysExBytes::Concat({OtherMakers(100), {0xF0, 0x43, 0x10}}),
         "The file holds no template, only System Exclusive messages of other makers."},
        {"the end of a message", SysExBytes::Concat({SysExBytes::Text("kit"), {0xF7}, OtherMakers(20)}),
         "The file holds no template, only the end of a message whose start is missing."},
        {"the maker's other messages", SysExBytes::Concat({makers, OtherMakers(30), makers}),
         "The file holds no template, only other messages of the Tessel's maker."},
        {"the maker's other message before a dump", SysExBytes::Concat({makers, dump}),
         "Before its first entry the file holds a message of the Tessel's maker that is no template."},
        {"one template", dump, "The file ends after 1 of the 33 entries of a bank."},
    };
    for (const auto& c : cases)
    {
        m_folder.Write("bank.blk", c.File);
        CTesselBulkDump bank;
        CBankReadFailure failure;
        EXPECT_FALSE(LoadBankFile(bank, Path("bank.blk"), &failure)) << c.What;
        EXPECT_EQ(BankReadFailureText(failure, 33, "template"), c.Said) << c.What;
    }
}

TEST_F(BankFileTest, AMissingFileLoadsNothing)
{
    CTesselBulkDump bank;
    bank.SetComplete(true);
    EXPECT_FALSE(LoadBankFile(bank, Path("missing.blk")));
    EXPECT_FALSE(bank.IsComplete());
}

// What stands where the bank file is looked for, made in the test's own
// folder: false when this machine cannot make it.
struct UnreadableBank
{
    const char* Case;
    bool (*Make)(const std::filesystem::path& path);
    const char* Said;
};

class UnreadableBankFile : public BankFileTest, public testing::WithParamInterface<UnreadableBank>
{
};

TEST_P(UnreadableBankFile, LoadsNothingAndSaysTheSystemsCause)
{
    const UnreadableBank& c = GetParam();
    if (!c.Make(m_folder.Path("bank.blk")))
        GTEST_SKIP() << c.Case << " " << UnreadableFiles::kWhySkipped;
    CTesselBulkDump bank;
    Name(bank, 4, "Kept");
    bank.SetComplete(true);
    const Bytes before = EntryBytes(bank, 4);
    CBankReadFailure failure;
    EXPECT_FALSE(LoadBankFile(bank, Path("bank.blk"), &failure));
    EXPECT_FALSE(bank.IsComplete());
    EXPECT_EQ(EntryBytes(bank, 4), before);
    EXPECT_EQ(BankReadFailureText(failure, 33, "template"), c.Said);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableBankFile,
    testing::Values(UnreadableBank{"Missing", UnreadableFiles::Missing, "The file may have been moved or deleted."},
                    UnreadableBank{"Folder", UnreadableFiles::Folder, "The system reported: Is a directory."},
                    UnreadableBank{"Pipe", UnreadableFiles::Pipe, "The system reported: Is a named pipe."},
                    UnreadableBank{"Device", UnreadableFiles::Device, "The system reported: Is a device."},
                    UnreadableBank{"NotToBeRead", UnreadableFiles::NotToBeRead,
                                   "The system reported: Permission denied."}),
    [](const testing::TestParamInfo<UnreadableBank>& info) { return info.param.Case; });
} // namespace

namespace
{
// A bank of 16 templates of the older compact format: the kind a product
// keeps as one System Exclusive message.
class CCompactBank : public IBulkDump
{
public:
    void Reset() override {}
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    void SetEntry(const IBulkEntry* entry, int index) override
    {
        m_entries[static_cast<std::size_t>(index)].Assign(*dynamic_cast<const CEditorTemplate*>(entry));
        SetModified(true);
    }
    const IBulkEntry* GetEntry(int index) const override { return &m_entries[static_cast<std::size_t>(index)]; }
    IBulkEntry* GetEntry(int index) override { return &m_entries[static_cast<std::size_t>(index)]; }
    void ClearEntry(int) override {}
    void SwapEntries(int, int) override {}
    bool LoadEntry(int, const wxString&, int*) override { return false; }

private:
    std::array<CQuenloTemplate, 16> m_entries;
};

// The first entry's header, each entry's settings and records, one F7.
Bytes CompactBankMessage(std::size_t entries = 16)
{
    Bytes message = QuenloDumpBytes::Header();
    for (std::size_t i = 0; i < entries; ++i)
    {
        const Bytes body = QuenloDumpBytes::Body(QuenloDumpBytes::Settings{.name = "Patch " + std::to_string(i + 1)});
        message.insert(message.end(), body.begin(), body.end());
    }
    message.push_back(0xF7);
    return message;
}

std::unique_ptr<IBulkEntry> NewCompactEntry()
{
    return std::make_unique<CQuenloTemplate>();
}

TEST_F(BankFileTest, ASingleMessageBankReadsAndWritesBack)
{
    const Bytes message = CompactBankMessage();
    CCompactBank bank;
    ASSERT_TRUE(ParseSingleMessageBank(bank, CSysExStream(message), NewCompactEntry));
    EXPECT_FALSE(m_host.IsSingleMessageBulkDump());
    EXPECT_EQ(bank.GetEntry(0)->GetName(), "Patch 1");
    EXPECT_EQ(bank.GetEntry(15)->GetName(), "Patch 16");

    EXPECT_EQ(BuildSingleMessageBank(bank).Bytes(), message);
    EXPECT_FALSE(m_host.IsSingleMessageBulkDump());
}

TEST_F(BankFileTest, ASingleMessageBankShortOfAnEntryDoesNotRead)
{
    Bytes message = CompactBankMessage(15);
    CCompactBank bank;
    EXPECT_FALSE(ParseSingleMessageBank(bank, CSysExStream(message), NewCompactEntry));
    EXPECT_FALSE(m_host.IsSingleMessageBulkDump());
    EXPECT_EQ(bank.GetEntry(14)->GetName(), "Patch 15");
    EXPECT_EQ(bank.GetEntry(15)->GetName(), "Untitled");
}
} // namespace
