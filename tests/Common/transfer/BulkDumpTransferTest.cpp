// The bank window's transfers: receiving and sending a bank, the factory
// bank, Cancel and the entry the device still has in hand, and how each
// transfer ends.

#include "tests/Common/transfer/BulkDumpDialogFixture.h"

#include "Common/app/QuitWaitDialog.h"
#include "Common/app/ResourceCheck.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/SysExStream.h"
#include "midi/MIDIManager.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/UnreadableFiles.h"

#include <wx/dialog.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;

const wxString kUnreadableDump =
    "Unable to read dump - either it is not a valid dump or the dump was started before listening for it.\n\n"
    "Press \"Receive Bank\", then send the dump again.";

TEST_F(BulkDumpDialogTest, OpensEmptyWithOnlyWhatNeedsNoBankEnabled)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    EXPECT_EQ(dialog.GetTitle(), "Bulk dump");
    EXPECT_EQ(Control<wxStaticText>("wxID_STATIC")->GetLabel(), "Ctrl+click to modify contents");
    EXPECT_EQ(List()->GetItemCount(), 0);
    ASSERT_EQ(List()->GetColumnCount(), 2u);
    EXPECT_EQ(List()->GetColumn(0)->GetTitle(), "Index");
    EXPECT_EQ(List()->GetColumn(1)->GetTitle(), "Name");
    for (const char* off : {"Upload_Dump", "Save_Dump", "Save_All", "Move_Item_Up", "Move_Item_Down", "wxID_CANCEL"})
        EXPECT_FALSE(Enabled(off)) << off;
    for (const char* on : {"Listen_For_Dump", "Open_Dump", "Upload_Factory_Settings", "wxID_OK"})
        EXPECT_TRUE(Enabled(on)) << on;
    for (const char* hidden : {"ID_PROGLINE", "ID_PORGMESSAGE", "ID_PROGRESS", "wxID_CANCEL"})
        EXPECT_FALSE(Control(hidden)->IsShown()) << hidden;
    EXPECT_FALSE(dialog.GetBank()->IsComplete());
}

TEST_F(BulkDumpDialogTest, ReceiveIsOffWithoutAnInput)
{
    StartEditor();
    Open();
    EXPECT_FALSE(Enabled("Listen_For_Dump"));
}

TEST_F(BulkDumpDialogTest, ReceivesABankSentBackToBack)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    Press("Listen_For_Dump");
    EXPECT_TRUE(dialog.IsBusy());
    EXPECT_EQ(Progress()->GetLabel(), "Awaiting dump...");
    EXPECT_EQ(Gauge()->GetRange(), 33);
    EXPECT_TRUE(Control("ID_PROGRESS")->IsShown());
    EXPECT_TRUE(Enabled("wxID_CANCEL"));
    for (const char* off : {"Listen_For_Dump", "Open_Dump", "Upload_Factory_Settings", "wxID_OK", "Dump_Contents"})
        EXPECT_FALSE(Enabled(off)) << off;

    // The device sends its entries, each with its place and the bank flag.
    const std::vector<std::string> names = BankBytes::Names("Received");
    const std::vector<Bytes> entries = BankBytes::Entries(names);
    FromDevice({entries[0]});
    ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 1; }));
    EXPECT_EQ(Progress()->GetLabel(), "Receiving 2...");
    EXPECT_EQ(List()->GetItemCount(), 0);

    FromDevice(std::vector<Bytes>(entries.begin() + 1, entries.end()));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));

    EXPECT_EQ(ListRows(), RowsOf(names));
    EXPECT_TRUE(dialog.GetBank()->IsComplete());
    EXPECT_TRUE(dialog.GetBank()->IsModified());
    for (const char* on : {"Save_Dump", "Save_All", "Upload_Dump", "Listen_For_Dump", "wxID_OK"})
        EXPECT_TRUE(Enabled(on)) << on;
    EXPECT_FALSE(Control("ID_PROGRESS")->IsShown());
    EXPECT_TRUE(m_messages.empty());

    // Saved: each entry numbered by its place and marked as a bank entry.
    const std::filesystem::path saved = m_home / "received.blk";
    m_fileAnswers.push_back(wxString((m_home / "received").string()));
    Press("Save_Dump");
    EXPECT_EQ(ReadFile(saved), BankBytes::BankFile(names));
    EXPECT_FALSE(dialog.GetBank()->IsModified());
    // Once the bank is whole nothing more is listened for.
    EXPECT_FALSE(MIDIManager::IsListening());
}

