#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateLocalData.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "Common/transfer/EntryFileDropTarget.h"
#include "Common/transfer/SendPause.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/support/BankBytes.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/PasteText.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestProductApp.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <map>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;
using Rows = std::vector<std::pair<wxString, wxString>>;

const wxString kUnreadableDump =
    "Unable to read dump - either it is not a valid dump or the dump was started before listening for it.\n\n"
    "Press \"Receive Bank\", then send the dump again.";

// What the list, the progress controls and the device showed at one pause
// after a hand-over.
struct PauseSeen
{
    int Milliseconds;
    wxString Text;
    int Gauge;
    std::size_t BytesAtDevice;
};

class BulkDumpDialogTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SetSendPauseHandler([this](int ms) {
            m_pauses.push_back({ms, Progress()->GetLabel(), Gauge()->GetValue(), m_midi->Sent(m_tessel).size()});
            if (m_onPause)
                m_onPause(static_cast<int>(m_pauses.size()));
        });
        CBulkDumpDialog::SetPopupMenuHandler([this](wxDialog& dialog, wxMenu& menu, const wxPoint&) {
            std::vector<wxString> labels;
            for (const wxMenuItem* item : menu.GetMenuItems())
                labels.push_back(item->GetItemLabel());
            m_menus.push_back(labels);
            if (m_menuChoice == wxID_NONE)
                return;
            wxCommandEvent event(wxEVT_MENU, m_menuChoice);
            event.SetEventObject(&dialog);
            dialog.ProcessWindowEvent(event);
        });
    }

    void TearDown() override
    {
        m_owned.reset();
        m_dialog = nullptr;
        SetSendPauseHandler(nullptr);
        CBulkDumpDialog::SetPopupMenuHandler(nullptr);
        TestProduct().PatchLibrarian = false;
        AppFixture::TearDown();
    }

    // The editor with the device "Tessel", input and output selected.
    void Start(bool withFactoryBank = false)
    {
        m_tessel = StartEditor({"Tessel"}).front();
        if (withFactoryBank)
            std::filesystem::copy_file(std::filesystem::path(std::getenv("TESSEL_SOURCE_DIR")) / "resources" /
                                           "FactorySettings.blk",
                                       m_home / "resources" / "FactorySettings.blk");
    }

    CBulkDumpDialog& Open(bool bulkMode = true)
    {
        m_owned = std::make_unique<CBulkDumpDialog>(MainWindow(), bulkMode, 10038,
                                                    bulkMode ? "Bulk dump" : "Patch librarian");
        m_dialog = m_owned.get();
        return *m_dialog;
    }

    template <typename T = wxWindow>
    T* Control(const char* name)
    {
        return XRCCTRL(*m_dialog, name, T);
    }
    wxDataViewListCtrl* List() { return Control<wxDataViewListCtrl>("Dump_Contents"); }
    wxStaticText* Progress() { return Control<wxStaticText>("ID_PORGMESSAGE"); }
    wxGauge* Gauge() { return Control<wxGauge>("ID_PROGRESS"); }
    bool Enabled(const char* name) { return Control(name)->IsEnabled(); }

    void Press(const char* name) { DialogDriver::PressButton(Control(name), name); }

    Rows ListRows()
    {
        Rows rows;
        for (int i = 0; i < List()->GetItemCount(); ++i)
            rows.emplace_back(List()->GetTextValue(i, 0), List()->GetTextValue(i, 1));
        return rows;
    }

    static Rows RowsOf(const std::vector<std::string>& names)
    {
        Rows rows;
        for (std::size_t i = 0; i < names.size(); ++i)
            rows.emplace_back(wxString::Format("%d", static_cast<int>(i) + 1), BankBytes::ListName(names[i]));
        return rows;
    }

    void SelectRow(int row)
    {
        List()->SelectRow(static_cast<unsigned>(row));
        wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, List(), List()->RowToItem(row));
        List()->ProcessWindowEvent(event);
    }

    // A right click on a row, choosing an item of the entry menu.
    void EntryMenu(int row, int choice)
    {
        m_menuChoice = choice;
        wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, List(), List()->RowToItem(row));
        List()->ProcessWindowEvent(event);
        m_menuChoice = wxID_NONE;
    }

    // Idle passes until the check holds (at most passes of them).
    bool RunUntil(const std::function<bool()>& check, int passes = 300)
    {
        for (int i = 0; i < passes && !check(); ++i)
            RunIdle();
        return check();
    }

    // Messages as the device sends them, back to back: all delivered
    // before the next tick.
    void FromDevice(const std::vector<Bytes>& messages)
    {
        for (const Bytes& message : messages)
            m_midi->Inject(m_tessel, message);
        ASSERT_TRUE(m_midi->WaitIdle());
    }

    // Opens a bank file through "Open_Dump".
    void OpenBank(const Bytes& file, const std::string& name = "bank.blk")
    {
        m_fileAnswers.push_back(wxString(WriteFile(name, file).string()));
        Press("Open_Dump");
    }

    // Sends a bank opened from a file and presses Cancel while the pause
    // after entry `pause` runs; the file, once the dialog is done.
    Bytes SendCancellingAtPause(CBulkDumpDialog& dialog, int pause)
    {
        const Bytes file = BankBytes::BankFile(BankBytes::Names("Sent"));
        OpenBank(file);
        m_onPause = [this, pause](int seen) {
            if (seen == pause)
                Press("wxID_CANCEL");
        };
        Press("Upload_Dump");
        EXPECT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
        return file;
    }

    Bytes BankBytesOf(const IBulkDump& bank)
    {
        Bytes all;
        for (int i = 0; i < bank.GetCount(); ++i)
        {
            const Bytes entry = bank.GetEntry(i)->ToSysEx().Bytes();
            all.insert(all.end(), entry.begin(), entry.end());
        }
        return all;
    }

    MIDI::VirtualService::DeviceId m_tessel = 0;
    // The dialog the helpers drive: one the test made, or the one the
    // Device menu shows.
    std::unique_ptr<CBulkDumpDialog> m_owned;
    CBulkDumpDialog* m_dialog = nullptr;
    std::vector<PauseSeen> m_pauses;
    std::function<void(int pause)> m_onPause;
    std::vector<std::vector<wxString>> m_menus;
    int m_menuChoice = wxID_NONE;
};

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

    // The device sends single dumps with locations of their own; they are
    // stored in arrival order.
    const std::vector<std::string> names = BankBytes::Names("Received");
    FromDevice({EntryDump(7, names[0], false)});
    ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 1; }));
    EXPECT_EQ(Progress()->GetLabel(), "Receiving 2...");
    EXPECT_EQ(List()->GetItemCount(), 0);

    std::vector<Bytes> rest;
    for (int i = 1; i < 33; ++i)
        rest.push_back(EntryDump(40 - i, names[static_cast<std::size_t>(i)], false));
    FromDevice(rest);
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
    FromDevice(std::vector<Bytes>(10, EntryDump(0, "Short")));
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

