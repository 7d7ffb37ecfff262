#include "Common/formats/SarnixTemplate.h"
#include "Common/transfer/BankEntryFiles.h"
#include "product/TesselBulkDump.h"
#include "tests/support/BankBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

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
                    EntryFileNameCase{2, "x", "/home/u/Pads.syx.old", "03 - Pads.syx.old.syx"},
                    EntryFileNameCase{4, "x", "/home/u/Lead.", "05 - Lead.syx"},
                    EntryFileNameCase{3, "x", "/home/u/Bass??", "04 - Bass.syx"}));

TEST_F(BankEntryFilesTest, SaveAllWritesEachEntryAsASingleTemplate)
{
    CTesselBulkDump bank;
    CSarnixTemplate named;
    named.SetName("Mixer");
    bank.SetEntry(&named, 4);
    EXPECT_TRUE(SaveAllBankEntryFiles(bank, m_folder.Path().string()).empty());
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
    const std::vector<CEntryWriteFailure> failed = SaveAllBankEntryFiles(bank, m_folder.Path().string());

    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].Path, Path("06 - Unknown - Untitled.syx"));
    EXPECT_EQ(failed[0].Cause, std::make_error_code(std::errc::is_a_directory));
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

struct SaveAllFailureCase
{
    const char* Name;
    std::vector<std::pair<const char*, std::errc>> Failed; // file names in the folder "/f"
    const char* Text;
};

void PrintTo(const SaveAllFailureCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SaveAllFailures : public testing::TestWithParam<SaveAllFailureCase>
{
};

TEST_P(SaveAllFailures, AreToldInOneMessageNamingTheFilesAndTheCauses)
{
    std::vector<CEntryWriteFailure> failed;
    for (const auto& [name, cause] : GetParam().Failed)
        failed.push_back({wxString("/f/") + name, std::make_error_code(cause)});
    EXPECT_EQ(SaveAllFailureText(failed, 33, "/f"), GetParam().Text);
}

// The files "01.syx" to "33.syx", each failed with cause.
std::vector<std::pair<const char*, std::errc>> AllFailed(std::errc cause)
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 1; i <= 33; ++i)
            all.push_back(wxString::Format("%02d.syx", i).ToStdString());
        return all;
    }();
    std::vector<std::pair<const char*, std::errc>> failed;
    for (const std::string& name : names)
        failed.emplace_back(name.c_str(), cause);
    return failed;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveAllFailures,
    testing::Values(
        SaveAllFailureCase{"One", {{"03.syx", std::errc::is_a_directory}},
                           "Unable to save \"/f/03.syx\" - The system reported: Is a directory."},
        SaveAllFailureCase{"Two", {{"03.syx", std::errc::no_space_on_device}, {"04.syx", std::errc::no_space_on_device}},
                           "Unable to save 2 of the 33 files in \"/f\":\n\n\"03.syx\", \"04.syx\" - The system "
                           "reported: No space left on device."},
        SaveAllFailureCase{"Every",
                           AllFailed(std::errc::read_only_file_system),
                           "Unable to save any of the 33 files in \"/f\":\n\n\"01.syx\", \"02.syx\", \"03.syx\" and 30 "
                           "more - Check the file is not read only."},
        SaveAllFailureCase{"TwoCauses",
                           {{"02.syx", std::errc::is_a_directory},
                            {"05.syx", std::errc::file_too_large},
                            {"06.syx", std::errc::file_too_large},
                            {"07.syx", std::errc::file_too_large},
                            {"08.syx", std::errc::file_too_large}},
                           "Unable to save 5 of the 33 files in \"/f\":\n\n\"02.syx\" - The system reported: Is a "
                           "directory.\n\n\"05.syx\", \"06.syx\", \"07.syx\" and 1 more - The system reported: File "
                           "too large."}),
    [](const testing::TestParamInfo<SaveAllFailureCase>& info) { return std::string(info.param.Name); });

struct ReplaceCase
{
    const char* Case;
    std::optional<Bytes> File; // none: no file at all
    eEntryFileRead Expected;
    bool Folder = false; // a folder in the file's place
};

void PrintTo(const ReplaceCase& c, std::ostream* out)
{
    *out << c.Case;
}

class ReplacingAnEntry : public BankEntryFilesTest, public testing::WithParamInterface<ReplaceCase>
{
};