TEST_F(BulkDumpDialogTest, ADumpLeftUnfinishedBeforeTheBankIsDropped)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    Press("Listen_For_Dump");
    // A device switched off in the middle of a dump, then on again.
    m_midi->Inject(m_tessel, {0xF0, 0x01, 0x02});
    const std::vector<std::string> names = BankBytes::Names("After");
    FromDevice(BankBytes::Entries(names));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(ListRows(), RowsOf(names));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(BulkDumpDialogTest, AShortReceiveWaitsAndItsCancelChangesNothing)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Kept")));
    const Bytes before = BankBytesOf(*dialog.GetBank());

    Press("Listen_For_Dump");
    std::vector<Bytes> first10 = BankBytes::Entries(BankBytes::Names("Short"));
    first10.resize(10);
    FromDevice(first10);
    RunUntil([&] { return Gauge()->GetValue() == 10; });
    RunIdle(5);
    EXPECT_TRUE(dialog.IsBusy());
    EXPECT_EQ(Gauge()->GetValue(), 10);
    EXPECT_EQ(Progress()->GetLabel(), "Receiving 11...");

    Press("wxID_CANCEL");
    RunIdle(2);
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Kept")));
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
    EXPECT_TRUE(dialog.GetBank()->IsComplete());
    EXPECT_FALSE(dialog.GetBank()->IsModified());
    EXPECT_TRUE(Enabled("Upload_Dump"));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(BulkDumpDialogTest, AMessageThatIsNoTemplateEndsTheReceiveAndChangesNothing)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Kept")));
    const Bytes before = BankBytesOf(*dialog.GetBank());

    Press("Listen_For_Dump");
    FromDevice({EntryDump(0, "New 1"), EntryDump(1, "New 2"), SysExBytes::Message(100)});
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kUnreadableDump});
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Kept")));
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
    EXPECT_TRUE(dialog.GetBank()->IsComplete());
    EXPECT_FALSE(MIDIManager::IsListening());
}

TEST_F(BulkDumpDialogTest, SendsTheBankPacedEntryByEntry)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    const Bytes file = BankBytes::BankFile(BankBytes::Names("Sent"));
    OpenBank(file);
    ASSERT_TRUE(Enabled("Upload_Dump"));

    Press("Upload_Dump");
    EXPECT_TRUE(dialog.IsBusy());
    EXPECT_EQ(Progress()->GetLabel(), "Writing 1...");
    EXPECT_EQ(Gauge()->GetRange(), 33);
    EXPECT_FALSE(Enabled("Upload_Dump"));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));

    EXPECT_EQ(m_midi->Sent(m_tessel), file);
    // A pause after every entry, the last one included, each once the
    // device has the whole entry.
    ASSERT_EQ(m_pauses.size(), 33u);
    for (std::size_t k = 0; k < 33; ++k)
    {
        EXPECT_EQ(m_pauses[k].Milliseconds, 500) << k;
        EXPECT_EQ(m_pauses[k].BytesAtDevice, (k + 1) * 4112) << k;
        EXPECT_EQ(m_pauses[k].Text, wxString::Format("Writing %d...", static_cast<int>(k) + 1)) << k;
        EXPECT_EQ(m_pauses[k].Gauge, static_cast<int>(k) + 1) << k;
    }
    EXPECT_FALSE(Control("ID_PROGRESS")->IsShown());
    EXPECT_TRUE(Enabled("Upload_Dump"));
    EXPECT_TRUE(m_messages.empty());
}