TEST_F(BulkDumpDialogTest, CancelStopsTheSendAfterTheEntryInHand)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    // Pressed while the fifth entry's pause runs: the sixth is handed over
    // and still goes out, then nothing more.
    const Bytes file = SendCancellingAtPause(dialog, 5);
    ASSERT_FALSE(dialog.IsBusy());
    RunIdle(3);
    EXPECT_EQ(m_midi->Sent(m_tessel), Bytes(file.begin(), file.begin() + 6 * 4112));
    EXPECT_EQ(m_pauses.size(), 5u);
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Sent")));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(BulkDumpDialogTest, ADialogGoneRightAfterACancelledSendIsNotCalledBack)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    const Bytes file = SendCancellingAtPause(dialog, 2);
    ASSERT_FALSE(dialog.IsBusy());
    // The third entry is the manager's until its next tick, and the dialog
    // is gone before it.
    ASSERT_EQ(MIDIManager::GetState(), kMIDIManagerSending);
    m_owned.reset();
    m_dialog = nullptr;
    MIDIManager::Tick();
    ASSERT_TRUE(m_midi->WaitIdle());
    EXPECT_EQ(m_midi->Sent(m_tessel), Bytes(file.begin(), file.begin() + 3 * 4112));
    EXPECT_EQ(MIDIManager::GetState(), kMIDIManagerIdle);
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
// before it: Save All and Save among them.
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
};

// A send, done, cancelled or failed.
class SendEndTest : public TransferEndTest
{
};

TEST_P(SendEndTest, LeavesEveryButtonAsBeforeTheSend)
{
    const std::string& ending = GetParam();
    Start(true);
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Sent")));
    SelectRow(5);
    const std::map<std::string, bool> before = Switches();
    ASSERT_TRUE(before.at("Save_All"));
    ASSERT_TRUE(before.at("Save_Dump"));
    ASSERT_FALSE(before.at("wxID_CANCEL"));
    if (ending == "Cancelled")
    {
        m_onPause = [this](int pause) {
            if (pause == 3)
                Press("wxID_CANCEL");
        };
    }
    if (ending == "Failed")
        m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    Press("Upload_Dump");
    EXPECT_FALSE(Enabled("Save_All"));
    EXPECT_TRUE(Enabled("wxID_CANCEL"));
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(Switches(), before);
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Sent")));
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
    const std::string& ending = GetParam();
    Start(true);
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Kept")));
    SelectRow(5);
    const std::map<std::string, bool> before = Switches();
    ASSERT_TRUE(before.at("Save_All"));
    ASSERT_TRUE(before.at("Save_Dump"));
    ASSERT_FALSE(before.at("wxID_CANCEL"));
    Press("Listen_For_Dump");
    EXPECT_FALSE(Enabled("Save_All"));
    EXPECT_TRUE(Enabled("wxID_CANCEL"));
    FromDevice({EntryDump(0, "New 1"), EntryDump(1, "New 2")});
    ASSERT_TRUE(RunUntil([&] { return Gauge()->GetValue() == 2; }));
    if (ending == "Cancelled")
        Press("wxID_CANCEL");
    else
        FromDevice({SysExBytes::Message(100)});
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    EXPECT_EQ(Switches(), before);
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Kept")));
}

INSTANTIATE_TEST_SUITE_P(Endings, ReceiveEndTest, testing::Values("Cancelled", "Refused"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// What may come between a cancel and the next tick: the entry in hand
// still goes out, and its outcome is the cancelled send's, whatever
// transfer runs by then.
struct AfterCancel
{
    const char* What;
    bool Unplugged;      // the device takes no more writes
    const char* Next;    // the button pressed before the next tick, if any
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
    const Bytes file = BankBytes::BankFile(BankBytes::Names("Sent"));
    OpenBank(file);
    m_onPause = [&](int seen) {
        if (seen != 2)
            return;
        Press("wxID_CANCEL");
        if (c.Unplugged)
            m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    };
    Press("Upload_Dump");
    ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    // The third entry was handed over at the cancel; no tick has run since.
    ASSERT_EQ(MIDIManager::GetState(), kMIDIManagerSending);
    if (c.Next)
        Press(c.Next);
    const Bytes handed(file.begin(), file.begin() + 3 * 4112);
    const Bytes written(file.begin(), file.begin() + (c.Unplugged ? 2 : 3) * 4112);
    const std::string next = c.Next ? c.Next : "";

    if (next == "Listen_For_Dump")
    {
        // The receive waits for the entry in hand and then goes on.
        RunIdle(3);
        EXPECT_TRUE(dialog.IsBusy());
        EXPECT_EQ(Progress()->GetLabel(), "Awaiting dump...");
        EXPECT_EQ(m_midi->Sent(m_tessel), written);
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
        EXPECT_EQ(m_midi->Sent(m_tessel), written);
    }
    EXPECT_EQ(MessageTexts(), c.Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, BulkDumpAfterCancelTest,
    testing::Values(AfterCancel{"NothingFollows", false, nullptr, {}},
                    AfterCancel{"TheDeviceIsUnplugged", true, nullptr, {"Error sending bulk dump"}},
                    AfterCancel{"AReceiveFollows", false, "Listen_For_Dump", {}},
                    AfterCancel{"AReceiveFollowsAndTheDeviceIsUnplugged", true, "Listen_For_Dump",
                                {"Error sending bulk dump"}},
                    AfterCancel{"TheSendStartsAgain", false, "Upload_Dump", {}}),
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

TEST_F(BulkDumpDialogTest, AMissingFactoryBankShowsNothingAndLeavesItsButtonOff)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    Press("Upload_Factory_Settings");
    RunIdle(2);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_FALSE(Enabled("Upload_Factory_Settings"));
    EXPECT_TRUE(m_midi->Sent(m_tessel).empty());
}

TEST_F(BulkDumpDialogTest, ADamagedBankFileChangesNothing)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Kept")));
    const Bytes before = BankBytesOf(*dialog.GetBank());

    Bytes damaged = BankBytes::BankFile(BankBytes::Names("Damaged"));
    damaged[19 * 4112 + 5] = 0x04; // the 20th entry is of another model
    OpenBank(damaged, "damaged.blk");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Unable to load dump from file: " + (m_home / "damaged.blk").string()});
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Kept")));
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
    EXPECT_TRUE(dialog.GetBank()->IsComplete());
    EXPECT_TRUE(Enabled("Upload_Dump"));
}

// After a transfer, whole, cancelled or failed, the keys go back to the
// button that started it, so Escape, Return and Tab work again; when that
// button is off, to the list.
TEST_F(BulkDumpDialogTest, AfterATransferTheKeysGoBackToTheButtonThatStartedIt)
{
    Start(true);
    CBulkDumpDialog& dialog = Open();
    // The received bank is let go without a save.
    m_answer = [](const Message&) { return wxNO; };
    const std::vector<std::string> names = BankBytes::Names("Got");
    const auto keysAt = [&](const char* expected, const char* after) {
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); })) << after;
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_EQ(focus, Control(expected)) << after << ": the keys are at "
                                            << (focus ? focus->GetName().utf8_string() : std::string("nothing"));
        if (focus)
        {
            EXPECT_TRUE(focus->IsEnabled() && focus->IsShown()) << after;
        }
    };

    Press("Listen_For_Dump");
    EXPECT_EQ(wxWindow::FindFocus(), Control("wxID_CANCEL"));
    FromDevice(BankBytes::Entries(names));
    keysAt("Listen_For_Dump", "a whole receive");

    Press("Listen_For_Dump");
    Press("wxID_CANCEL");
    RunIdle(2);
    keysAt("Listen_For_Dump", "a cancelled receive");

    Press("Listen_For_Dump");
    FromDevice({SysExBytes::Message(100)});
    keysAt("Listen_For_Dump", "a receive of something else");

    Press("Upload_Dump");
    keysAt("Upload_Dump", "a whole send");

    m_pauses.clear();
    m_onPause = [this](int seen) {
        if (seen == 1)
            Press("wxID_CANCEL");
    };
    Press("Upload_Dump");
    keysAt("Upload_Dump", "a cancelled send");
    m_onPause = nullptr;

    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    Press("Upload_Dump");
    keysAt("Upload_Dump", "a refused write");
    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Immediate);

    // The device's input is gone: its buttons go off, the receive button
    // with the keys that the click gave it.
    m_midi->SetInputFails(m_tessel, true);
    ASSERT_FALSE(MIDIManager::SelectInput(MIDIManager::GetInputIndex()));
    Control("Listen_For_Dump")->SetFocus();
    Press("Listen_For_Dump");
    EXPECT_FALSE(Enabled("Listen_For_Dump"));
    keysAt("Dump_Contents", "a refused receive");

    Press("Upload_Factory_Settings");
    keysAt("Upload_Factory_Settings", "the factory bank");

    m_midi->SetOutputFails(m_tessel, true);
    ASSERT_FALSE(MIDIManager::SelectOutput(MIDIManager::GetOutputIndex()));
    Press("Upload_Dump");
    EXPECT_FALSE(Enabled("Upload_Dump"));
    keysAt("Dump_Contents", "a refused send");
}