TEST_P(ReplacingAnEntry, TakesOnlyATemplateOfTheBanksKindAndSaysWhyNot)
{
    const ReplaceCase& c = GetParam();
    if (c.File)
        m_folder.Write("entry.syx", *c.File);
    if (c.Folder)
        std::filesystem::create_directory(m_folder.Path("entry.syx"));
    CTesselBulkDump bank;
    CSarnixTemplate kept;
    kept.SetName("Kept");
    bank.SetEntry(&kept, 9);
    bank.SetModified(false);

    std::error_code cause;
    EXPECT_EQ(ReplaceBankEntry(bank, 9, Path("entry.syx"), std::make_unique<CSarnixTemplate>(), &cause), c.Expected);
    const bool replaced = c.Expected == eEntryFileRead::Replaced;
    EXPECT_EQ(EntryBytes(bank, 9), replaced ? EntryDump(9, "Single") : EntryDump(9, "Kept"));
    EXPECT_EQ(bank.IsModified(), replaced);
    // Only a file that is missing or cannot be read has a cause to name.
    switch (c.Expected)
    {
    case eEntryFileRead::Missing:
        EXPECT_EQ(cause, std::errc::no_such_file_or_directory);
        break;
    case eEntryFileRead::Unreadable:
        EXPECT_EQ(cause, std::errc::is_a_directory);
        break;
    default:
        EXPECT_FALSE(cause) << cause.message();
    }
}

Bytes WrongModel()
{
    Bytes dump = EntryDump(3, "Single", false);
    dump[5] = 0x05;
    return dump;
}

Bytes WithoutItsEnd(Bytes dump)
{
    dump.pop_back();
    return dump;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplacingAnEntry,
    testing::Values(ReplaceCase{"SingleTemplate", EntryDump(3, "Single", false), eEntryFileRead::Replaced},
                    ReplaceCase{"BankEntry", EntryDump(30, "Single", true), eEntryFileRead::Replaced},
                    ReplaceCase{"JunkFirst", SysExBytes::Concat({{1, 2, 3}, EntryDump(0, "Single")}),
                                eEntryFileRead::Replaced},
                    ReplaceCase{"Missing", std::nullopt, eEntryFileRead::Missing},
                    ReplaceCase{"Folder", std::nullopt, eEntryFileRead::Unreadable, true},
                    ReplaceCase{"Empty", Bytes{}, eEntryFileRead::NoMessage},
                    ReplaceCase{"NoMessage", Bytes{0x01, 0x02, 0x03}, eEntryFileRead::NoMessage},
                    ReplaceCase{"Unfinished", WithoutItsEnd(EntryDump(3, "Single", false)),
                                eEntryFileRead::NoMessage},
                    ReplaceCase{"ShortMessage", SysExBytes::Message(100), eEntryFileRead::NotAnEntry},
                    ReplaceCase{"OtherModel", WrongModel(), eEntryFileRead::NotAnEntry}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.Case; });

struct WriteFailureCase
{
    std::errc Cause;
    const char* Hint;
};

void PrintTo(const WriteFailureCase& c, std::ostream* out)
{
    *out << std::make_error_code(c.Cause).message();
}

class WriteFailureHints : public testing::TestWithParam<WriteFailureCase>
{
};

TEST_P(WriteFailureHints, NameTheReadOnlyFileOnlyWhenItIsTheCause)
{
    EXPECT_EQ(WriteFailureHint(std::make_error_code(GetParam().Cause)), GetParam().Hint);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, WriteFailureHints,
    testing::Values(WriteFailureCase{std::errc::permission_denied, "Check the file is not read only."},
                    WriteFailureCase{std::errc::operation_not_permitted, "Check the file is not read only."},
                    WriteFailureCase{std::errc::read_only_file_system, "Check the file is not read only."},
                    WriteFailureCase{std::errc::no_space_on_device,
                                     "The system reported: No space left on device."},
                    WriteFailureCase{std::errc::not_a_directory, "The system reported: Not a directory."},
                    WriteFailureCase{std::errc::is_a_directory, "The system reported: Is a directory."}));

TEST(WriteFailureHint, WithoutACauseIsTheReadOnlyHint)
{
    EXPECT_EQ(WriteFailureHint(std::error_code()), "Check the file is not read only.");
}

} // namespace