// However long the device takes over an entry, the next one waits for it,
// and the pause after an entry counts from the moment the device has it.
class SlowDeviceBankTest : public BulkDumpDialogTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(SlowDeviceBankTest, GetsEveryEntryInTurn)
{
    const std::string starter = GetParam();
    Start(true);
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Sent")));
    const Bytes bank = starter == "Upload_Dump" ? BankBytesOf(*dialog.GetBank())
                                                : ReadFile(m_home / "resources" / "FactorySettings.blk");
    m_onPause = [&](int seen) {
        // The pause follows the entry the device has just taken.
        EXPECT_EQ(EntriesSent(), static_cast<std::size_t>(seen));
    };
    SendToASlowDevice(dialog, starter.c_str(), [&](int entry) {
        EXPECT_EQ(m_pauses.size(), static_cast<std::size_t>(entry - 1));
        EXPECT_EQ(Progress()->GetLabel(), wxString::Format("Writing %d...", entry));
        // Named as the list numbers it, should the editor quit meanwhile.
        const std::vector<CSendLabel> underWay = MIDIManager::GetSendsUnderWay();
        EXPECT_EQ(underWay.size(), 1u);
        if (!underWay.empty())
        {
            EXPECT_EQ(underWay[0].name, wxString::Format("%s entry %d",
                                                         starter == "Upload_Dump" ? "bank" : "factory bank", entry));
            EXPECT_EQ(underWay[0].kinds, "templates");
        }
        return true;
    });
    EXPECT_EQ(m_midi->Sent(m_tessel), bank);
    EXPECT_EQ(m_pauses.size(), 33u);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(dialog.IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Banks, SlowDeviceBankTest, testing::Values("Upload_Dump", "Upload_Factory_Settings"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Cancel stops the send before the next entry: the entry being written
// still goes out, and no other. The window is ready at once.
struct CancelCase
{
    const char* When;
    int Entry;   // the entry written, or taken, at the cancel
    bool InHand; // the device is still taking it
};

void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << c.When;
}

class CancelDuringASendTest : public BulkDumpDialogTest, public testing::WithParamInterface<CancelCase>
{
};

TEST_P(CancelDuringASendTest, CancelStopsTheSendAfterTheEntryInHand)
{
    const CancelCase& c = GetParam();
    Start();
    CBulkDumpDialog& dialog = Open();
    Bytes file;
    if (c.InHand)
    {
        file = SendCancellingWhileTheDeviceTakes(dialog, c.Entry);
        EXPECT_FALSE(dialog.IsBusy());
        m_midi->CompletePending(m_tessel);
    }
    else
    {
        file = BankBytes::BankFile(BankBytes::Names("Sent"));
        OpenBank(file);
        m_onPause = [&](int seen) {
            if (seen == c.Entry)
                Press("wxID_CANCEL");
        };
        Press("Upload_Dump");
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    }
    RunIdle(3);
    EXPECT_EQ(m_midi->Sent(m_tessel), Bytes(file.begin(), file.begin() + c.Entry * 4112));
    EXPECT_EQ(m_pauses.size(), static_cast<std::size_t>(c.InHand ? c.Entry - 1 : c.Entry));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Sent")));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(Enabled("Upload_Dump"));
}

INSTANTIATE_TEST_SUITE_P(When, CancelDuringASendTest,
                         testing::Values(CancelCase{"InThePauseAfterTheFifthEntry", 5, false},
                                         CancelCase{"WhileTheFirstEntryIsWritten", 1, true},
                                         CancelCase{"WhileTheSecondEntryIsWritten", 2, true}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.When); });

class DialogGoneAfterCancelTest : public BulkDumpDialogTest, public testing::WithParamInterface<bool>
{
};

TEST_P(DialogGoneAfterCancelTest, IsNotCalledBack)
{
    const bool arrives = GetParam();
    Start();
    CBulkDumpDialog& dialog = Open();
    const Bytes file = SendCancellingWhileTheDeviceTakes(dialog, 3);
    ASSERT_FALSE(dialog.IsBusy());
    // The third entry is the device's until it has it, and the dialog is
    // gone before that.
    ASSERT_EQ(MIDIManager::GetState(), kMIDIManagerSending);
    m_owned.reset();
    m_dialog = nullptr;
    m_midi->CompletePending(m_tessel, arrives);
    RunIdle(3);
    EXPECT_EQ(m_midi->Sent(m_tessel), Bytes(file.begin(), file.begin() + 3 * 4112));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(TheEntryInHand, DialogGoneAfterCancelTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Arrives" : "DoesNotArrive";
                         });

// Quit once the window has closed after a Cancel: the editor waits until
// the device has the entry in hand, naming it meanwhile.
TEST_F(BulkDumpDialogTest, AQuitAfterTheWindowClosedWaitsForTheEntryInHand)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    const Bytes file = SendCancellingWhileTheDeviceTakes(dialog, 2);
    m_owned.reset();
    m_dialog = nullptr;

