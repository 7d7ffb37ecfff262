#include "Common/formats/SarnixTemplate.h"
#include "Common/model/SysExStream.h"
#include "Common/transfer/BankEntryNames.h"
#include "Common/transfer/BankReceive.h"
#include "product/TesselBulkDump.h"
#include "tests/support/BankBytes.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;
using eStep = CBankReceive::eStep;

// One message the device sends: whole, or interrupted after its first
// `cut` bytes.
struct Sent
{
    Bytes bytes;
    std::size_t cut = 0;
};

Sent Entry(int place, const std::string& name = "Untitled")
{
    return {EntryDump(place, name)};
}

Sent Single(int place)
{
    return {EntryDump(place, "Single", false)};
}

Sent Cut(const Bytes& bytes, std::size_t cut)
{
    return {bytes, cut};
}

// The entries of places from .. to (inclusive), named prefix and place + 1.
std::vector<Sent> Places(int from, int to, const std::string& prefix)
{
    std::vector<Sent> sent;
    for (int place = from; place <= to; ++place)
        sent.push_back(Entry(place, prefix + " " + std::to_string(place + 1)));
    return sent;
}

std::vector<Sent> Then(std::vector<Sent> first, const std::vector<Sent>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

CBankReceive MakeReceive(bool templates = true)
{
    return CBankReceive(std::make_unique<CTesselBulkDump>(), [] { return std::make_unique<CSarnixTemplate>(); },
                        templates);
}

eStep Give(CBankReceive& receive, const Sent& sent)
{
    if (sent.cut == 0)
        return receive.Take(CSysExStream(sent.bytes));
    return receive.TakeInterrupted(CSysExStream(SysExBytes::Slice(sent.bytes, 0, sent.cut)));
}

const wxString kAgain = "\n\nPress \"Receive Bank\", then send the bank again.";

struct ReceiveCase
{
    const char* Name;
    std::vector<Sent> Messages;
    // How the last message went, and how many were passed over.
    eStep Last;
    int PassedOver;
    wxString EndText;
    wxString PassedOverText;
};

class BankReceiveTest : public testing::TestWithParam<ReceiveCase>
{
protected:
    CTestHost m_host;
};

TEST_P(BankReceiveTest, HoldsOneBankInOrderOrEndsNamingTheEntry)
{
    const ReceiveCase& c = GetParam();
    CBankReceive receive = MakeReceive();
    int passedOver = 0;
    eStep last = eStep::Stored;
    for (std::size_t i = 0; i < c.Messages.size(); ++i)
    {
        last = Give(receive, c.Messages[i]);
        if (i + 1 < c.Messages.size())
        {
            ASSERT_TRUE(last == eStep::Stored || last == eStep::PassedOver) << "message " << i;
        }
        passedOver += last == eStep::PassedOver ? 1 : 0;
    }
    EXPECT_EQ(last, c.Last);
    EXPECT_EQ(passedOver, c.PassedOver);
    EXPECT_EQ(receive.GetEndText(), c.EndText);
    EXPECT_EQ(receive.DescribePassedOver(), c.PassedOverText);
    if (c.Last != eStep::Complete)
        return;
    // Every row holds the bank's entry of its place, numbered and flagged.
    const std::unique_ptr<IBulkDump> bank = receive.TakeBank();
    for (int place = 0; place < 33; ++place)
        EXPECT_EQ(bank->GetEntry(place)->ToSysEx().Bytes(), EntryDump(place, "Bank " + std::to_string(place + 1)));
}

const std::vector<Sent> kBank = Places(0, 32, "Bank");

INSTANTIATE_TEST_SUITE_P(
    Sequences, BankReceiveTest,
    testing::Values(
        ReceiveCase{"a bank in order", kBank, eStep::Complete, 0, "", ""},
        ReceiveCase{"the rest of a bank under way, then a bank", Then(Places(6, 32, "Old"), kBank), eStep::Complete,
                    27, "", "Before the bank began, the device sent entries 7 to 33; they were passed over."},
        ReceiveCase{"single templates before the bank", Then({Single(5), Single(0)}, kBank), eStep::Complete, 2, "",
                    "Before the bank began, the device sent 2 single templates; they were passed over."},
        ReceiveCase{"the bank begun again", Then(Places(0, 4, "Early"), kBank), eStep::Complete, 0, "",
                    "Before the bank began, the device sent entries 1 to 5; they were passed over."},
        ReceiveCase{"an entry and a single template before the bank", Then({Entry(9), Single(3)}, kBank),
                    eStep::Complete, 2, "",
                    "Before the bank began, the device sent entry 10 and a single template; they were passed over."},
        ReceiveCase{"an entry interrupted before the bank", Then({Cut(EntryDump(7), 2000)}, kBank), eStep::Complete, 1,
                    "", "Before the bank began, the device sent entry 8; it was passed over."},
        ReceiveCase{"a piece too short to be an entry before the bank", Then({Cut({0xF0, 0x01, 0x02}, 3)}, kBank),
                    eStep::Complete, 1, "", ""},
        ReceiveCase{"an entry out of its place", Then(Places(0, 2, "Bank"), {Entry(5)}), eStep::Ended, 0,
                    "The device sent entry 6 where entry 4 belongs, so the bank was not received." + kAgain, ""},
        ReceiveCase{"an entry sent twice", Then(Places(0, 2, "Bank"), {Entry(2)}), eStep::Ended, 0,
                    "The device sent entry 3 where entry 4 belongs, so the bank was not received." + kAgain, ""},
        ReceiveCase{"a single template in the bank", Then(Places(0, 1, "Bank"), {Single(2)}), eStep::Ended, 0,
                    "The device sent a single template where entry 3 belongs, so the bank was not received." + kAgain,
                    ""},
        ReceiveCase{"an entry interrupted in the bank", Then(Places(0, 2, "Bank"), {Cut(EntryDump(3), 2000)}),
                    eStep::Ended, 0,
                    "Entry 4 was interrupted: the device stopped sending it after 2000 bytes, so the bank was not "
                    "received." +
                        kAgain,
                    ""},
        ReceiveCase{"a piece interrupted in the bank", Then(Places(0, 2, "Bank"), {Cut({0xF0, 0x00, 0x3E}, 3)}),
                    eStep::Ended, 0,
                    "Entry 4 was interrupted: the device stopped sending it after 3 bytes, so the bank was not "
                    "received." +
                        kAgain,
                    ""},
        ReceiveCase{"the first entry interrupted", {Cut(EntryDump(0), 100)}, eStep::Ended, 0,
                    "Entry 1 was interrupted: the device stopped sending it after 100 bytes, so the bank was not "
                    "received." +
                        kAgain,
                    ""},
        ReceiveCase{"a message that is no entry", Then(Places(0, 1, "Bank"), {{SysExBytes::Message(100)}}),
                    eStep::Ended, 0, CBankReceive::kUnreadableText, ""}),
    [](const testing::TestParamInfo<ReceiveCase>& info) {
        std::string name = info.param.Name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(BankReceiveNames, PatchesAreNumberedFromNought)
{
    const CTestHost host;
    CBankReceive receive = MakeReceive(false);
    for (int place = 0; place < 2; ++place)
        ASSERT_EQ(receive.Take(CSysExStream(EntryDump(place))), eStep::Stored);
    ASSERT_EQ(receive.Take(CSysExStream(EntryDump(3))), eStep::Ended);
    EXPECT_EQ(receive.GetEndText(),
              "The device sent patch 3 where patch 2 belongs, so the bank was not received." + kAgain);
}

TEST(BankReceiveNames, RunsOfEntriesAreNamedOnce)
{
    const CTestHost host;
    const CBankEntryNames templates(true);
    struct Case
    {
        std::vector<int> Numbers;
        wxString Text;
    };
    for (const Case& c : std::vector<Case>{{{}, ""},
                                           {{7}, "entry 7"},
                                           {{9, 7}, "entries 7 and 9"},
                                           {{7, 8}, "entries 7 and 8"},
                                           {{7, 8, 9}, "entries 7 to 9"},
                                           {{12, 2, 7, 8, 9, 2}, "entries 2, 7 to 9 and 12"}})
        EXPECT_EQ(templates.Describe(c.Numbers), c.Text);
    EXPECT_EQ(CBankEntryNames(false).Describe({0, 1, 2}), "patches 0 to 2");

    std::vector<int> noted;
    EXPECT_TRUE(templates.Note(CSysExStream(EntryDump(4)), noted));
    EXPECT_FALSE(templates.Note(CSysExStream(EntryDump(4, "Single", false)), noted));
    EXPECT_FALSE(templates.Note(CSysExStream(SysExBytes::Message(100)), noted));
    EXPECT_EQ(noted, std::vector<int>{5});
}
} // namespace