// A button that goes off while it has the keys hands them on.
TEST_F(BulkDumpDialogTest, AMissingFactoryBankLeavesTheKeysOnAButtonThatWorks)
{
    Start();
    Open();
    Control("Upload_Factory_Settings")->SetFocus();
    Press("Upload_Factory_Settings");
    EXPECT_FALSE(Enabled("Upload_Factory_Settings"));
    EXPECT_EQ(wxWindow::FindFocus(), Control("Open_Dump"));
}

TEST_F(BulkDumpDialogTest, SaveAddsTheExtensionAndAFailedSaveSaysSo)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    const Bytes file = BankBytes::BankFile(BankBytes::Names("Saved"));
    OpenBank(file);
    m_fileAnswers.push_back(wxString((m_home / "copy").string()));
    Press("Save_Dump");
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_EQ(m_fileDialogs[1].Wildcard, "Bulk Dumps (*.blk)|*.blk;*.[bB][lL][kK]|All files (*)|*");
    EXPECT_EQ(ReadFile(m_home / "copy.blk"), file);

    const wxString blocked = (m_home / "bank.blk").string() + "/copy.blk";
    m_fileAnswers.push_back(blocked);
    Press("Save_Dump");
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"Unable to save file: " + blocked + "\nThe system reported: Not a directory."});
    (void)dialog;
}

TEST_F(BulkDumpDialogTest, SaveAllWritesEveryEntryAndGoesOnPastAFailure)
{
    Start();
    Open();
    const std::vector<std::string> names = BankBytes::Names("Entry");
    OpenBank(BankBytes::BankFile(names));
    const std::filesystem::path folder = m_home / "entries";
    std::filesystem::create_directories(folder / "03 - Unknown - Entry 3.syx");
    m_fileAnswers.push_back(wxString(folder.string()));
    Press("Save_All");

    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_TRUE(m_fileDialogs[1].PickFolder);
    EXPECT_EQ(m_fileDialogs[1].Message, "Select a location to extract the contents of the bulk dump to:");
    const wxString blocked = (folder / "03 - Unknown - Entry 3.syx").string();
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"Unable to save \"" + blocked + "\" - The system reported: Is a directory."});
    for (int i = 0; i < 33; ++i)
    {
        if (i == 2)
            continue;
        const std::string name = wxString::Format("%02d - Unknown - Entry %d.syx", i + 1, i + 1).ToStdString();
        EXPECT_EQ(ReadFile(folder / name), EntryDump(i, names[static_cast<std::size_t>(i)], false)) << name;
    }
}

TEST_F(BulkDumpDialogTest, MovingAnEntryUpKeepsTheIndexColumn)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    SelectRow(1);
    EXPECT_TRUE(Enabled("Move_Item_Up"));
    Press("Move_Item_Up");

    const Rows rows = ListRows();
    EXPECT_EQ(rows[0], std::make_pair(wxString("1"), wxString("Unknown - Entry 2")));
    EXPECT_EQ(rows[1], std::make_pair(wxString("2"), wxString("Unknown - Entry 1")));
    EXPECT_EQ(List()->GetSelectedRow(), 0);
    EXPECT_FALSE(Enabled("Move_Item_Up"));
    EXPECT_TRUE(Enabled("Move_Item_Down"));
    EXPECT_EQ(dialog.GetBank()->GetEntry(0)->ToSysEx().Bytes(), EntryDump(0, "Entry 2"));
    EXPECT_TRUE(dialog.GetBank()->IsModified());

    SelectRow(32);
    EXPECT_FALSE(Enabled("Move_Item_Down"));
    Press("Move_Item_Up");
    EXPECT_EQ(ListRows()[31].second, "Unknown - Entry 33");
    EXPECT_EQ(List()->GetSelectedRow(), 31);
}