    std::vector<wxString> said;
    WhenModal([&](wxDialog& wait) {
        for (const char* part : {CQuitWaitDialog::kMessageName, CQuitWaitDialog::kLeftOutName})
        {
            wxString text = wait.FindWindow(part)->GetLabel();
            text.Replace("\n", " ");
            said.push_back(text);
        }
        m_midi->CompletePending(m_tessel);
        RunIdle(3);
        EXPECT_FALSE(wait.IsModal());
    });
    CMainFrame* window = MainWindow();
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdQuit));
    EXPECT_EQ(said, (std::vector<wxString>{
                        "Sending 1 template to the device before quitting...",
                        "Should you quit without waiting, the device would not get bank entry 2."}));
    EXPECT_TRUE(wxPendingDelete.Member(window));
    EXPECT_EQ(m_midi->Sent(m_tessel), Bytes(file.begin(), file.begin() + 2 * 4112));
    EXPECT_TRUE(m_messages.empty());
}

// The main window's Upload right after a cancelled send waits until the
// device has the entry in hand, then goes out, and is said to be done only
// once the device has it.
TEST_F(BulkDumpDialogTest, AnUploadRightAfterACancelledSendWaitsForTheEntryInHand)
{
    Start();
    MainWindow()->OpenTemplate(WriteFile("upload.syx", EntryDump(0, "Upload", false)).string(), true);
    const Bytes upload = MainWindow()->GetCurrentTemplate()->ToSysEx().Bytes();
    CBulkDumpDialog& dialog = Open();
    const Bytes file = SendCancellingWhileTheDeviceTakes(dialog, 2);
    m_owned.reset();
    m_dialog = nullptr;

    MainWindow()->Upload();
    RunIdle(3);
    EXPECT_EQ(EntriesSent(), 2u); // the upload waits
    EXPECT_TRUE(m_messages.empty());
    m_midi->CompletePending(m_tessel);
    RunIdle(3);
    const Bytes handed(file.begin(), file.begin() + 2 * 4112);
    EXPECT_EQ(m_midi->Sent(m_tessel), SysExBytes::Concat({handed, upload}));
    EXPECT_EQ(StatusText(), "Template dump in progress...");
    m_midi->CompletePending(m_tessel);
    RunIdle(3);
    EXPECT_EQ(StatusText(), "Template dump completed");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(BulkDumpDialogTest, ARefusedWriteEndsTheSendWithItsMessage)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Sent")));
    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    Press("Upload_Dump");
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Error sending bulk dump"});
    EXPECT_TRUE(m_pauses.empty());
}

// Once a transfer has ended, every button and the list are on or off as
// before it: Save All and Save among them. Nothing in the window moves as
// a transfer begins or ends, so a click soon after another lands on what
// the pointer was on (a second click on Cancel is no click on OK).
class TransferEndTest : public BulkDumpDialogTest, public testing::WithParamInterface<std::string>
{
protected:
    std::map<std::string, bool> Switches()
    {
        std::map<std::string, bool> on;
        for (const char* name : {"Dump_Contents", "Move_Item_Up", "Move_Item_Down", "Listen_For_Dump", "Upload_Dump",
                                 "Upload_Factory_Settings", "Open_Dump", "Save_Dump", "Save_All", "wxID_OK",
                                 "wxID_CANCEL"})
            on[name] = Enabled(name);
        return on;
    }

