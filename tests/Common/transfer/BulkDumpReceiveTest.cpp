// A bank receive in the bank window holds one bank the device sent, in
// order, and nothing the device sent for an earlier receive.

#include "tests/support/AppFixture.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/IBulkDump.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/support/BankBytes.h"
#include "tests/support/BankListNames.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestProductApp.h"

#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;

const wxString kAgain = "\n\nPress \"Receive Bank\", then send the bank again.";

// What the list shows for the bank prefix.
std::vector<std::string> Listed(const std::string& prefix)
{
    std::vector<std::string> names;
    for (const std::string& name : BankBytes::Names(prefix))
        names.push_back(BankBytes::ListName(name));
    return names;
}

// The entries of places from .. to (inclusive) of the bank prefix.
std::vector<Bytes> Places(const std::string& prefix, int from, int to)
{
    const std::vector<Bytes> all = BankBytes::Entries(BankBytes::Names(prefix));
    return std::vector<Bytes>(all.begin() + from, all.begin() + to + 1);
}

std::vector<Bytes> Then(std::vector<Bytes> first, const std::vector<Bytes>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class BulkDumpReceiveTest : public AppFixture
{
protected:
    void TearDown() override
    {
        m_dialog.reset();
        TestProduct().SingleMessageBulkDump = false;
        AppFixture::TearDown();
    }

    // The editor with the device "Tessel", and the bank window.
    CBulkDumpDialog& Open()
    {
        m_tessel = StartEditor({"Tessel"}).front();
        m_dialog = std::make_unique<CBulkDumpDialog>(MainWindow(), true, 10038, "Bulk dump");
        return *m_dialog;
    }

    void Press(const char* name) { DialogDriver::Press(*m_dialog, name); }
    wxGauge* Gauge() { return XRCCTRL(*m_dialog, "ID_PROGRESS", wxGauge); }

    // As the device sends them, back to back; no tick has run since.
    void FromDevice(const std::vector<Bytes>& messages)
    {
        for (const Bytes& message : messages)
            m_midi->Inject(m_tessel, message);
        ASSERT_TRUE(m_midi->WaitIdle());
    }

    // Idle passes until the check holds (at most passes of them).
    bool RunUntil(const std::function<bool()>& check, int passes = 300)
    {
        for (int i = 0; i < passes && !check(); ++i)
            RunIdle();
        return check();
    }

    std::vector<std::string> Names() { return BankListNames(*m_dialog); }

    // Opens a bank file of the names prefix through "Open_Dump".
    void OpenBank(const std::string& prefix)
    {
        const std::filesystem::path file = WriteFile("bank.blk", BankBytes::BankFile(BankBytes::Names(prefix)));
        m_fileAnswers.push_back(wxString(file.string()));
        Press("Open_Dump");
        ASSERT_EQ(Names(), Listed(prefix));
    }

    MIDI::VirtualService::DeviceId m_tessel = 0;
    std::unique_ptr<CBulkDumpDialog> m_dialog;
};

// The device was already sending a bank when Receive Bank was pressed: its
// entries are passed over until a bank begins, and the window says so once
// it has that bank.
TEST_F(BulkDumpReceiveTest, WhatCameBeforeTheBankIsPassedOverAndSaid)
{
    CBulkDumpDialog& dialog = Open();
    Press("Listen_For_Dump");
    FromDevice(Places("Old", 6, 32));
    RunIdle(30);
    EXPECT_TRUE(dialog.IsBusy());
    EXPECT_EQ(Gauge()->GetValue(), 0);
    FromDevice(Places("New", 0, 32));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(Names(), Listed("New"));
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"The bank was received.\n\nBefore the bank began, the device sent entries 7 to 33; "
                                    "they were passed over."});
}

// An entry out of its place, an entry sent twice, a single template in the
// bank, or an entry cut short (the device or the cable stopped, and the
// device starts again) ends the receive with a message naming the entry:
// the list keeps its bank, and nothing more is taken for the receive.
struct EndCase
{
    const char* Name;
    std::vector<Bytes> Sent;
    wxString Said;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.Name;
}

class BulkDumpReceiveEndTest : public BulkDumpReceiveTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(BulkDumpReceiveEndTest, EndsNamingTheEntryAndTakesNothingMore)
{
    const EndCase& c = GetParam();
    CBulkDumpDialog& dialog = Open();
    OpenBank("Kept");
    Press("Listen_For_Dump");
    FromDevice(c.Sent);
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{c.Said});
    EXPECT_EQ(Names(), Listed("Kept"));
    EXPECT_FALSE(MIDIManager::IsListening());

    // The device sends the bank again: nobody listens for it.
    FromDevice(Places("Again", 0, 32));
    RunIdle(10);
    EXPECT_EQ(Names(), Listed("Kept"));
    EXPECT_EQ(MessageTexts().size(), 1u);
}

