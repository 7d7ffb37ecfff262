#include "Common/formats/SarnixTemplate.h"
#include "Common/model/TemplateGroupData.h"
#include "product/TesselBulkDump.h"
#include "tests/support/BankBytes.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>

namespace
{
using SarnixDumpBytes::Bytes;
using BankBytes::EntryDump;

Bytes EntryBytes(const IBulkDump& bank, int index)
{
    return bank.GetEntry(index)->ToSysEx().Bytes();
}

CSarnixTemplate Named(const wxString& name)
{
    CSarnixTemplate templ;
    templ.SetName(name);
    return templ;
}

TEST(TesselBulkDump, ANewBankHoldsThirtyThreeNumberedDefaultEntries)
{
    CTestHost host;
    const std::unique_ptr<IBulkDump> bank(host.CreateBulkDump());
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->GetCount(), 33);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(EntryBytes(*bank, i), EntryDump(i)) << i;
    EXPECT_FALSE(bank->IsModified());
    EXPECT_FALSE(bank->IsComplete());
}

TEST(TesselBulkDump, SetEntryNumbersASingleTemplateByItsPlace)
{
    CTestHost host;
    CTesselBulkDump bank;
    CSarnixTemplate single = Named("Single");
    single.SetTemplateNumber(5);
    single.SetBankFlag(false);
    bank.SetEntry(&single, 12);
    EXPECT_EQ(EntryBytes(bank, 12), EntryDump(12, "Single"));
    EXPECT_TRUE(bank.IsModified());
    // The given template is copied, not taken.
    EXPECT_EQ(single.GetHeader().GetTemplateNumber(), 5);
}

TEST(TesselBulkDump, SwapEntriesRenumbersBoth)
{
    CTestHost host;
    CTesselBulkDump bank;
    const CSarnixTemplate three = Named("Three");
    const CSarnixTemplate seven = Named("Seven");
    bank.SetEntry(&three, 3);
    bank.SetEntry(&seven, 7);
    bank.SetModified(false);
    bank.SwapEntries(3, 7);
    EXPECT_EQ(EntryBytes(bank, 3), EntryDump(3, "Seven"));
    EXPECT_EQ(EntryBytes(bank, 7), EntryDump(7, "Three"));
    EXPECT_TRUE(bank.IsModified());
}

TEST(TesselBulkDump, ClearEntryPutsBackTheDefaults)
{
    CTestHost host;
    CTesselBulkDump bank;
    const CSarnixTemplate named = Named("Named");
    bank.SetEntry(&named, 32);
    bank.SetModified(false);
    bank.ClearEntry(32);
    EXPECT_EQ(EntryBytes(bank, 32), EntryDump(32));
    EXPECT_TRUE(bank.IsModified());
}

// But byte 154 and the four records without a control, which a reset keeps,
// and which leave every bit as they were read.
TEST(TesselBulkDump, AClearedEntryKeepsNothingOfTheDumpItWasLoadedFrom)
{
    CTestHost host;
    CTempFolder folder;
    Bytes entry = EntryDump(5, "Loaded");
    entry[110] = 0x02; // a bit the format does not hold
    entry[SarnixDumpBytes::RecordOffset(30) + 8] = 0x07; // read as 6
    entry[154] = 0x22;
    const std::size_t spare = SarnixDumpBytes::RecordOffset(86);
    const std::size_t spareEnd = SarnixDumpBytes::RecordOffset(89) + SarnixDumpBytes::kRecordLength;
    // Bits the format does not hold in each of the four: text after a NUL
    // in a name, the second note type, an MMC control's byte 9, the bit of
    // the channel byte that is always written.
    const std::size_t records[] = {spare, spare + 41, spare + 82, spare + 123};
    entry[records[0] + 1] = 0x00;
    entry[records[0] + 2] = 'X';
    entry[records[1] + 8] = 0x07;
    entry[records[2] + 8] = 0x05;
    entry[records[2] + 9] = 0x17;
    entry[records[3] + 19] = 0x05;
    folder.Write("entry.syx", entry);

    CTesselBulkDump bank;
    int offset = 0;
    ASSERT_TRUE(bank.LoadEntry(5, folder.File("entry.syx").GetFullPath(), &offset));
    ASSERT_EQ(EntryBytes(bank, 5), entry);
    bank.ClearEntry(5);
    Bytes cleared = EntryDump(5);
    cleared[154] = entry[154];
    std::copy(entry.begin() + static_cast<long>(spare), entry.begin() + static_cast<long>(spareEnd),
              cleared.begin() + static_cast<long>(spare));
    EXPECT_EQ(EntryBytes(bank, 5), cleared);
}