    // A bank open with an entry selected; once arrange has readied the
    // device, the transfer starts with the button, which leaves only Cancel
    // on.
    CBulkDumpDialog& Begin(const std::vector<std::string>& names, const char* button,
                           const std::function<void()>& arrange = {})
    {
        Start(true);
        CBulkDumpDialog& dialog = Open();
        OpenBank(BankBytes::BankFile(names));
        SelectRow(5);
        m_before = Switches();
        m_placesBefore = Places();
        EXPECT_TRUE(m_before.at("Save_All"));
        EXPECT_TRUE(m_before.at("Save_Dump"));
        EXPECT_FALSE(m_before.at("wxID_CANCEL"));
        if (arrange)
            arrange();
        Press(button);
        EXPECT_FALSE(Enabled("Save_All"));
        EXPECT_TRUE(Enabled("wxID_CANCEL"));
        EXPECT_EQ(Places(), m_placesBefore) << "as the transfer began";
        return dialog;
    }

    // The transfer over: every switch as before it, nothing moved, and the
    // bank listed.
    void ExpectAsBefore(CBulkDumpDialog& dialog, const std::vector<std::string>& names)
    {
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
        EXPECT_EQ(Switches(), m_before);
        EXPECT_EQ(Places(), m_placesBefore);
        EXPECT_EQ(ListRows(), RowsOf(names));
    }

    std::map<std::string, bool> m_before;
    std::map<std::string, std::string> m_placesBefore;
};

// A send, done, cancelled or failed.
class SendEndTest : public TransferEndTest
{
};

TEST_P(SendEndTest, LeavesEveryButtonAsBeforeTheSend)
{
    const std::string& ending = GetParam();
    const std::vector<std::string> names = BankBytes::Names("Sent");
    CBulkDumpDialog& dialog = Begin(names, "Upload_Dump", [&] {
        if (ending == "Cancelled")
        {
            m_onPause = [this](int pause) {
                if (pause == 3)
                    Press("wxID_CANCEL");
            };
        }
        if (ending == "Failed")
            m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    });
    ExpectAsBefore(dialog, names);
}

INSTANTIATE_TEST_SUITE_P(Endings, SendEndTest, testing::Values("Done", "Cancelled", "Failed"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A receive that ends without a whole bank, cancelled or broken off by a
// message that is no template: the bank in the list stays.
class ReceiveEndTest : public TransferEndTest
{
};

TEST_P(ReceiveEndTest, LeavesEveryButtonAsBeforeTheReceive)
{
    const std::vector<std::string> names = BankBytes::Names("Kept");
    CBulkDumpDialog& dialog = Begin(names, "Listen_For_Dump");
    FromDevice({EntryDump(0, "New 1"), EntryDump(1, "New 2")});
    ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 2; }));
    if (GetParam() == "Cancelled")
        Press("wxID_CANCEL");
    else
        FromDevice({SysExBytes::Message(100)});
    ExpectAsBefore(dialog, names);
}