std::vector<Bytes> CutAndStartedAgain()
{
    const Bytes fourth = Places("Sent", 3, 3).front();
    return Then(Then(Places("Sent", 0, 2), {SysExBytes::Slice(fourth, 0, 2000)}), Places("Sent", 0, 32));
}

INSTANTIATE_TEST_SUITE_P(
    Receive, BulkDumpReceiveEndTest,
    testing::Values(
        EndCase{"OutOfItsPlace", Then(Places("Sent", 0, 2), Places("Sent", 5, 32)),
                "The device sent entry 6 where entry 4 belongs, so the bank was not received." + kAgain},
        EndCase{"SentTwice", Then(Places("Sent", 0, 2), Places("Sent", 2, 32)),
                "The device sent entry 3 where entry 4 belongs, so the bank was not received." + kAgain},
        EndCase{"ASingleTemplate", Then(Places("Sent", 0, 2), {EntryDump(3, "Single", false)}),
                "The device sent a single template where entry 4 belongs, so the bank was not received." + kAgain},
        EndCase{"CutShortAndStartedAgain", CutAndStartedAgain(),
                "Entry 4 was interrupted: the device stopped sending it after 2000 bytes, so the bank was not "
                "received." +
                    kAgain},
        EndCase{"CutShortByANote",
                Then(Places("Sent", 0, 2),
                     {SysExBytes::Slice(Places("Sent", 3, 3).front(), 0, 100), {0x90, 0x3C, 0x64}}),
                "Entry 4 was interrupted: the device stopped sending it after 100 bytes, so the bank was not "
                "received." +
                    kAgain}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

// Cancel with a dump half-way in: the next receive never completes it with
// the device's next bytes. The device finishes it, then sends a bank for the
// next receive: the list holds that bank, and the window says it did not
// take the entry it was sending at the Cancel.
TEST_F(BulkDumpReceiveTest, ADumpHalfWayInAtCancelIsNotTakenByTheNextReceive)
{
    CBulkDumpDialog& dialog = Open();
    Press("Listen_For_Dump");
    const Bytes sixth = Places("Old", 5, 5).front();
    FromDevice(Then(Places("Old", 0, 4), {SysExBytes::Slice(sixth, 0, 2000)}));
    ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 5; }));
    Press("wxID_CANCEL");
    EXPECT_FALSE(dialog.IsBusy());
    Press("Listen_For_Dump");
    FromDevice({SysExBytes::Slice(sixth, 2000, sixth.size() - 2000)});
    FromDevice(Places("New", 0, 32));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    RunIdle(3);
    EXPECT_EQ(Names(), Listed("New"));
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"The device went on sending after the receive had ended: entry 6 was not taken."});
}

// After Cancel the device goes on sending its bank: what it begins while
// no receive runs is nobody's, and what comes once Receive Bank is pressed
// again is passed over until the next bank begins. Nothing of the old bank
// fills a row.
TEST_F(BulkDumpReceiveTest, ABankStillComingAfterCancelFillsNoRowOfTheNextReceive)
{
    CBulkDumpDialog& dialog = Open();
    Press("Listen_For_Dump");
    FromDevice(Places("Old", 0, 4));
    ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 5; }));
    Press("wxID_CANCEL");
    FromDevice(Places("Old", 5, 9));
    RunIdle(3);
    Press("Listen_For_Dump");
    FromDevice(Then(Places("Old", 10, 32), Places("New", 0, 32)));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(Names(), Listed("New"));
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"The bank was received.\n\nBefore the bank began, the device sent entries 11 to "
                                    "33; they were passed over."});
}

// What the device sends right behind the bank's last entry is said, once,
// and the list holds the bank.
TEST_F(BulkDumpReceiveTest, WhatComesBehindTheBankIsSaid)
{
    CBulkDumpDialog& dialog = Open();
    Press("Listen_For_Dump");
    FromDevice(Then(Places("Bank", 0, 32), {EntryDump(0, "Extra"), EntryDump(4, "Single", false)}));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    RunIdle(3);
    EXPECT_EQ(Names(), Listed("Bank"));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"The device went on sending after the receive had ended: entry 1 "
                                                    "and a message that is no bank entry were not taken."});
}

// A bank sent as one message, on a product that has it: cut short, the
// receive ends and says so.
TEST_F(BulkDumpReceiveTest, ABankOfOneMessageCutShortEndsTheReceive)
{
    TestProduct().SingleMessageBulkDump = true;
    CBulkDumpDialog& dialog = Open();
    Press("Listen_For_Dump");
    FromDevice({SysExBytes::Slice(SysExBytes::Message(20000, 1), 0, 5000), {0x90, 0x3C, 0x64}});
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"The dump was interrupted: the device stopped sending it after "
                                                    "5000 bytes, so the bank was not received.\n\nPress \"Receive "
                                                    "Bank\", then send the dump again."});
    EXPECT_TRUE(Names().empty());
}
} // namespace