// A template read with its keyboard channel following the common group
// over channel bits left in the byte, then set to a channel of its own:
// the bank holds the channel set, not the bits left over.
TEST(TesselBulkDump, AnEntryHoldsAKeyboardChannelSetWhereItFollowedTheCommonGroup)
{
    CTestHost host;
    constexpr std::size_t kKeyboardChannel = SarnixDumpBytes::kSettings + 86;
    for (const unsigned char read : {0x16, 0x12, 0x1F})
    {
        Bytes dump = EntryDump(3, "Keys");
        dump[kKeyboardChannel] = read;
        CSarnixTemplate edited;
        int pos = 0;
        ASSERT_TRUE(edited.FromSysEx(CSysExStream(std::span<const unsigned char>(dump)), &pos));
        CTemplateGroupData groups = *edited.GetGroups();
        groups.KeyboardChannelFollowsCommon = 0;
        groups.KeyboardChannel = 1;
        *edited.GetGroups() = groups;

        CTesselBulkDump bank;
        bank.SetEntry(&edited, 3);
        EXPECT_EQ(EntryBytes(bank, 3), EntryDump(3, "Keys")) << int{read};
        auto* entry = dynamic_cast<CEditorTemplate*>(bank.GetEntry(3));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetGroups()->GetKeyboardChannel(), 1) << int{read};
    }
}

TEST(TesselBulkDump, ResetKeepsTheFlags)
{
    CTestHost host;
    CTesselBulkDump bank;
    const CSarnixTemplate named = Named("Named");
    bank.SetEntry(&named, 0);
    bank.SetComplete(true);
    bank.Reset();
    EXPECT_EQ(EntryBytes(bank, 0), EntryDump(0));
    EXPECT_TRUE(bank.IsModified());
    EXPECT_TRUE(bank.IsComplete());
}

TEST(TesselBulkDump, LoadsABankFileEntryByEntry)
{
    CTestHost host;
    CTempFolder folder;
    Bytes file;
    for (int i = 0; i < 33; ++i)
    {
        const Bytes entry = EntryDump(i, "Entry " + std::to_string(i));
        file.insert(file.end(), entry.begin(), entry.end());
    }
    // The last entry keeps a bit that the format does not hold.
    file[file.size() - 4112 + 110] = 0x02;
    folder.Write("bank.blk", file);

    CTesselBulkDump bank;
    const wxString path = folder.File("bank.blk").GetFullPath();
    int offset = 0;
    for (int i = 0; i < 33; ++i)
    {
        ASSERT_TRUE(bank.LoadEntry(i, path, &offset)) << i;
        EXPECT_EQ(offset, 4112 * (i + 1));
    }
    const Bytes last(file.end() - 4112, file.end());
    EXPECT_EQ(EntryBytes(bank, 32), last);
    EXPECT_EQ(EntryBytes(bank, 4), EntryDump(4, "Entry 4"));
    EXPECT_FALSE(bank.LoadEntry(0, path, &offset));
    EXPECT_EQ(offset, 4112 * 33);
}