TEST_F(BulkDumpDialogTest, TheEntryMenuSavesReplacesAndClearsOneEntry)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));

    m_fileAnswers.push_back(wxString((m_home / "four.syx").string()));
    EntryMenu(3, CBulkDumpDialog::kIdSaveEntryAs);
    ASSERT_EQ(m_menus.size(), 1u);
    EXPECT_EQ(m_menus[0], (std::vector<wxString>{"&Save as...", "&Replace with...", "", "&Clear"}));
    EXPECT_EQ(m_fileDialogs.back().File, "Unknown - Entry 4.syx");
    EXPECT_EQ(m_fileDialogs.back().Wildcard, "SysEx Dump (*.syx)|*.syx;*.[sS][yY][xX]|All files (*)|*");
    EXPECT_EQ(ReadFile(m_home / "four.syx"), EntryDump(3, "Entry 4", false));
    EXPECT_FALSE(dialog.GetBank()->IsModified());

    m_fileAnswers.push_back(wxString(WriteFile("single.syx", EntryDump(0, "Single", false)).string()));
    EntryMenu(5, CBulkDumpDialog::kIdReplaceEntry);
    EXPECT_EQ(ListRows()[5].second, "Unknown - Single");
    EXPECT_EQ(dialog.GetBank()->GetEntry(5)->ToSysEx().Bytes(), EntryDump(5, "Single"));
    EXPECT_TRUE(dialog.GetBank()->IsModified());

    EntryMenu(6, CBulkDumpDialog::kIdClearEntry);
    EXPECT_EQ(ListRows()[6].second, "Unknown - Untitled");
    EXPECT_EQ(dialog.GetBank()->GetEntry(6)->ToSysEx().Bytes(), EntryDump(6));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(BulkDumpDialogTest, ReplacingWithAFileThatIsNoTemplateChangesNothing)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));

    const wxString notTemplate = WriteFile("other.syx", SysExBytes::Message(200)).string();
    const wxString missing = (m_home / "gone.syx").string();
    m_fileAnswers = {notTemplate, missing};
    EntryMenu(2, CBulkDumpDialog::kIdReplaceEntry);
    EntryMenu(2, CBulkDumpDialog::kIdReplaceEntry);
    EXPECT_EQ(MessageTexts(), (std::vector<wxString>{
                                  "The file \"" + notTemplate + "\" is not a valid template file.",
                                  "Unable to load \"" + missing + "\" - The file may have been moved or deleted."}));
    EXPECT_EQ(ListRows()[2].second, "Unknown - Entry 3");
    EXPECT_EQ(dialog.GetBank()->GetEntry(2)->ToSysEx().Bytes(), EntryDump(2, "Entry 3"));
    EXPECT_FALSE(dialog.GetBank()->IsModified());
}

TEST_F(BulkDumpDialogTest, DroppedFilesReplaceEntriesFromTheRowUnderThePoint)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    dialog.Show();
    const wxDataViewItem row31 = List()->RowToItem(31);
    List()->EnsureVisible(row31);
    for (int i = 0; i < 50 && List()->GetItemRect(row31).IsEmpty(); ++i)
    {
        wxYield();
        wxMilliSleep(20);
    }
    const wxRect rect = List()->GetItemRect(row31);
    ASSERT_FALSE(rect.IsEmpty());
    const wxPoint point = List()->GetPosition() + rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    EXPECT_EQ(dialog.GetRowAtPoint(point), 31);

    wxArrayString files;
    for (const char* name : {"a", "b", "c"})
        files.push_back(WriteFile(std::string(name) + ".syx", EntryDump(0, std::string("Dropped ") + name, false)).string());
    auto* target = dynamic_cast<CEntryFileDropTarget*>(dialog.GetDropTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->OnDropFiles(point.x, point.y, files));
    EXPECT_EQ(ListRows()[30].second, "Unknown - Entry 31");
    EXPECT_EQ(ListRows()[31].second, "Unknown - Dropped a");
    EXPECT_EQ(ListRows()[32].second, "Unknown - Dropped b");
    EXPECT_EQ(dialog.GetBank()->GetEntry(32)->ToSysEx().Bytes(), EntryDump(32, "Dropped b"));
    dialog.Hide();
}

TEST_F(BulkDumpDialogTest, DropsAreRefusedForOtherFilesAndWhileATransferRuns)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    const Bytes before = BankBytesOf(*dialog.GetBank());
    const wxString good = WriteFile("good.syx", EntryDump(0, "Dropped", false)).string();
    const wxString capitals = WriteFile("loud.SYX", EntryDump(0, "Dropped", false)).string();
    std::filesystem::create_directories(m_home / "folder.syx");

    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString(1, &capitals)));
    const wxString folder = (m_home / "folder.syx").string();
    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString(1, &folder)));
    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString()));
    Press("Listen_For_Dump");
    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString(1, &good)));
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
    Press("wxID_CANCEL");
    RunIdle(2);

    // Over no row: from the first.
    EXPECT_TRUE(dialog.DropFiles(wxPoint(-5, -5), wxArrayString(1, &good)));
    EXPECT_EQ(ListRows()[0].second, "Unknown - Dropped");
}

TEST_F(BulkDumpDialogTest, RenamesAPatchInTheLibrarian)
{
    TestProduct().PatchLibrarian = true;
    Start();
    CBulkDumpDialog& dialog = Open(false);
    EXPECT_FALSE(Control("Upload_Factory_Settings")->IsShown());
    // A bank of patches is a ".syx" file, numbered from 0.
    m_fileAnswers.push_back(wxString(WriteFile("patches.syx", BankBytes::BankFile(BankBytes::Names("Patch"))).string()));
    Press("Open_Dump");
    EXPECT_EQ(m_fileDialogs.back().Wildcard, "SysEx Dump (*.syx)|*.syx;*.[sS][yY][xX]|All files (*)|*");
    ASSERT_EQ(List()->GetItemCount(), 33);
    EXPECT_EQ(ListRows()[0].first, "0");

    wxString label;
    WhenModal([&](wxDialog& rename) {
        label = XRCCTRL(rename, "ID_TEXT", wxStaticText)->GetLabel();
        // Blanks at the end, which no saved name keeps.
        XRCCTRL(rename, "Control_Name", wxTextCtrl)->ChangeValue("Lead  ");
        DialogDriver::Press(rename, wxID_OK);
    });
    EntryMenu(4, CBulkDumpDialog::kIdRenameEntry);
    EXPECT_EQ(m_menus.back().back(), "&Rename...");
    EXPECT_EQ(label, "Name of this Patch:");
    EXPECT_EQ(ListRows()[4].second, "Unknown - Lead");
    EXPECT_TRUE(dialog.GetBank()->IsModified());
    wxString shown;
    WhenModal([&](wxDialog& rename) {
        shown = XRCCTRL(rename, "Control_Name", wxTextCtrl)->GetValue();
        DialogDriver::Press(rename, wxID_CANCEL);
    });
    EntryMenu(4, CBulkDumpDialog::kIdRenameEntry);
    EXPECT_EQ(shown, "Lead");
}