INSTANTIATE_TEST_SUITE_P(Endings, ReceiveEndTest, testing::Values("Cancelled", "Refused"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A receive that ends by itself, the bank whole, moves nothing either.
TEST_F(BulkDumpDialogTest, AWholeReceiveMovesNothingInTheWindow)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Kept")));
    const std::map<std::string, std::string> before = Places();
    Press("Listen_For_Dump");
    EXPECT_EQ(Places(), before) << "as the receive began";
    const std::vector<std::string> names = BankBytes::Names("Got");
    FromDevice(BankBytes::Entries(names));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(ListRows(), RowsOf(names));
    EXPECT_EQ(Places(), before);
}

// Cancel ends a receive at once however it waits: for the first entry,
// between two entries, or behind the entry of a cancelled send that the
// device still takes (the receive starts only once that entry is out).
// The list stays as it was, that entry still goes out, and the window is
// ready for the next receive.
class CancelAWaitingReceiveTest : public BulkDumpDialogTest, public testing::WithParamInterface<std::string>
{
};

TEST_P(CancelAWaitingReceiveTest, EndsItAtOnce)
{
    const std::string& waiting = GetParam();
    const bool behindASend = waiting == "BehindTheEntryOfACancelledSend";
    Start();
    CBulkDumpDialog& dialog = Open();
    const std::vector<std::string> listed = BankBytes::Names("Sent");
    Bytes sent;
    if (behindASend)
    {
        const Bytes file = SendCancellingWhileTheDeviceTakes(dialog, 2);
        sent.assign(file.begin(), file.begin() + 2 * 4112);
        ASSERT_FALSE(dialog.IsBusy());
    }
    else
    {
        OpenBank(BankBytes::BankFile(listed));
    }
    const std::map<std::string, std::string> before = Places();

    Press("Listen_For_Dump");
    ASSERT_TRUE(dialog.IsBusy());
    if (waiting == "BetweenEntries")
    {
        FromDevice({EntryDump(0, "New 1"), EntryDump(1, "New 2")});
        ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 2; }));
    }
    RunIdle(3);
    ASSERT_TRUE(dialog.IsBusy());
    if (behindASend)
    {
        ASSERT_EQ(MIDIManager::GetState(), kMIDIManagerSending) << "the device no longer has the entry in hand";
    }

    Press("wxID_CANCEL");
    // No tick has run since.
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_TRUE(Enabled("Listen_For_Dump"));
    EXPECT_TRUE(Enabled("wxID_OK"));
    EXPECT_FALSE(Enabled("wxID_CANCEL"));
    EXPECT_EQ(Places(), before);
    EXPECT_EQ(ListRows(), RowsOf(listed));

    if (behindASend)
    {
        EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerSending);
        m_midi->CompletePending(m_tessel);
        m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Immediate);
    }
    RunIdle(3);
    EXPECT_EQ(m_midi->Sent(m_tessel), sent);
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(m_messages.empty());

    // The next receive takes a whole bank.
    const std::vector<std::string> names = BankBytes::Names("Got");
    Press("Listen_For_Dump");
    FromDevice(BankBytes::Entries(names));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(ListRows(), RowsOf(names));
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Waiting, CancelAWaitingReceiveTest,
                         testing::Values("ForTheFirstEntry", "BetweenEntries", "BehindTheEntryOfACancelledSend"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Cancel drops everything the cancelled receive was given, what the device
// sent for it that still waits at the input included (the window says it
// did not take it): a receive started right after it (no tick between)
// starts from nothing and shows only what the device sends for it.
class CancelDiscardsTheReceiveTest : public BulkDumpDialogTest, public testing::WithParamInterface<std::string>
{
};

TEST_P(CancelDiscardsTheReceiveTest, TheNextReceiveStartsFromNothing)
{
    const std::string& waiting = GetParam();
    const bool behindASend = waiting == "BehindTheEntryOfACancelledSend";
    Start();
    CBulkDumpDialog& dialog = Open();
    const std::vector<std::string> listed = BankBytes::Names("Sent");
    if (behindASend)
        SendCancellingWhileTheDeviceTakes(dialog, 2);
    else
        OpenBank(BankBytes::BankFile(listed));

    Press("Listen_For_Dump");
    if (waiting == "BetweenEntries")
    {
        FromDevice({EntryDump(0, "Early 1"), EntryDump(1, "Early 2")});
        ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 2; }));
    }
    // The device answers; no tick has handed any of it over yet.
    FromDevice(BankBytes::Entries(BankBytes::Names("Old")));
    ASSERT_TRUE(dialog.IsBusy());
    Press("wxID_CANCEL");
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_EQ(ListRows(), RowsOf(listed));

    Press("Listen_For_Dump");
    if (behindASend)
    {
        m_midi->CompletePending(m_tessel);
        m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Immediate);
    }
    RunIdle(5);
    EXPECT_TRUE(dialog.IsBusy());
    EXPECT_EQ(Progress()->GetLabel(), "Awaiting dump...");
    EXPECT_EQ(Gauge()->GetValue(), 0);
    EXPECT_EQ(ListRows(), RowsOf(listed));

    const std::vector<std::string> names = BankBytes::Names("New");
    FromDevice(BankBytes::Entries(names));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(ListRows(), RowsOf(names));
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(EntryBytes(i), EntryDump(i, names[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"The device went on sending after the receive had ended: "
                                                    "entries 1 to 33 were not taken."});
}