// An entry read otherwise than the file holds it saves otherwise: the bank
// is then modified, as by any other change; a bank read as it is is not.
TEST(TesselBulkDump, AnEntryMendedAsItIsReadMakesTheBankModified)
{
    CTestHost host;
    const struct
    {
        const char* What;
        std::size_t Offset;
        unsigned char Byte;
        bool Modified;
    } cases[] = {
        {"intact", 13, 'E', false},
        {"a high byte in a name", 13 + 2, 0x93, true},
        {"a high byte in a record", SarnixDumpBytes::RecordOffset(3) + 16, 0xFF, true},
        {"a high byte in the reserved gap", 200, 0x80, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        CTempFolder folder;
        Bytes file = BankBytes::BankFile(BankBytes::Names("Entry"));
        file[BankBytes::kEntryLength * 20 + c.Offset] = c.Byte;
        folder.Write("bank.blk", file);

        CTesselBulkDump bank;
        const wxString path = folder.File("bank.blk").GetFullPath();
        int offset = 0;
        for (int i = 0; i < BankBytes::kEntryCount; ++i)
            ASSERT_TRUE(bank.LoadEntry(i, path, &offset)) << i;
        EXPECT_EQ(bank.IsModified(), c.Modified);
        // What the bank holds is a well-formed message.
        EXPECT_TRUE(bank.GetEntry(20)->ToSysEx().IsValid());
    }
}

// A start or end byte inside an entry is damage, not a byte to mend: the
// entry is not used and the offset stays.
TEST(TesselBulkDump, AnEntryWithAStartOrEndByteInsideIsNotRead)
{
    CTestHost host;
    for (const std::size_t at : {std::size_t{4}, SarnixDumpBytes::RecordOffset(3) + 16, std::size_t{4110}})
    {
        for (const unsigned char byte : {0xF0, 0xF7})
        {
            SCOPED_TRACE(testing::Message() << std::hex << int{byte} << " at " << std::dec << at);
            CTempFolder folder;
            Bytes file = BankBytes::BankFile(BankBytes::Names("Entry"));
            file[BankBytes::kEntryLength * 20 + at] = byte;
            folder.Write("bank.blk", file);
            CTesselBulkDump bank;
            int offset = static_cast<int>(BankBytes::kEntryLength * 20);
            EXPECT_FALSE(bank.LoadEntry(20, folder.File("bank.blk").GetFullPath(), &offset));
            EXPECT_EQ(offset, static_cast<int>(BankBytes::kEntryLength * 20));
            EXPECT_EQ(EntryBytes(bank, 20), EntryDump(20));
            EXPECT_FALSE(bank.IsModified());
        }
    }
}

// An entry is read from where the dump before it ended, past other
// messages and the bytes between them; the offset then stands just past
// it, and the bank, which saves without what was passed over, is modified.
TEST(TesselBulkDump, LoadEntryPassesOverWhatIsNoDump)
{
    CTestHost host;
    CTempFolder folder;
    const Bytes knob{0xB0, 0x07, 0x40};
    const Bytes universal{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    const Bytes first = EntryDump(0, "First");
    const Bytes second = EntryDump(1, "Second");
    const Bytes file = SysExBytes::Concat({first, knob, universal, knob, second});
    folder.Write("bank.blk", file);
    const wxString path = folder.File("bank.blk").GetFullPath();

    CTesselBulkDump bank;
    int offset = 0;
    ASSERT_TRUE(bank.LoadEntry(0, path, &offset));
    EXPECT_EQ(offset, 4112);
    EXPECT_FALSE(bank.IsModified());
    ASSERT_TRUE(bank.LoadEntry(1, path, &offset));
    EXPECT_EQ(offset, static_cast<int>(file.size()));
    EXPECT_EQ(EntryBytes(bank, 1), second);
    EXPECT_TRUE(bank.IsModified());
}

TEST(TesselBulkDump, AMessageThatIsNoTemplateLeavesTheEntryAndTheOffset)
{
    CTestHost host;
    CTempFolder folder;
    Bytes file = SysExBytes::Message(100);
    Bytes damaged = EntryDump(0, "Damaged");
    damaged[6] = 0x7E;
    file.insert(file.end(), damaged.begin(), damaged.end());
    folder.Write("bank.blk", file);

    CTesselBulkDump bank;
    const CSarnixTemplate named = Named("Kept");
    bank.SetEntry(&named, 1);
    const wxString path = folder.File("bank.blk").GetFullPath();
    int offset = 0;
    EXPECT_FALSE(bank.LoadEntry(1, path, &offset));
    EXPECT_EQ(offset, 0);
    offset = 100;
    EXPECT_FALSE(bank.LoadEntry(1, path, &offset));
    EXPECT_EQ(offset, 100);
    EXPECT_EQ(EntryBytes(bank, 1), EntryDump(1, "Kept"));
    EXPECT_FALSE(bank.LoadEntry(1, folder.File("missing.blk").GetFullPath(), &offset));
}

TEST(TesselTraits, CreateTemplateMakesAFactoryTemplate)
{
    CTestHost host;
    const std::unique_ptr<CEditorTemplate> templ(host.CreateTemplate());
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->ToSysEx().Bytes(), SarnixDumpBytes::FactoryDump());
}
} // namespace
