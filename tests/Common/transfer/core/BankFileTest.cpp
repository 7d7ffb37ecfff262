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
    // The first entries that hold their own dump; the others read before
    // the stop came after a lost one. -1: all that were read.
    int Own = -1;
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
    const int own = c.Own < 0 ? c.Read : c.Own;
    for (int i = 0; i < 33; ++i)
    {
        if (i < own)
        {
            EXPECT_EQ(EntryBytes(bank, i), EntryDump(i, "Entry " + std::to_string(i + 1))) << i;
        }
        else if (i >= c.Read)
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
        DamagedBank{"Entry11LostItsFirst5Bytes", Entry11LostItsFirst5Bytes, 32,
                    "Entry 11 in it is not a valid template.", 10},
        DamagedBank{"Entry11Lost5BytesInside", Entry11Lost5BytesInside, 10, "Entry 11 in it is not a valid template."},
        DamagedBank{"Entry11LostItsLast5Bytes", Entry11LostItsLast5Bytes, 10,
                    "Entry 11 in it is not a valid template."},
        DamagedBank{"Entry1LostItsFirst5Bytes", Entry1LostItsFirst5Bytes, 32, "Entry 1 in it is not a valid template.",
                    0},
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

// Other bytes around the dumps: short messages a recorder kept while a knob
// moved, another maker's messages, whole or cut short. Each entry is read
// from where the dump before it ended, whatever the bytes before it add up
// to; the bank is then modified, since a save leaves those bytes out.
enum class eGap
{
    ShortMessages,
    OtherSysEx,
    OtherSysExCutShort,
};

enum class eWhere
{
    BeforeTheFirst,
    BetweenTheFirstTwo,
    BetweenTheMiddleTwo,
    BetweenTheLastTwo,
    BetweenEveryTwo,
    AfterTheLast,
};

Bytes Gap(eGap kind, std::size_t length)
{
    Bytes gap;
    const Bytes knob{0xB0, 0x07, 0x40, 0xF8};
    for (std::size_t i = 0; i < length; ++i)
        gap.push_back(knob[i % knob.size()]);
    if (kind != eGap::ShortMessages && length >= 6)
    {
        // Another maker's message over the whole gap.
        gap = SysExBytes::Message(length, 0x20);
        gap[1] = 0x43;
        if (kind == eGap::OtherSysExCutShort)
            gap.back() = 0x11;
    }
    return gap;
}

using GapCase = std::tuple<eWhere, std::size_t, eGap>;

std::string GapCaseName(const testing::TestParamInfo<GapCase>& info)
{
    static const char* const wheres[] = {"BeforeTheFirst",    "BetweenTheFirstTwo", "BetweenTheMiddleTwo",
                                         "BetweenTheLastTwo", "BetweenEveryTwo",    "AfterTheLast"};
    static const char* const kinds[] = {"ShortMessages", "OtherSysEx", "OtherSysExCutShort"};
    std::string name = wheres[static_cast<int>(std::get<0>(info.param))];
    name += "_";
    name += std::to_string(std::get<1>(info.param));
    name += "_";
    name += kinds[static_cast<int>(std::get<2>(info.param))];
    return name;
}

class BankFileGaps : public BankFileTest, public testing::WithParamInterface<GapCase>
{
};

TEST_P(BankFileGaps, EveryEntryIsReadFromWhereTheDumpBeforeItEnded)
{
    const auto [where, length, kind] = GetParam();
    const std::vector<Bytes> entries = BankBytes::Entries(BankBytes::Names("Entry"));
    const Bytes gap = Gap(kind, length);
    Bytes file;
    for (int i = 0; i < 33; ++i)
    {
        const bool before = (where == eWhere::BeforeTheFirst && i == 0) ||
                            (where == eWhere::BetweenTheFirstTwo && i == 1) ||
                            (where == eWhere::BetweenTheMiddleTwo && i == 17) ||
                            (where == eWhere::BetweenTheLastTwo && i == 32) ||
                            (where == eWhere::BetweenEveryTwo && i > 0);
        if (before)
            file.insert(file.end(), gap.begin(), gap.end());
        file.insert(file.end(), entries[static_cast<std::size_t>(i)].begin(),
                    entries[static_cast<std::size_t>(i)].end());
    }
    if (where == eWhere::AfterTheLast)
        file.insert(file.end(), gap.begin(), gap.end());
    m_folder.Write("bank.blk", file);

    CTesselBulkDump bank;
    CBankReadFailure failure;
    ASSERT_TRUE(LoadBankFile(bank, Path("bank.blk"), &failure))
        << BankReadFailureText(failure, 33, "template");
    EXPECT_TRUE(bank.IsComplete());
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(EntryBytes(bank, i), entries[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(bank.IsModified(), length > 0);

    // Saved, the bank is its dumps back to back, and opens unmodified.
    ASSERT_TRUE(SaveBankFile(bank, Path("saved.blk")));
    EXPECT_EQ(m_folder.Read("saved.blk"), BankBytes::BankFile(BankBytes::Names("Entry")));
    CTesselBulkDump saved;
    ASSERT_TRUE(LoadBankFile(saved, Path("saved.blk")));
    EXPECT_FALSE(saved.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BankFileGaps,
    testing::Combine(testing::Values(eWhere::BeforeTheFirst, eWhere::BetweenTheFirstTwo,
                                     eWhere::BetweenTheMiddleTwo, eWhere::BetweenTheLastTwo,
                                     eWhere::BetweenEveryTwo, eWhere::AfterTheLast),
                     testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{4111}, std::size_t{4112},
                                     std::size_t{4113}, std::size_t{10000}),
                     testing::Values(eGap::ShortMessages, eGap::OtherSysEx, eGap::OtherSysExCutShort)),
    GapCaseName);

// Another template dump after the 33rd is not saved with the bank either.
TEST_F(BankFileTest, ADumpAfterTheLastEntryMakesTheBankModified)
{
    Bytes file = BankBytes::BankFile(BankBytes::Names("Entry"));
    const Bytes extra = EntryDump(33, "Extra");
    file.insert(file.end(), extra.begin(), extra.end());
    m_folder.Write("bank.blk", file);
    CTesselBulkDump bank;
    ASSERT_TRUE(LoadBankFile(bank, Path("bank.blk")));
    EXPECT_TRUE(bank.IsModified());
    EXPECT_EQ(EntryBytes(bank, 32), EntryDump(32, "Entry 33"));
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
