#include "Common/formats/SarnixTemplate.h"
#include "Common/transfer/BankEntryFiles.h"
#include "product/TesselBulkDump.h"
#include "tests/support/BankBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;

Bytes EntryBytes(const IBulkDump& bank, int index)
{
    return bank.GetEntry(index)->ToSysEx().Bytes();
}

class BankEntryFilesTest : public testing::Test
{
protected:
    wxString Path(const std::string& name) const { return m_folder.File(name).GetFullPath(); }

    CTestHost m_host;
    CTempFolder m_folder;
};

struct EntryFileNameCase
{
    int Index;
    const char* Name;  // the template's name
    const char* File;  // a file of its own, or null
    const char* Expected;
};

class BankEntryFileNames : public BankEntryFilesTest, public testing::WithParamInterface<EntryFileNameCase>
{
};

TEST_P(BankEntryFileNames, NumberTheEntryAndKeepItsNameSafe)
{
    const EntryFileNameCase& c = GetParam();
    CSarnixTemplate entry;
    entry.SetName(c.Name);
    if (c.File)
    {
        entry.SetFileName(c.File);
        entry.SetHasFile(true);
    }
    EXPECT_EQ(BankEntryFileName(c.Index, entry), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BankEntryFileNames,
    testing::Values(EntryFileNameCase{0, "Untitled", nullptr, "01 - Unknown - Untitled.syx"},
                    EntryFileNameCase{32, "Mixer 1-8", nullptr, "33 - Unknown - Mixer 1-8.syx"},
                    EntryFileNameCase{8, "Drums/Perc: \"GM\"", nullptr, "09 - Unknown - Drums_Perc_ _GM_.syx"},
                    EntryFileNameCase{1, "x", "/home/u/Lead*Synth?.syx", "02 - Lead Synth .syx"},
                    EntryFileNameCase{2, "x", "/home/u/Pads.syx.old", "03 - Pads.syx.old"},
                    EntryFileNameCase{3, "x", "/home/u/Bass??", "04 - Bass.syx"}));

TEST_F(BankEntryFilesTest, SaveAllWritesEachEntryAsASingleTemplate)
{
    CTesselBulkDump bank;
    CSarnixTemplate named;
    named.SetName("Mixer");
    bank.SetEntry(&named, 4);
    std::vector<wxString> failed;
    SaveAllBankEntryFiles(bank, m_folder.Path().string(), [&](const wxString& path) { failed.push_back(path); });

    EXPECT_TRUE(failed.empty());
    std::vector<std::string> files = m_folder.List();
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 33u);
    EXPECT_EQ(files[0], "01 - Unknown - Untitled.syx");
    EXPECT_EQ(files[4], "05 - Unknown - Mixer.syx");
    EXPECT_EQ(files[32], "33 - Unknown - Untitled.syx");
    EXPECT_EQ(m_folder.Read(files[4]), EntryDump(4, "Mixer", false));
    EXPECT_EQ(m_folder.Read(files[32]), EntryDump(32, "Untitled", false));
    // The bank's entries are bank entries still.
    EXPECT_EQ(EntryBytes(bank, 4), EntryDump(4, "Mixer"));
}

TEST_F(BankEntryFilesTest, SaveAllGoesOnPastAFileThatCannotBeWritten)
{
    CTesselBulkDump bank;
    // A folder where entry 6's file would go: no one can replace it by a file.
    std::filesystem::create_directory(m_folder.Path("06 - Unknown - Untitled.syx"));
    std::vector<wxString> failed;
    SaveAllBankEntryFiles(bank, m_folder.Path().string(), [&](const wxString& path) { failed.push_back(path); });

    EXPECT_EQ(failed, std::vector<wxString>{Path("06 - Unknown - Untitled.syx")});
    EXPECT_EQ(m_folder.List().size(), 33u);
    EXPECT_EQ(m_folder.Read("07 - Unknown - Untitled.syx"), EntryDump(6, "Untitled", false));
    EXPECT_EQ(EntryBytes(bank, 5), EntryDump(5));
}