TEST_F(BulkDumpDialogTest, RenamingKeepsANameFromAFileThatTheFieldWouldNotTake)
{
    TestProduct().PatchLibrarian = true;
    Start();
    Open(false);
    // Typing "_" or "~" is refused, but a file may hold them.
    std::vector<std::string> names = BankBytes::Names("Patch");
    names[2] = "Pad_~1";
    m_fileAnswers.push_back(wxString(WriteFile("patches.syx", BankBytes::BankFile(names)).string()));
    Press("Open_Dump");
    ASSERT_EQ(List()->GetItemCount(), 33);

    wxString shown;
    WhenModal([&](wxDialog& rename) {
        shown = XRCCTRL(rename, "Control_Name", wxTextCtrl)->GetValue();
        DialogDriver::Press(rename, wxID_OK);
    });
    EntryMenu(2, CBulkDumpDialog::kIdRenameEntry);
    EXPECT_EQ(shown, "Pad_~1");
    EXPECT_EQ(ListRows()[2].second, "Unknown - Pad_~1");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(BulkDumpDialogTest, APastedPatchNameIsTheNameThePatchKeeps)
{
    TestProduct().PatchLibrarian = true;
    Start();
    CBulkDumpDialog& dialog = Open(false);
    m_fileAnswers.push_back(wxString(WriteFile("patches.syx", BankBytes::BankFile(BankBytes::Names("Patch"))).string()));
    Press("Open_Dump");
    ASSERT_EQ(List()->GetItemCount(), 33);

    wxString shown;
    WhenModal([&](wxDialog& rename) {
        auto* field = XRCCTRL(rename, "Control_Name", wxTextCtrl);
        field->SelectAll();
        PasteText(field, wxString::FromUTF8("A\tB\xC3\xA9" "CDEFGHIJKLMNOPQRSTUVWXYZ\nZ"));
        shown = field->GetValue();
        DialogDriver::Press(rename, wxID_OK);
    });
    EntryMenu(4, CBulkDumpDialog::kIdRenameEntry);
    EXPECT_EQ(shown, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(ListRows()[4].second, "Unknown - ABCDEFGHIJKLMNOP");
    const Bytes saved = dialog.GetBank()->GetEntry(4)->ToSysEx().Bytes();
    EXPECT_EQ(std::string(saved.begin() + 13, saved.begin() + 48), "ABCDEFGHIJKLMNOP" + std::string(19, ' '));
}

TEST_F(BulkDumpDialogTest, ControlBytesInANameShowAsBlanks)
{
    Start();
    Open();
    const struct
    {
        std::string Stored;
        std::string Shown;
    } names[] = {
        {"Two\nLines", "Two Lines"},
        {"Tab\tbed", "Tab bed"},
        {std::string("Nul\0In", 6), "Nul"},
        {"\x01Start", " Start"},
        {"Del\x7F", "Del "},
        {"\x1B[2J", " [2J"},
        {"Plain", "Plain"},
    };
    std::vector<std::string> stored = BankBytes::Names("Entry");
    for (std::size_t i = 0; i < std::size(names); ++i)
        stored[i] = names[i].Stored;
    OpenBank(BankBytes::BankFile(stored));
    ASSERT_EQ(List()->GetItemCount(), 33);
    for (std::size_t i = 0; i < std::size(names); ++i)
    {
        SCOPED_TRACE(names[i].Shown);
        EXPECT_EQ(ListRows()[i].second, BankBytes::ListName(names[i].Shown));
    }
    // A row put in anew shows the same.
    SelectRow(1);
    Press("Move_Item_Up");
    EXPECT_EQ(ListRows()[0].second, BankBytes::ListName("Tab bed"));
    EXPECT_EQ(ListRows()[1].second, BankBytes::ListName("Two Lines"));
}

// ---- Saving over files ---------------------------------------------------------

const wxString kSaveChangesQuestion = "Do you want to save your changes to the dump?";
const wxString kAlreadyLoaded =
    "A template with the same filename is already loaded.\nPlease choose a different filename.";

// Every way a file is saved with a name the user chooses.
enum class eSavePath
{
    TemplateSaveAs,  // File > Save As...
    NewTemplateSave, // File > Save of a template that has no file yet
    BankSave,        // "Save_Dump"
    BankSaveOnClose, // Yes to the question when the window closes
    EntrySaveAs,     // the entry menu's Save as...
};

struct SavePathCase
{
    const char* Name;
    eSavePath Path;
    const char* Extension;
    std::size_t Written; // the length of what the save writes
};

void PrintTo(const SavePathCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SavingOverFilesTest : public BulkDumpDialogTest, public testing::WithParamInterface<SavePathCase>
{
protected:
    // What the save needs, once.
    void SetUpFor(eSavePath path)
    {
        if (path == eSavePath::TemplateSaveAs)
            MainWindow()->OpenTemplate(WriteFile("one.syx", EntryDump(0, "One", false)).string(), true);
        if (path == eSavePath::BankSave || path == eSavePath::BankSaveOnClose || path == eSavePath::EntrySaveAs)
        {
            Open();
            OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
        }
    }

    // What each save needs: a template without a file, a changed bank.
    void MakeReady(eSavePath path)
    {
        if (path == eSavePath::NewTemplateSave)
        {
            ASSERT_TRUE(MenuCommand(CMainFrame::kIdNew));
        }
        if (path == eSavePath::BankSaveOnClose)
            EntryMenu(6, CBulkDumpDialog::kIdClearEntry);
    }

    void Save(eSavePath path)
    {
        MakeReady(path);
        m_messages.clear();
        switch (path)
        {
        case eSavePath::TemplateSaveAs:
            ASSERT_TRUE(MenuCommand(CMainFrame::kIdSaveAs));
            break;
        case eSavePath::NewTemplateSave:
            ASSERT_TRUE(MenuCommand(CMainFrame::kIdSave));
            break;
        case eSavePath::BankSave:
            Press("Save_Dump");
            break;
        case eSavePath::BankSaveOnClose:
            Press("wxID_OK");
            break;
        case eSavePath::EntrySaveAs:
            EntryMenu(3, CBulkDumpDialog::kIdSaveEntryAs);
            break;
        }
    }

    // The messages a save shows besides those about the file.
    static std::vector<wxString> Asked(eSavePath path, std::vector<wxString> texts)
    {
        if (path == eSavePath::BankSaveOnClose)
            texts.insert(texts.begin(), kSaveChangesQuestion);
        return texts;
    }

    // Yes to saving the bank's changes, answer to replacing a file.
    void AnswerReplacing(int answer)
    {
        m_answer = [answer](const Message& message) {
            return message.Text.StartsWith("A file named") ? answer : int(wxYES);
        };
    }
};

TEST_P(SavingOverFilesTest, AddTheExtensionAndAskBeforeReplacingTheFileWritten)
{
    const SavePathCase& c = GetParam();
    Start();
    SetUpFor(c.Path);
    const wxString extension = c.Extension;
    const Bytes old{0xF0, 0x7D, 0x01, 0xF7};
    const auto target = WriteFile("target" + extension.ToStdString(), old);
    const wxString question = "A file named \"target" + extension + "\" already exists in \"" + m_home.string() +
                              "\".\n\nDo you want to replace it?";

    // A new name gets the extension; nothing is asked.
    AnswerReplacing(wxYES);
    m_fileAnswers = {wxString((m_home / "fresh").string())};
    Save(c.Path);
    EXPECT_EQ(ReadFile(m_home / ("fresh" + extension.ToStdString())).size(), c.Written);
    EXPECT_FALSE(std::filesystem::exists(m_home / "fresh"));
    EXPECT_EQ(MessageTexts(), Asked(c.Path, {}));
    EXPECT_EQ(m_fileDialogs.back().Style, wxFD_SAVE);

    // The name of a file there without its extension: asked about the file
    // that would be written. No goes back to the dialog at that name, and
    // cancelling there writes nothing.
    AnswerReplacing(wxNO);
    m_fileAnswers = {wxString((m_home / "target").string())};
    m_fileDialogs.clear();
    Save(c.Path);
    EXPECT_EQ(MessageTexts(), Asked(c.Path, {question}));
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_EQ(m_fileDialogs[1].Folder, m_home.string());
    EXPECT_EQ(m_fileDialogs[1].File, "target" + extension);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_FALSE(std::filesystem::exists(m_home / "target"));

    // Yes replaces it.
    AnswerReplacing(wxYES);
    m_fileAnswers = {wxString((m_home / "target").string())};
    Save(c.Path);
    EXPECT_EQ(MessageTexts(), Asked(c.Path, {question}));
    EXPECT_EQ(ReadFile(target).size(), c.Written);
    EXPECT_FALSE(std::filesystem::exists(m_home / "target"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SavingOverFilesTest,
    testing::Values(SavePathCase{"TemplateSaveAs", eSavePath::TemplateSaveAs, ".syx", BankBytes::kEntryLength},
                    SavePathCase{"NewTemplateSave", eSavePath::NewTemplateSave, ".syx", BankBytes::kEntryLength},
                    SavePathCase{"BankSave", eSavePath::BankSave, ".blk", 33 * BankBytes::kEntryLength},
                    SavePathCase{"BankSaveOnClose", eSavePath::BankSaveOnClose, ".blk", 33 * BankBytes::kEntryLength},
                    SavePathCase{"EntrySaveAs", eSavePath::EntrySaveAs, ".syx", BankBytes::kEntryLength}),
    [](const testing::TestParamInfo<SavePathCase>& info) { return info.param.Name; });

// The bank window saves over no file that a template in the main window
// came from, the current template's included, whatever its extension.
class SavingOverOpenTemplatesTest : public SavingOverFilesTest
{
};

TEST_P(SavingOverOpenTemplatesTest, IsRefusedFromTheBankWindow)
{
    const SavePathCase& c = GetParam();
    Start();
    const wxString extension = c.Extension;
    // A bank file opens as its first entry.
    const Bytes file = extension == ".blk" ? BankBytes::BankFile(BankBytes::Names("Open")) : EntryDump(4, "E5", false);
    const auto open = WriteFile("e5" + extension.ToStdString(), file);
    MainWindow()->OpenTemplate(open.string(), true);
    ASSERT_NE(MainWindow()->GetCurrentTemplate(), nullptr);
    ASSERT_EQ(MainWindow()->GetCurrentTemplate()->GetFileName(), open.string());
    SetUpFor(c.Path);

    AnswerReplacing(wxYES);
    m_fileAnswers = {wxString((m_home / "e5").string())};
    Save(c.Path);
    EXPECT_EQ(MessageTexts(), Asked(c.Path, {kAlreadyLoaded}));
    EXPECT_EQ(ReadFile(open), file);
    EXPECT_TRUE(MainWindow()->GetCurrentTemplate()->IsSaved());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SavingOverOpenTemplatesTest,
    testing::Values(SavePathCase{"BankSave", eSavePath::BankSave, ".blk", 0},
                    SavePathCase{"BankSaveOnClose", eSavePath::BankSaveOnClose, ".blk", 0},
                    SavePathCase{"EntrySaveAs", eSavePath::EntrySaveAs, ".syx", 0}),
    [](const testing::TestParamInfo<SavePathCase>& info) { return info.param.Name; });

TEST_F(SavingOverFilesTest, SaveAsOfTheCurrentTemplateOntoItsOwnFileAsksAndWrites)
{
    Start();
    const auto one = WriteFile("one.syx", EntryDump(0, "One", false));
    MainWindow()->OpenTemplate(one.string(), true);
    MainWindow()->GetCurrentTemplate()->GetLocals()->SetName("Changed");
    MainWindow()->GetCurrentTemplate()->SetSaved(false);
    AnswerReplacing(wxYES);
    m_fileAnswers = {wxString((m_home / "one").string())};
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdSaveAs));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"A file named \"one.syx\" already exists in \"" + m_home.string() +
                                                    "\".\n\nDo you want to replace it?"});
    EXPECT_EQ(ReadFile(one), EntryDump(0, "Changed", false));
    EXPECT_TRUE(MainWindow()->GetCurrentTemplate()->IsSaved());
}

TEST_F(SavingOverFilesTest, SaveAllAsksBeforeReplacingAndRefusesAnOpenTemplatesFile)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    const std::vector<std::string> names = BankBytes::Names("Entry");
    OpenBank(BankBytes::BankFile(names));
    const std::filesystem::path folder = m_home / "entries";
    const Bytes old{0xF0, 0x7D, 0x02, 0xF7};
    const auto fifth = WriteFile("entries/05 - Unknown - Entry 5.syx", old);
    const auto count = [&] { return std::distance(std::filesystem::directory_iterator(folder), {}); };

    // No: the folder chooser again; cancelled there, nothing is written.
    AnswerReplacing(wxNO);
    m_fileAnswers = {wxString(folder.string())};
    m_fileDialogs.clear();
    Press("Save_All");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"A file named \"05 - Unknown - Entry 5.syx\" already exists in \"" +
                                                    folder.string() + "\".\n\nDo you want to replace it?"});
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_TRUE(m_fileDialogs[1].PickFolder);
    EXPECT_EQ(m_fileDialogs[1].Folder, folder.string());
    EXPECT_EQ(ReadFile(fifth), old);
    EXPECT_EQ(count(), 1);

    // A second file there: one question about both; Yes writes all.
    const auto first = WriteFile("entries/01 - Unknown - Entry 1.syx", old);
    m_messages.clear();
    AnswerReplacing(wxYES);
    m_fileAnswers = {wxString(folder.string())};
    Press("Save_All");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"2 of the files already exist in \"" + folder.string() +
                                                    "\", \"01 - Unknown - Entry 1.syx\" among them.\n\n"
                                                    "Do you want to replace them?"});
    EXPECT_EQ(count(), 33);
    EXPECT_EQ(ReadFile(fifth), EntryDump(4, "Entry 5", false));
    EXPECT_EQ(ReadFile(first), EntryDump(0, "Entry 1", false));

    // A file there that a template in the main window came from: nothing
    // is written.
    const auto other = m_home / "other";
    const auto open = WriteFile("other/07 - Unknown - Entry 7.syx", EntryDump(6, "Open", false));
    MainWindow()->OpenTemplate(open.string(), true);
    m_messages.clear();
    m_fileAnswers = {wxString(other.string())};
    Press("Save_All");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"A template with the same filename is already loaded:\n" +
                                                    open.string() + "\nPlease choose a different folder."});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other), {}), 1);
    EXPECT_EQ(ReadFile(open), EntryDump(6, "Open", false));
    (void)dialog;
}