INSTANTIATE_TEST_SUITE_P(Waiting, CancelDiscardsTheReceiveTest,
                         testing::Values("ForTheFirstEntry", "BetweenEntries", "BehindTheEntryOfACancelledSend"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// What may come while the device still takes the entry in hand at a
// cancel: the entry goes out, and its outcome is the cancelled send's,
// whatever transfer runs by then.
struct AfterCancel
{
    const char* What;
    bool Arrives;        // the device gets the entry in hand whole
    const char* Next;    // the button pressed meanwhile, if any
    std::vector<wxString> Messages;
};

void PrintTo(const AfterCancel& c, std::ostream* out)
{
    *out << c.What;
}

class BulkDumpAfterCancelTest : public BulkDumpDialogTest, public testing::WithParamInterface<AfterCancel>
{
};

TEST_P(BulkDumpAfterCancelTest, TheEntryInHandGoesOutAndItsOutcomeIsTheCancelledSends)
{
    const AfterCancel& c = GetParam();
    Start();
    CBulkDumpDialog& dialog = Open();
    const Bytes file = SendCancellingWhileTheDeviceTakes(dialog, 3);
    ASSERT_FALSE(dialog.IsBusy());
    // The device has the third entry in hand.
    ASSERT_EQ(MIDIManager::GetState(), kMIDIManagerSending);
    if (c.Next)
        Press(c.Next);
    m_midi->CompletePending(m_tessel, c.Arrives);
    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Immediate);
    const Bytes handed(file.begin(), file.begin() + 3 * 4112);
    const std::string next = c.Next ? c.Next : "";

    if (next == "Listen_For_Dump")
    {
        // The receive waits for the entry in hand and then goes on.
        RunIdle(3);
        EXPECT_TRUE(dialog.IsBusy());
        EXPECT_EQ(Progress()->GetLabel(), "Awaiting dump...");
        EXPECT_EQ(m_midi->Sent(m_tessel), handed);
        EXPECT_EQ(MessageTexts(), c.Messages);
        const std::vector<std::string> names = BankBytes::Names("Got");
        FromDevice(BankBytes::Entries(names));
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
        EXPECT_EQ(ListRows(), RowsOf(names));
    }
    else if (next == "Upload_Dump")
    {
        // The new send's pauses each follow one of its own entries.
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
        RunIdle(3);
        EXPECT_EQ(m_midi->Sent(m_tessel), SysExBytes::Concat({handed, file}));
        ASSERT_EQ(m_pauses.size(), 2u + 33u);
        for (std::size_t k = 0; k < 33; ++k)
            EXPECT_EQ(m_pauses[2 + k].BytesAtDevice, handed.size() + (k + 1) * 4112) << k;
    }
    else
    {
        RunIdle(3);
        EXPECT_FALSE(dialog.IsBusy());
        EXPECT_EQ(m_midi->Sent(m_tessel), handed);
    }
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
    EXPECT_EQ(MessageTexts(), c.Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, BulkDumpAfterCancelTest,
    testing::Values(AfterCancel{"NothingFollows", true, nullptr, {}},
                    AfterCancel{"TheEntryDoesNotArrive", false, nullptr, {"Error sending bulk dump"}},
                    AfterCancel{"AReceiveFollows", true, "Listen_For_Dump", {}},
                    AfterCancel{"AReceiveFollowsAndTheEntryDoesNotArrive", false, "Listen_For_Dump",
                                {"Error sending bulk dump"}},
                    AfterCancel{"TheSendStartsAgain", true, "Upload_Dump", {}}),
    [](const testing::TestParamInfo<AfterCancel>& info) { return std::string(info.param.What); });

TEST_F(BulkDumpDialogTest, SendsTheFactoryBankFromABankOfItsOwn)
{
    Start(true);
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Mine")));
    const Bytes mine = BankBytesOf(*dialog.GetBank());

    Press("Upload_Factory_Settings");
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    const Bytes factory = ReadFile(m_home / "resources" / "FactorySettings.blk");
    ASSERT_EQ(factory.size(), 135696u);
    EXPECT_EQ(m_midi->Sent(m_tessel), factory);
    EXPECT_EQ(m_pauses.size(), 33u);
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), mine);
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Mine")));
    EXPECT_FALSE(dialog.GetBank()->IsModified());
}