TEST_F(BankEntryFilesTest, SavingOneEntryWritesItAsASingleTemplate)
{
    CTesselBulkDump bank;
    ASSERT_TRUE(SaveBankEntryFile(*bank.GetEntry(12), Path("one.syx")));
    EXPECT_EQ(m_folder.Read("one.syx"), EntryDump(12, "Untitled", false));
    EXPECT_EQ(EntryBytes(bank, 12), EntryDump(12));
    m_folder.Write("file", {});
    EXPECT_FALSE(SaveBankEntryFile(*bank.GetEntry(12), Path("file") + "/one.syx"));
    EXPECT_EQ(EntryBytes(bank, 12), EntryDump(12));
}

struct ReplaceCase
{
    const char* Case;
    Bytes File; // empty: no file at all
    eEntryFileRead Expected;
};

class ReplacingAnEntry : public BankEntryFilesTest, public testing::WithParamInterface<ReplaceCase>
{
};

TEST_P(ReplacingAnEntry, TakesOnlyATemplateOfTheBanksKind)
{
    const ReplaceCase& c = GetParam();
    if (!c.File.empty())
        m_folder.Write("entry.syx", c.File);
    CTesselBulkDump bank;
    CSarnixTemplate kept;
    kept.SetName("Kept");
    bank.SetEntry(&kept, 9);
    bank.SetModified(false);

    EXPECT_EQ(ReplaceBankEntry(bank, 9, Path("entry.syx"), std::make_unique<CSarnixTemplate>()), c.Expected);
    const bool replaced = c.Expected == eEntryFileRead::Replaced;
    EXPECT_EQ(EntryBytes(bank, 9), replaced ? EntryDump(9, "Single") : EntryDump(9, "Kept"));
    EXPECT_EQ(bank.IsModified(), replaced);
}

Bytes WrongModel()
{
    Bytes dump = EntryDump(3, "Single", false);
    dump[5] = 0x05;
    return dump;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplacingAnEntry,
    testing::Values(ReplaceCase{"SingleTemplate", EntryDump(3, "Single", false), eEntryFileRead::Replaced},
                    ReplaceCase{"BankEntry", EntryDump(30, "Single", true), eEntryFileRead::Replaced},
                    ReplaceCase{"JunkFirst", SysExBytes::Concat({{1, 2, 3}, EntryDump(0, "Single")}),
                                eEntryFileRead::Replaced},
                    ReplaceCase{"Missing", {}, eEntryFileRead::Unreadable},
                    ReplaceCase{"NoMessage", {0x01, 0x02, 0x03}, eEntryFileRead::Unreadable},
                    ReplaceCase{"ShortMessage", SysExBytes::Message(100), eEntryFileRead::NotAnEntry},
                    ReplaceCase{"OtherModel", WrongModel(), eEntryFileRead::NotAnEntry}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.Case; });

struct SavePathCase
{
    const char* Chosen;
    const char* Expected;
};

class BankSavePaths : public testing::TestWithParam<SavePathCase>
{
};

TEST_P(BankSavePaths, EndWithTheExtensionOnce)
{
    EXPECT_EQ(BankSavePath(GetParam().Chosen, ".blk"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, BankSavePaths,
                         testing::Values(SavePathCase{"/home/u/bank", "/home/u/bank.blk"},
                                         SavePathCase{"/home/u/bank.blk", "/home/u/bank.blk"},
                                         SavePathCase{"/home/u/bank.blk \t", "/home/u/bank.blk"},
                                         SavePathCase{"/home/u/bank  ", "/home/u/bank.blk"},
                                         SavePathCase{"/home/u/my.blk.old", "/home/u/my.blk.old"},
                                         SavePathCase{"/home/u.blk/bank", "/home/u.blk/bank"}));
} // namespace