TEST_F(BulkDumpDialogTest, FailedWritesNameTheSystemsCause)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    // A full disk takes no bytes, whoever runs the test.
    std::filesystem::create_symlink("/dev/full", m_home / "full.blk");
    std::filesystem::create_symlink("/dev/full", m_home / "full.syx");
    const wxString full = (m_home / "full").string();

    m_fileAnswers = {full};
    Press("Save_Dump");
    m_fileAnswers = {full};
    EntryMenu(3, CBulkDumpDialog::kIdSaveEntryAs);
    const wxString cause = "The system reported: No space left on device.";
    EXPECT_EQ(MessageTexts(), (std::vector<wxString>{"Unable to save file: " + full + ".blk\n" + cause,
                                                     "Unable to save \"" + full + ".syx\" - " + cause}));
    EXPECT_FALSE(dialog.GetBank()->IsModified());
}

TEST_F(BulkDumpDialogTest, ReplacingFromAFileWithoutADumpSaysSo)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    Bytes unfinished = EntryDump(0, "Cut", false);
    unfinished.resize(2000);
    const wxString empty = WriteFile("empty.syx", {}).string();
    const wxString cut = WriteFile("cut.syx", unfinished).string();
    const wxString folder = (m_home / "folder.syx").string();
    std::filesystem::create_directory(folder.ToStdString());
    for (const wxString& path : {empty, cut, folder})
    {
        m_fileAnswers.push_back(path);
        EntryMenu(2, CBulkDumpDialog::kIdReplaceEntry);
    }
    EXPECT_EQ(MessageTexts(),
              (std::vector<wxString>{"Unable to load \"" + empty + "\" - The file holds no complete template dump.",
                                     "Unable to load \"" + cut + "\" - The file holds no complete template dump.",
                                     "Unable to load \"" + folder + "\" - The system reported: Is a directory."}));
    EXPECT_EQ(dialog.GetBank()->GetEntry(2)->ToSysEx().Bytes(), EntryDump(2, "Entry 3"));
    EXPECT_FALSE(dialog.GetBank()->IsModified());
}