// A factory bank that cannot be read is named, with why, nothing is sent,
// and its button still works: once the file is whole again it sends.
struct UnreadableFactoryBank
{
    const char* Name;
    // The file's length, or -1 for no file; its 20th entry of another model.
    long Length;
    bool Damaged;
    // Why, after the path; none: the file is missing.
    const char* Said;
    // Made in place of the file, when given; false where this machine
    // cannot make it.
    bool (*StandIn)(const std::filesystem::path& path) = nullptr;
};

void PrintTo(const UnreadableFactoryBank& c, std::ostream* out)
{
    *out << c.Name;
}

class UnreadableFactoryBankTest : public BulkDumpDialogTest, public testing::WithParamInterface<UnreadableFactoryBank>
{
};

TEST_P(UnreadableFactoryBankTest, IsNamedWithWhyAndItsButtonStaysOn)
{
    const UnreadableFactoryBank& c = GetParam();
    Start(true);
    const std::filesystem::path file = m_home / "resources" / "FactorySettings.blk";
    const Bytes whole = ReadFile(file);
    Bytes damaged = whole;
    if (c.Damaged)
        damaged[19 * 4112 + 5] = 0x04;
    if (c.Length >= 0)
        damaged.resize(static_cast<std::size_t>(std::min<long>(c.Length, static_cast<long>(damaged.size()))));
    std::filesystem::remove(file);
    if (c.StandIn && !c.StandIn(file))
        GTEST_SKIP() << c.Name << " " << UnreadableFiles::kWhySkipped;
    if (!c.StandIn && c.Length >= 0)
        WriteFile("resources/FactorySettings.blk", damaged);

    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Mine")));
    const Bytes mine = BankBytesOf(*dialog.GetBank());
    Control("Upload_Factory_Settings")->SetFocus();
    Press("Upload_Factory_Settings");
    RunIdle(2);
    const wxString expected =
        c.Said ? "The factory bank could not be read from file: " + wxString(file.string()) + "\n\n" + c.Said +
                     "\n\nNothing was sent."
               : DescribeMissingResources(
                     "The factory bank could not be read, so nothing was sent. This file is missing:",
                     {"FactorySettings.blk"});
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{expected});
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(Enabled("Upload_Factory_Settings"));
    EXPECT_EQ(wxWindow::FindFocus(), Control("Upload_Factory_Settings"));
    EXPECT_TRUE(m_midi->Sent(m_tessel).empty());
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), mine);
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Mine")));

    std::filesystem::remove_all(file);
    WriteFile("resources/FactorySettings.blk", whole);
    Press("Upload_Factory_Settings");
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(m_midi->Sent(m_tessel), whole);
    EXPECT_EQ(m_messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFactoryBankTest,
    testing::Values(
        UnreadableFactoryBank{"Missing", -1, false, nullptr},
        UnreadableFactoryBank{"Empty", 0, false, "The file is empty."},
        UnreadableFactoryBank{"CutShort", 100000, false,
                              "The file ends inside entry 25 of the 33 entries of a bank."},
        UnreadableFactoryBank{"OneEntryShort", 32 * 4112, false, "The file ends after 32 of the 33 entries of a bank."},
        UnreadableFactoryBank{"AnEntryOfAnotherModel", 33 * 4112, true, "Entry 20 in it is not a valid template."},
        UnreadableFactoryBank{"Folder", -1, false, "The system reported: Is a directory.", UnreadableFiles::Folder},
        UnreadableFactoryBank{"Pipe", -1, false, "The system reported: Is a named pipe.", UnreadableFiles::Pipe},
        UnreadableFactoryBank{"Device", -1, false, "The system reported: Is a device.", UnreadableFiles::Device},
        UnreadableFactoryBank{"NotToBeRead", -1, false, "The system reported: Permission denied.",
                              UnreadableFiles::NotToBeRead}),
    [](const testing::TestParamInfo<UnreadableFactoryBank>& info) { return info.param.Name; });
} // namespace