// What the bank holds is always listed: a drop with none listed changes no
// bank and says how to get one.
class DropWithNoBankTest : public BulkDumpDialogTest, public testing::WithParamInterface<bool>
{
};

TEST_P(DropWithNoBankTest, IsRefusedAndSaysWhy)
{
    const bool bulkMode = GetParam();
    TestProduct().PatchLibrarian = !bulkMode;
    Start();
    CBulkDumpDialog& dialog = Open(bulkMode);
    const Bytes before = BankBytesOf(*dialog.GetBank());
    const wxString file = WriteFile("dropped.syx", EntryDump(0, "Dropped", false)).string();
    auto* target = dynamic_cast<CEntryFileDropTarget*>(dialog.GetDropTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->OnDropFiles(0, 0, wxArrayString(1, &file)));
    // Said once the drop is over.
    EXPECT_TRUE(m_messages.empty());
    RunIdle();
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{wxString("There is no bank to drop ") +
                                                    (bulkMode ? "templates" : "patches") +
                                                    " into.\n\nOpen a bank file with \"Open...\" or receive a bank "
                                                    "with \"Receive Bank\" first."});
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
    EXPECT_FALSE(dialog.GetBank()->IsModified());
    EXPECT_FALSE(Enabled("Save_Dump"));
    // Nothing to ask about on closing.
    m_messages.clear();
    Press("wxID_OK");
    EXPECT_TRUE(m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, DropWithNoBankTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BulkDump" : "PatchLibrarian";
                         });

// ---- Closing, through the Device menu -------------------------------------------

class BulkDumpClosingTest : public BulkDumpDialogTest
{
protected:
    // Opens the dialog from the Device menu (its bulk dumps or patch
    // librarian item) and runs action in it.
    int RunDialog(const std::function<void(CBulkDumpDialog&)>& action, int menuItem = CMainFrame::kIdBulkDumps)
    {
        int result = 1;
        WhenModal([&](wxDialog& shown) {
            auto* dialog = dynamic_cast<CBulkDumpDialog*>(&shown);
            ASSERT_NE(dialog, nullptr);
            m_dialog = dialog;
            action(*dialog);
            if (shown.IsModal())
            {
                m_answer = [](const Message&) { return wxNO; };
                DialogDriver::Press(shown, wxID_OK);
            }
            result = shown.GetReturnCode();
        });
        EXPECT_TRUE(MenuCommand(menuItem));
        return result;
    }
};

TEST_F(BulkDumpClosingTest, OKAsksAboutAChangedBankAndCloses)
{
    Start();
    const int result = RunDialog([&](CBulkDumpDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Bulk dump");
        OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
        SelectRow(1);
        Press("Move_Item_Up");
        m_answer = [](const Message&) { return wxCANCEL; };
        Press("wxID_OK");
        EXPECT_TRUE(dialog.IsModal());
        // A save that fails keeps the dialog open.
        m_answer = [](const Message&) { return wxYES; };
        m_fileAnswers.push_back((m_home / "bank.blk").string() + "/x.blk");
        Press("wxID_OK");
        EXPECT_TRUE(dialog.IsModal());
        // A save that works closes it.
        m_fileAnswers.push_back(wxString((m_home / "saved.blk").string()));
        Press("wxID_OK");
        EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_EQ(result, 0);
    const std::vector<wxString> question{"Do you want to save your changes to the dump?"};
    ASSERT_EQ(m_messages.size(), 4u);
    EXPECT_EQ(m_messages[0].Text, question[0]);
    EXPECT_EQ(m_messages[1].Text, question[0]);
    EXPECT_TRUE(m_messages[2].Text.StartsWith("Unable to save file: "));
    EXPECT_EQ(m_messages[3].Text, question[0]);
    EXPECT_EQ(ReadFile(m_home / "saved.blk").size(), 135696u);
}

TEST_F(BulkDumpClosingTest, ClosingIsRefusedWhileATransferRuns)
{
    Start();
    RunDialog([&](CBulkDumpDialog& dialog) {
        Press("Listen_For_Dump");
        EXPECT_FALSE(dialog.Close());
        EXPECT_TRUE(dialog.IsModal());
        Press("wxID_CANCEL");
        RunIdle(2);
        EXPECT_FALSE(dialog.IsBusy());
        dialog.Close();
        EXPECT_FALSE(dialog.IsModal());
    });
}

TEST_F(BulkDumpClosingTest, ClosingOrQuittingWhileATransferRunsSaysWhyAndTheTransferGoesOn)
{
    Start();
    const auto refusals = [](const wxString& transfer, const wxString& stop) {
        std::vector<wxString> texts;
        for (const char* refused : {"this window cannot be closed yet", "the editor cannot quit yet"})
            texts.push_back("The bank is still being " + transfer + ", so " + refused + ".\n\n" + stop);
        return texts;
    };
    const std::vector<std::string> names = BankBytes::Names("Got");
    RunDialog([&](CBulkDumpDialog& dialog) {
        // Tries the close box, then the Quit key.
        const auto tryToLeave = [&] {
            EXPECT_FALSE(dialog.Close());
            wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
            dialog.ProcessWindowEvent(quit);
            EXPECT_TRUE(dialog.IsModal());
        };
        Press("Listen_For_Dump");
        tryToLeave();
        EXPECT_EQ(MessageTexts(), refusals("received from the device",
                                           "Press Cancel to stop receiving, or wait until every entry has arrived."));
        FromDevice(BankBytes::Entries(names));
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
        EXPECT_EQ(ListRows(), RowsOf(names));

        m_messages.clear();
        m_onPause = [&](int pause) {
            if (pause == 1)
                tryToLeave();
        };
        Press("Upload_Dump");
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
        EXPECT_EQ(MessageTexts(), refusals("sent to the device", "Press Cancel to stop the send (the entry being "
                                                                 "sent still goes out), or wait until it has "
                                                                 "finished."));
        EXPECT_EQ(m_midi->Sent(m_tessel), BankBytes::BankFile(names));

        // Once the transfer has ended the window closes.
        m_messages.clear();
        m_answer = [](const Message&) { return wxNO; };
        dialog.Close();
        EXPECT_FALSE(dialog.IsModal());
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Do you want to save your changes to the dump?"});
    });
}

// Quit chosen in the window (its Ctrl+Q) when no transfer runs: the window
// closes as OK closes it, asking about a changed bank, and the editor quits,
// in the bulk dumps window and in the patch librarian alike.
struct QuitCase
{
    const char* Name;
    bool Changed;
    int Answer;          // to the question about the bank
    const char* SaveAs;  // the file chosen when saving, or null (cancelled)
    bool Quits;
    bool Librarian = false;
};

void PrintTo(const QuitCase& c, std::ostream* out)
{
    *out << c.Name;
}

class QuitInTheWindowTest : public BulkDumpClosingTest, public testing::WithParamInterface<QuitCase>
{
};

TEST_P(QuitInTheWindowTest, AsksAboutTheBankAsClosingDoes)
{
    const QuitCase& c = GetParam();
    TestProduct().PatchLibrarian = c.Librarian;
    Start();
    bool closedByQuit = false;
    std::vector<wxString> asked;
    RunDialog([&](CBulkDumpDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), c.Librarian ? "Patch librarian" : "Bulk dump");
        OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")), c.Librarian ? "bank.syx" : "bank.blk");
        if (c.Changed)
            EntryMenu(6, CBulkDumpDialog::kIdClearEntry);
        m_messages.clear();
        m_answer = [&c](const Message&) { return c.Answer; };
        if (c.SaveAs)
            m_fileAnswers.push_back(wxString((m_home / c.SaveAs).string()));
        wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
        dialog.ProcessWindowEvent(quit);
        closedByQuit = !dialog.IsModal();
        asked = MessageTexts();
    }, c.Librarian ? CMainFrame::kIdPatchLibrarian : CMainFrame::kIdBulkDumps);
    EXPECT_EQ(asked, c.Changed ? std::vector<wxString>{kSaveChangesQuestion} : std::vector<wxString>{});
    EXPECT_EQ(closedByQuit, c.Quits);
    EXPECT_EQ(wxPendingDelete.Member(MainWindow()), c.Quits);
    if (c.SaveAs)
    {
        EXPECT_EQ(ReadFile(m_home / c.SaveAs).size(), 33 * BankBytes::kEntryLength);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitInTheWindowTest,
    testing::Values(QuitCase{"Unchanged", false, wxOK, nullptr, true},
                    QuitCase{"Cancel", true, wxCANCEL, nullptr, false},
                    QuitCase{"No", true, wxNO, nullptr, true},
                    QuitCase{"YesAndSaved", true, wxYES, "saved.blk", true},
                    // Only a saved bank may be let go.
                    QuitCase{"YesButNotSaved", true, wxYES, nullptr, false},
                    QuitCase{"LibrarianUnchanged", false, wxOK, nullptr, true, true},
                    QuitCase{"LibrarianCancel", true, wxCANCEL, nullptr, false, true},
                    QuitCase{"LibrarianNo", true, wxNO, nullptr, true, true}),
    [](const testing::TestParamInfo<QuitCase>& info) { return info.param.Name; });

// The main window's listen ends when the window takes the device, so its
// mark never claims a listen that nothing does.
TEST_F(BulkDumpClosingTest, ATransferInTheWindowEndsTheMainWindowsListenVisibly)
{
    Start();
    const auto listenChecked = [this] { return MainWindow()->GetMenuBar()->FindItem(CMainFrame::kIdListen)->IsChecked(); };
    const std::vector<std::string> names = BankBytes::Names("Bank");
    for (const char* transfer : {"Listen_For_Dump", "Upload_Dump"})
    {
        ASSERT_TRUE(MenuCommand(CMainFrame::kIdListen));
        ASSERT_TRUE(listenChecked());
        RunDialog([&](CBulkDumpDialog& dialog) {
            OpenBank(BankBytes::BankFile(names));
            Press(transfer);
            EXPECT_TRUE(dialog.IsBusy()) << transfer;
            EXPECT_FALSE(listenChecked()) << transfer;
            EXPECT_FALSE(MainWindow()->GetDevicePanel()->IsReceiveAnimationOn()) << transfer;
            EXPECT_EQ(StatusText(), "Stopped listening for template dumps") << transfer;
            FromDevice(BankBytes::Entries(names));
            ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); })) << transfer;
        });
        EXPECT_FALSE(listenChecked()) << transfer;
        EXPECT_FALSE(MIDIManager::IsListening()) << transfer;
        // As the mark says, a dump sent now is not taken for a template.
        FromDevice({EntryDump(0, "Later", false)});
        RunIdle(3);
        EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0) << transfer;
    }
}
} // namespace
