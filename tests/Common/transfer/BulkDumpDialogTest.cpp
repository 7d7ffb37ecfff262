#include "tests/support/AppFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/ListRows.h"
#include "Common/app/MainFrame.h"
#include "Common/app/QuitWaitDialog.h"
#include "Common/app/ResourceCheck.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateLocalData.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "Common/transfer/BulkEntryRenameDialog.h"
#include "Common/transfer/EntryFileDropTarget.h"
#include "Common/transfer/SendPause.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/support/BankBytes.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FileNode.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PasteText.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestProductApp.h"
#include "tests/support/UnreadableFiles.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
            if (m_whileMenu)
                m_whileMenu();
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
        TestProduct().SingleMessageBulkDump = false;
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

    // The centre of a list row, in the dialog's client coordinates, where a
    // drop lands on it; the dialog is shown for it.
    wxPoint RowPoint(int row)
    {
        m_dialog->Show();
        const wxDataViewItem item = List()->RowToItem(row);
        List()->EnsureVisible(item);
        // The list scrolls at its next idle pass.
        wxYield();
        for (int i = 0; i < 50 && List()->GetItemRect(item).IsEmpty(); ++i)
        {
            wxMilliSleep(20);
            wxYield();
        }
        const wxRect rect = List()->GetItemRect(item);
        EXPECT_FALSE(rect.IsEmpty()) << "row " << row << " is not shown";
        const wxPoint centre = rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
        return m_dialog->ScreenToClient(List()->ClientToScreen(centre));
    }

    // The centre of a control, in the dialog's client coordinates.
    wxPoint CentreOf(wxWindow* control)
    {
        const wxRect rect = control->GetScreenRect();
        return m_dialog->ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    }

    CEntryFileDropTarget& DropTarget()
    {
        auto* target = dynamic_cast<CEntryFileDropTarget*>(m_dialog->GetDropTarget());
        EXPECT_NE(target, nullptr);
        return *target;
    }

    // Files dropped at a point of the dialog, as the toolkit hands them over.
    bool DropAt(const wxPoint& point, const std::vector<std::filesystem::path>& files)
    {
        wxArrayString paths;
        for (const std::filesystem::path& file : files)
            paths.push_back(file.string());
        return DropTarget().OnDropFiles(point.x, point.y, paths);
    }

    Bytes EntryBytes(int index) { return m_dialog->GetBank()->GetEntry(index)->ToSysEx().Bytes(); }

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

    // Entries the device has been sent so far (whole or not).
    std::size_t EntriesSent() { return m_midi->Sent(m_tessel).size() / BankBytes::kEntryLength; }

    // Presses starter with a device that takes each entry only when the
    // test lets it, and lets it take them one by one while the dialog is
    // busy. atEntry is called while the device has entry k (1-based) in
    // hand, before it takes it; it returns false to leave that entry in
    // hand and stop.
    void SendToASlowDevice(CBulkDumpDialog& dialog, const char* starter,
                           const std::function<bool(int entry)>& atEntry = nullptr)
    {
        m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Manual);
        Press(starter);
        for (std::size_t entry = 1; entry <= 33; ++entry)
        {
            ASSERT_TRUE(RunUntil([&] { return EntriesSent() == entry || !dialog.IsBusy(); })) << entry;
            ASSERT_EQ(EntriesSent(), entry);
            // However long the device takes, the next entry waits for it.
            RunIdle(3);
            ASSERT_EQ(EntriesSent(), entry);
            if (atEntry && !atEntry(static_cast<int>(entry)))
                return;
            m_midi->CompletePending(m_tessel);
        }
        ASSERT_TRUE(RunUntil([&] { return !dialog.IsBusy(); }));
    }

    // Opens a bank and sends it to a slow device, pressing Cancel while the
    // device has entry `entry` in hand; the bank file.
    Bytes SendCancellingWhileTheDeviceTakes(CBulkDumpDialog& dialog, int entry)
    {
        const Bytes file = BankBytes::BankFile(BankBytes::Names("Sent"));
        OpenBank(file);
        SendToASlowDevice(dialog, "Upload_Dump", [&](int taking) {
            if (taking < entry)
                return true;
            Press("wxID_CANCEL");
            return false;
        });
        return file;
    }

    // A key pressed in the window, as the toolkit hands it over first to
    // the window's char hook (from the control with the keys up); true when
    // the window took it, false when it goes on to that control.
    bool Key(int code)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        wxWindow* focus = wxWindow::FindFocus();
        wxWindow* from = focus && wxGetTopLevelParent(focus) == m_dialog ? focus : m_dialog;
        event.SetEventObject(from);
        return from->ProcessWindowEvent(event);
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

    // Where each control of the window is and how big the window is, as
    // "x,y wxh": a press lands on what was under the pointer a moment ago.
    std::map<std::string, std::string> Places()
    {
        std::map<std::string, std::string> at;
        const auto place = [](const wxRect& r) { return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height); };
        for (const char* name : {"Dump_Contents", "wxID_STATIC", "Move_Item_Up", "Move_Item_Down", "Listen_For_Dump",
                                 "Upload_Dump", "Upload_Factory_Settings", "Open_Dump", "Save_Dump", "Save_All",
                                 "wxID_OK", "ID_PROGLINE", "ID_PORGMESSAGE", "ID_PROGRESS", "wxID_CANCEL"})
            at[name] = place(Control(name)->GetRect()).utf8_string();
        at["the window"] = place(m_dialog->GetRect()).utf8_string();
        return at;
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
    // Runs while each entry menu is open, before an item is chosen.
    std::function<void()> m_whileMenu;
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

// The second press of a double press counts only on the button that took
// the first: a double click on Cancel during a receive is not a click on
// OK, which takes Cancel's place once the receive has ended.
TEST_F(BulkDumpDialogTest, ADoublePressCountsOnlyOnTheButtonItBeganOn)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    dialog.Show();
    const int doubleTime = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) > 0
                               ? wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)
                               : 500;
    // Whether a press at a point of the screen reaches the button under it
    // (the toolkit's own handling makes it a click once released).
    const auto reaches = [](const char* what, wxWindow* button, const wxPoint& screen, long time) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(button);
        event.SetPosition(button->ScreenToClient(screen));
        event.SetTimestamp(time);
        SCOPED_TRACE(what);
        return !button->ProcessWindowEvent(event);
    };
    Press("Listen_For_Dump");
    wxWindow* cancel = Control("wxID_CANCEL");
    wxWindow* ok = Control("wxID_OK");
    const wxPoint spot = cancel->GetScreenRect().GetPosition() + wxSize(8, 8);
    EXPECT_TRUE(reaches("the first press", cancel, spot, 10000));
    Press("wxID_CANCEL");
    RunIdle(2);
    ASSERT_FALSE(dialog.IsBusy());

    const long second = 10000 + doubleTime / 4;
    EXPECT_FALSE(reaches("the second press", ok, spot + wxSize(1, 1), second));
    EXPECT_FALSE(reaches("a third press", ok, spot, second + doubleTime / 4));
    EXPECT_TRUE(dialog.IsShown());
    // Later, or elsewhere, a press is one of its own.
    EXPECT_TRUE(reaches("a later press", ok, spot, second + 2 * doubleTime));
    const wxPoint open = Control("Open_Dump")->GetScreenRect().GetPosition() + wxSize(8, 8);
    EXPECT_TRUE(reaches("a press on another button", Control("Open_Dump"), open, second + 2 * doubleTime + 50));
    // A double press on one button is two presses of it.
    EXPECT_TRUE(reaches("a double press's second press", Control("Open_Dump"), open, second + 2 * doubleTime + 100));
    dialog.Hide();
}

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

TEST_F(BulkDumpDialogTest, ADamagedBankFileChangesNothing)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Kept")));
    const Bytes before = BankBytesOf(*dialog.GetBank());

    Bytes damaged = BankBytes::BankFile(BankBytes::Names("Damaged"));
    damaged[19 * 4112 + 5] = 0x04; // the 20th entry is of another model
    OpenBank(damaged, "damaged.blk");
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Unable to load dump from file: " +
                                                    (m_home / "damaged.blk").string() +
                                                    "\n\nEntry 20 in it is not a valid template."});
    EXPECT_EQ(ListRows(), RowsOf(BankBytes::Names("Kept")));
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
    EXPECT_TRUE(dialog.GetBank()->IsComplete());
    EXPECT_TRUE(Enabled("Upload_Dump"));
}

// A bank file that cannot be read is named with the system's cause, for a
// bank of separate messages or of one; nothing is listed.
struct UnreadableBankCase
{
    const char* Name;
    bool SingleMessage;
    // Made where the chosen file is; false where this machine cannot.
    bool (*Make)(const std::filesystem::path& path);
    const char* Said;
};

void PrintTo(const UnreadableBankCase& c, std::ostream* out)
{
    *out << c.Name;
}

class OpenUnreadableBankTest : public BulkDumpDialogTest, public testing::WithParamInterface<UnreadableBankCase>
{
};

TEST_P(OpenUnreadableBankTest, SaysWhyAndListsNothing)
{
    const UnreadableBankCase& c = GetParam();
    TestProduct().SingleMessageBulkDump = c.SingleMessage;
    Start();
    const std::filesystem::path file = m_home / "bank.blk";
    if (!c.Make(file))
        GTEST_SKIP() << c.Name << " " << UnreadableFiles::kWhySkipped;
    CBulkDumpDialog& dialog = Open();
    m_fileAnswers = {wxString(file.string())};
    Press("Open_Dump");
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"Unable to load dump from file: " + file.string() + "\n\n" + c.Said});
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_FALSE(dialog.GetBank()->IsComplete());
    EXPECT_FALSE(Enabled("Save_Dump"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenUnreadableBankTest,
    testing::Values(
        UnreadableBankCase{"Missing", false, UnreadableFiles::Missing, "The file may have been moved or deleted."},
        UnreadableBankCase{"Folder", false, UnreadableFiles::Folder, "The system reported: Is a directory."},
        UnreadableBankCase{"Pipe", false, UnreadableFiles::Pipe, "The system reported: Is a named pipe."},
        UnreadableBankCase{"Device", false, UnreadableFiles::Device, "The system reported: Is a device."},
        UnreadableBankCase{"NotToBeRead", false, UnreadableFiles::NotToBeRead,
                           "The system reported: Permission denied."},
        UnreadableBankCase{"OneMessageMissing", true, UnreadableFiles::Missing, "The file may have been moved or deleted."},
        UnreadableBankCase{"OneMessageFolder", true, UnreadableFiles::Folder, "The system reported: Is a directory."},
        UnreadableBankCase{"OneMessagePipe", true, UnreadableFiles::Pipe, "The system reported: Is a named pipe."}),
    [](const testing::TestParamInfo<UnreadableBankCase>& info) { return info.param.Name; });

// After a transfer, whole, cancelled or failed, the keys go back to the
// button that started it, so Escape, Return and Tab work again; when that
// button is off, to the list.
// The same key pressed again on a button that starts a transfer would start
// it over: once a transfer ends the keys go to the list, or with none
// listed to Open..., which starts nothing.
TEST_F(BulkDumpDialogTest, AfterATransferTheKeysGoToTheListNotToAButtonThatStartsOne)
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
    Press("wxID_CANCEL");
    RunIdle(2);
    keysAt("Open_Dump", "a cancelled receive with nothing listed");
    Press("Upload_Factory_Settings");
    keysAt("Open_Dump", "the factory bank with nothing listed");

    Press("Listen_For_Dump");
    EXPECT_EQ(wxWindow::FindFocus(), Control("wxID_CANCEL"));
    FromDevice(BankBytes::Entries(names));
    keysAt("Dump_Contents", "a whole receive");

    Press("Listen_For_Dump");
    Press("wxID_CANCEL");
    RunIdle(2);
    keysAt("Dump_Contents", "a cancelled receive");

    Press("Listen_For_Dump");
    FromDevice({SysExBytes::Message(100)});
    keysAt("Dump_Contents", "a receive of something else");

    Press("Upload_Dump");
    keysAt("Dump_Contents", "a whole send");

    m_pauses.clear();
    m_onPause = [this](int seen) {
        if (seen == 1)
            Press("wxID_CANCEL");
    };
    Press("Upload_Dump");
    keysAt("Dump_Contents", "a cancelled send");
    m_onPause = nullptr;

    m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Refuse);
    Press("Upload_Dump");
    keysAt("Dump_Contents", "a refused write");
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
    keysAt("Dump_Contents", "the factory bank");

    m_midi->SetOutputFails(m_tessel, true);
    ASSERT_FALSE(MIDIManager::SelectOutput(MIDIManager::GetOutputIndex()));
    Press("Upload_Dump");
    EXPECT_FALSE(Enabled("Upload_Dump"));
    keysAt("Dump_Contents", "a refused send");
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
    std::filesystem::create_directories(folder);
    // A link to itself: it leads to no file, whoever runs the test.
    std::filesystem::create_symlink("03 - Unknown - Entry 3.syx", folder / "03 - Unknown - Entry 3.syx");
    m_fileAnswers.push_back(wxString(folder.string()));
    Press("Save_All");

    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_TRUE(m_fileDialogs[1].PickFolder);
    EXPECT_EQ(m_fileDialogs[1].Message, "Select a location to extract the contents of the bulk dump to:");
    const wxString blocked = (folder / "03 - Unknown - Entry 3.syx").string();
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Unable to save \"" + blocked +
                                                    "\" - The system reported: Too many levels of symbolic links."});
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

// The list's current row, where the arrow keys go on from, follows the
// entry that moved, so the next key and the next move are about it.
TEST_F(BulkDumpDialogTest, AMovedEntryKeepsTheCurrentRow)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    dialog.Show();
    List()->SetFocus();
    const struct
    {
        const char* Button;
        int To;
    } moves[] = {{"Move_Item_Down", 6}, {"Move_Item_Down", 7}, {"Move_Item_Up", 6}, {"Move_Item_Up", 5},
                 {"Move_Item_Up", 4}};
    SelectRow(5);
    SetCurrentRow(*List(), 5);
    ASSERT_EQ(GetCurrentRow(*List()), 5);
    for (const auto& move : moves)
    {
        SCOPED_TRACE(testing::Message() << move.Button << " to " << move.To);
        Press(move.Button);
        EXPECT_EQ(ListRows()[static_cast<std::size_t>(move.To)].second, "Unknown - Entry 6");
        EXPECT_EQ(List()->GetSelectedRow(), move.To);
        EXPECT_EQ(GetCurrentRow(*List()), move.To);
    }
    dialog.Hide();
}

// Each button has a mnemonic of its own (a stock button the toolkit's):
// Alt and a letter shared by two only moves the keys between them.
TEST_F(BulkDumpDialogTest, EveryButtonHasAMnemonicOfItsOwn)
{
    Start();
    Open();
    std::map<wxChar, wxString> taken;
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren())
        {
            walk(child);
            auto* button = dynamic_cast<wxButton*>(child);
            if (!button)
                continue;
            wxString label = button->GetLabel();
            if (!label.Contains("&") && wxIsStockID(button->GetId()) && wxIsStockLabel(button->GetId(), label))
                label = wxGetStockLabel(button->GetId(), wxSTOCK_WITH_MNEMONIC);
            const size_t amp = label.find('&');
            ASSERT_NE(amp, wxString::npos) << button->GetLabel() << " has no mnemonic";
            ASSERT_LT(amp + 1, label.size());
            const wxChar key = wxToupper(label[amp + 1]);
            EXPECT_TRUE(taken.emplace(key, label).second)
                << label << " has the mnemonic of " << taken[key];
        }
    };
    walk(m_dialog);
    EXPECT_EQ(taken.size(), 10u);
    for (const auto& [name, label] : {std::pair<const char*, const char*>{"Open_Dump", "Open..."},
                                      {"wxID_OK", "OK"}})
        EXPECT_EQ(Control<wxButton>(name)->GetLabelText(), label) << name;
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

// Files dropped past the last row are not put in the bank: one message,
// once the drop is over, names each file that was not put in and why.
struct DropPastTheEnd
{
    const char* Name;
    int Row; // dropped on, from 0
    // The files in order; "junk" holds no template, the others a template
    // named after the file.
    std::vector<std::string> Files;
    // The names of rows 30 to 33 afterwards.
    std::vector<std::string> Rows;
    // The message; %NAME% stands for the path of the file NAME.syx.
    std::string Message;
};

void PrintTo(const DropPastTheEnd& c, std::ostream* out)
{
    *out << c.Name;
}

class DropPastTheEndTest : public BulkDumpDialogTest, public testing::WithParamInterface<DropPastTheEnd>
{
};

TEST_P(DropPastTheEndTest, NamesEveryFileNotPutInTheBank)
{
    const DropPastTheEnd& c = GetParam();
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    std::vector<std::filesystem::path> files;
    wxString expected = c.Message;
    for (const std::string& name : c.Files)
    {
        files.push_back(WriteFile(name + ".syx", name == "junk" ? SysExBytes::Message(200) : EntryDump(0, name, false)));
        expected.Replace("%" + name + "%", files.back().string());
    }
    EXPECT_TRUE(DropAt(RowPoint(c.Row), files));
    EXPECT_TRUE(m_messages.empty());
    RunIdle();
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{expected});
    std::vector<std::string> rows;
    for (int row = 29; row < 33; ++row)
        rows.push_back(ListRows()[static_cast<std::size_t>(row)].second.utf8_string());
    EXPECT_EQ(rows, c.Rows);
    EXPECT_EQ(dialog.GetBank()->IsModified(), rows.back() != "Unknown - Entry 33");
    dialog.Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropPastTheEndTest,
    testing::Values(
        DropPastTheEnd{"ThreeOnRow32",
                       31,
                       {"A", "B", "C"},
                       {"Unknown - Entry 30", "Unknown - Entry 31", "Unknown - A", "Unknown - B"},
                       "The file \"%C%\" was not put in the bank: the bank ends at entry 33."},
        DropPastTheEnd{"FourOnTheLastRow",
                       32,
                       {"A", "B", "C", "D"},
                       {"Unknown - Entry 30", "Unknown - Entry 31", "Unknown - Entry 32", "Unknown - A"},
                       "3 of the 4 dropped files were not put in the bank:\n\n"
                       "The file \"%B%\" was not put in the bank: the bank ends at entry 33.\n\n"
                       "The file \"%C%\" was not put in the bank: the bank ends at entry 33.\n\n"
                       "The file \"%D%\" was not put in the bank: the bank ends at entry 33."},
        DropPastTheEnd{"TooManyAndOneNoTemplate",
                       30,
                       {"A", "junk", "B", "C"},
                       {"Unknown - Entry 30", "Unknown - A", "Unknown - Entry 32", "Unknown - B"},
                       "2 of the 4 dropped files were not put in the bank:\n\n"
                       "The file \"%junk%\" is not a valid template file.\n\n"
                       "The file \"%C%\" was not put in the bank: the bank ends at entry 33."},
        DropPastTheEnd{"NoneTaken",
                       32,
                       {"junk", "A"},
                       {"Unknown - Entry 30", "Unknown - Entry 31", "Unknown - Entry 32", "Unknown - Entry 33"},
                       "None of the 2 dropped files was put in the bank:\n\n"
                       "The file \"%junk%\" is not a valid template file.\n\n"
                       "The file \"%A%\" was not put in the bank: the bank ends at entry 33."}),
    [](const testing::TestParamInfo<DropPastTheEnd>& info) { return std::string(info.param.Name); });

// A drop with things that cannot go in the bank is taken: its template
// files replace the entries from the row dropped on, in order, the others
// take no row, and one message names each of them and why.
struct MixedDrop
{
    const char* Name;
    int Row; // dropped on, from 0
    // What is dropped, in order: a name ending in "/" is a folder (dropped
    // without the "/"), "*.blk" a bank file, "*.txt" a template's bytes in a
    // file of another kind, any other a template named after the file.
    std::vector<std::string> Dropped;
    // The rows replaced and the template names they show then.
    std::vector<std::pair<int, std::string>> Replaced;
    // The message; %NAME% stands for the path of what was dropped as NAME.
    std::string Message;
};

void PrintTo(const MixedDrop& c, std::ostream* out)
{
    *out << c.Name;
}

class MixedDropTest : public BulkDumpDialogTest, public testing::WithParamInterface<MixedDrop>
{
};

TEST_P(MixedDropTest, PutsInTheTemplatesAndNamesTheRest)
{
    const MixedDrop& c = GetParam();
    Start();
    CBulkDumpDialog& dialog = Open();
    const std::vector<std::string> entries = BankBytes::Names("Entry");
    const Bytes bank = BankBytes::BankFile(entries);
    OpenBank(bank);
    std::vector<std::filesystem::path> dropped;
    wxString expected = c.Message;
    for (const std::string& name : c.Dropped)
    {
        const std::filesystem::path path = m_home / "dropped" / name;
        std::filesystem::create_directories(path.parent_path());
        const std::string extension = path.extension().string();
        if (name.back() == '/')
            std::filesystem::create_directories(path);
        else if (extension == ".blk" || extension == ".BLK")
            WriteFile("dropped/" + name, bank);
        else
            WriteFile("dropped/" + name, EntryDump(0, path.stem().string(), false));
        dropped.push_back(name.back() == '/' ? path.parent_path() : path);
        expected.Replace("%" + name + "%", dropped.back().string());
    }
    const wxPoint point = RowPoint(c.Row);
    EXPECT_EQ(DropTarget().OnDragOver(point.x, point.y, wxDragCopy), wxDragCopy);
    EXPECT_TRUE(DropAt(point, dropped));
    std::vector<std::string> names = entries;
    for (const auto& [row, name] : c.Replaced)
        names[static_cast<std::size_t>(row)] = name;
    EXPECT_EQ(ListRows(), RowsOf(names));
    for (const auto& [row, name] : c.Replaced)
        EXPECT_EQ(EntryBytes(row), EntryDump(row, name)) << row;
    EXPECT_EQ(dialog.GetBank()->IsModified(), !c.Replaced.empty());
    EXPECT_TRUE(m_messages.empty());
    RunIdle();
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{expected});
    dialog.Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Drops, MixedDropTest,
    testing::Values(
        MixedDrop{"TwoTemplatesABankFileAndAFolder",
                  4,
                  {"A.syx", "old.blk", "B.syx", "folder/"},
                  {{4, "A"}, {5, "B"}},
                  "2 of the 4 dropped files were not put in the bank:\n\n"
                  "The file \"%old.blk%\" was not put in the bank: it is a bank file, not a template. Bank files open "
                  "with \"Open...\".\n\n"
                  "The folder \"%folder/%\" was not put in the bank: only template files (.syx) go in the bank."},
        MixedDrop{"AFileOfAnotherKindFirst",
                  0,
                  {"notes.txt", "A.SYX"},
                  {{0, "A"}},
                  "The file \"%notes.txt%\" was not put in the bank: it is not a template file (.syx)."},
        MixedDrop{"OnlyABankFile",
                  2,
                  {"OLD.BLK"},
                  {},
                  "The file \"%OLD.BLK%\" was not put in the bank: it is a bank file, not a template. Bank files open "
                  "with \"Open...\"."},
        // A folder whose name ends in ".syx" is no template either, and
        // takes no row: the last template is the one past the end.
        MixedDrop{"OnlyTemplatesTakeRowsToTheEnd",
                  31,
                  {"A.syx", "folder.syx/", "B.syx", "C.syx"},
                  {{31, "A"}, {32, "B"}},
                  "2 of the 4 dropped files were not put in the bank:\n\n"
                  "The folder \"%folder.syx/%\" was not put in the bank: only template files (.syx) go in the bank.\n\n"
                  "The file \"%C.syx%\" was not put in the bank: the bank ends at entry 33."}),
    [](const testing::TestParamInfo<MixedDrop>& info) { return std::string(info.param.Name); });

TEST_F(BulkDumpDialogTest, DropsAreRefusedForOtherFilesAndWhileATransferRuns)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    const Bytes before = BankBytesOf(*dialog.GetBank());
    const wxString good = WriteFile("good.syx", EntryDump(0, "Dropped", false)).string();
    const wxString capitals = WriteFile("loud.SYX", EntryDump(0, "Loud", false)).string();
    const wxString text = WriteFile("notes.syx.txt", EntryDump(0, "Text", false)).string();
    std::filesystem::create_directories(m_home / "folder.syx");

    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString(1, &text)));
    const wxString folder = (m_home / "folder.syx").string();
    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString(1, &folder)));
    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString()));
    Press("Listen_For_Dump");
    EXPECT_FALSE(dialog.DropFiles(wxPoint(0, 0), wxArrayString(1, &good)));
    EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
    Press("wxID_CANCEL");
    RunIdle(2);

    // The extension in any case, as the file dialogs show the files.
    wxArrayString both;
    both.push_back(good);
    both.push_back(capitals);
    EXPECT_TRUE(dialog.DropFiles(RowPoint(0), both));
    EXPECT_EQ(ListRows()[0].second, "Unknown - Dropped");
    EXPECT_EQ(ListRows()[1].second, "Unknown - Loud");
}

// Only a drop on a row replaces entries: one beside the rows (on a button,
// the list's header, the hint above it, outside) is refused, and the drag
// shows beforehand that nothing drops there.
TEST_F(BulkDumpDialogTest, DropsBesideTheRowsAreRefused)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    const wxPoint firstRow = RowPoint(0);
    const wxRect firstRect = List()->GetItemRect(List()->RowToItem(0));
    ASSERT_GT(firstRect.y, 2) << "the list shows no header";
    const Bytes before = BankBytesOf(*dialog.GetBank());
    const std::filesystem::path file = WriteFile("dropped.syx", EntryDump(0, "Dropped", false));
    const struct
    {
        const char* Where;
        wxPoint Point;
    } beside[] = {
        {"Send Bank", CentreOf(Control("Upload_Dump"))},
        {"Send Factory Bank", CentreOf(Control("Upload_Factory_Settings"))},
        {"the list's header",
         m_dialog->ScreenToClient(List()->ClientToScreen(wxPoint(firstRect.x + 20, firstRect.y / 2)))},
        {"the hint", CentreOf(Control("wxID_STATIC"))},
        {"OK", CentreOf(Control("wxID_OK"))},
        {"outside", wxPoint(-5, -5)},
    };
    for (const auto& spot : beside)
    {
        SCOPED_TRACE(spot.Where);
        EXPECT_EQ(dialog.GetRowAtPoint(spot.Point), -1);
        EXPECT_EQ(DropTarget().OnDragOver(spot.Point.x, spot.Point.y, wxDragCopy), wxDragNone);
        EXPECT_FALSE(DropAt(spot.Point, {file}));
        RunIdle();
        EXPECT_EQ(BankBytesOf(*dialog.GetBank()), before);
        EXPECT_FALSE(dialog.GetBank()->IsModified());
    }
    EXPECT_TRUE(m_messages.empty());

    EXPECT_EQ(DropTarget().OnDragOver(firstRow.x, firstRow.y, wxDragCopy), wxDragCopy);
    EXPECT_TRUE(DropAt(firstRow, {file}));
    EXPECT_EQ(EntryBytes(0), EntryDump(0, "Dropped"));
    dialog.Hide();
}

// What a dropped file gives to say is said once the drop is over: the
// program the files came from is not kept waiting for the message.
TEST_F(BulkDumpDialogTest, MessagesAboutDroppedFilesComeAfterTheDrop)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    const std::filesystem::path notTemplate = WriteFile("other.syx", SysExBytes::Message(200));
    const std::filesystem::path good = WriteFile("good.syx", EntryDump(0, "Dropped", false));
    const std::filesystem::path empty = WriteFile("empty.syx", {});
    EXPECT_TRUE(DropAt(RowPoint(4), {notTemplate, good, empty}));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(EntryBytes(5), EntryDump(5, "Dropped"));
    RunIdle();
    EXPECT_EQ(MessageTexts(),
              (std::vector<wxString>{
                  "2 of the 3 dropped files were not put in the bank:\n\n"
                  "The file \"" + notTemplate.string() + "\" is not a valid template file.\n\n"
                  "Unable to load \"" + empty.string() + "\" - The file holds no complete template dump."}));
    EXPECT_EQ(EntryBytes(4), EntryDump(4, "Entry 5"));
    EXPECT_EQ(EntryBytes(6), EntryDump(6, "Entry 7"));
    dialog.Hide();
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

TEST_P(SavingOverFilesTest, RefuseWhatIsNotAFileWithoutWritingIntoIt)
{
    const SavePathCase& c = GetParam();
    Start();
    SetUpFor(c.Path);
    const std::string extension = wxString(c.Extension).ToStdString();
    const struct
    {
        const char* Name;
        const char* What;
        eFileNode Node;
    } targets[] = {
        {"pipe", "a named pipe", eFileNode::Pipe},
        {"folder", "a folder", eFileNode::Folder},
        {"device", "a device", eFileNode::NullDevice},
        {"socket", "a socket", eFileNode::Socket},
    };
    AnswerReplacing(wxYES);
    std::vector<std::filesystem::path> made;
    for (const auto& target : targets)
    {
        const std::filesystem::path path = m_home / (target.Name + extension);
        std::string why;
        if (!MakeFileNode(path, target.Node, why))
        {
            std::cout << "left out: " << why << "\n";
            continue;
        }
        made.push_back(path);
        ASSERT_TRUE(m_homeFolder.Holds(path)) << "nothing outside the test's folder is written";
        // Were the save to write into the pipe, it finds a reader and the
        // test goes on.
        const int reader = target.Node == eFileNode::Pipe ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        m_fileDialogs.clear();
        m_fileAnswers = {wxString((m_home / target.Name).string())};
        Save(c.Path);
        char byte = 0;
        EXPECT_LE(reader >= 0 ? read(reader, &byte, 1) : 0, 0) << "written into the pipe";
        if (reader >= 0)
            close(reader);
        // Said, and the dialog again (cancelled).
        EXPECT_EQ(MessageTexts(), Asked(c.Path, {"\"" + wxString(target.Name) + extension + "\" in \"" + m_home.string() +
                                                 "\" is " + target.What +
                                                 ", not a file.\n\nPlease choose a different filename."}))
            << target.Name;
        ASSERT_EQ(m_fileDialogs.size(), 2u) << target.Name;
        EXPECT_EQ(m_fileDialogs[1].File, target.Name + extension);
        // Still there, as it was.
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), FileTypeOf(target.Node)) << target.Name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_home / ("folder" + extension)));
    EXPECT_GE(made.size(), 3u) << "a pipe, a folder and a socket can be made anywhere";
}

TEST_P(SavingOverFilesTest, AddTheExtensionUnlessTheNameEndsWithItAndRefuseANameWithoutOne)
{
    const SavePathCase& c = GetParam();
    Start();
    SetUpFor(c.Path);
    const std::string extension = wxString(c.Extension).ToStdString();
    AnswerReplacing(wxYES);
    const struct
    {
        const char* Typed;
        std::string Written;
    } names[] = {
        {"notes.syxold", "notes.syxold" + extension},
        {"notes.blkold", "notes.blkold" + extension},
        {"dotted.", "dotted" + extension},
        {"LOUD.SYX", extension == ".syx" ? "LOUD.SYX" : "LOUD.SYX.blk"},
    };
    for (const auto& name : names)
    {
        m_fileAnswers = {wxString((m_home / name.Typed).string())};
        Save(c.Path);
        EXPECT_EQ(ReadFile(m_home / name.Written).size(), c.Written) << name.Typed;
        if (name.Written != name.Typed)
        {
            EXPECT_FALSE(std::filesystem::exists(m_home / name.Typed)) << name.Typed;
        }
    }

    // Nothing before the extension: said, and the dialog again in the same
    // folder (cancelled); nothing written.
    for (const std::string& typed : {std::string("   "), extension, " " + extension})
    {
        m_fileDialogs.clear();
        m_fileAnswers = {wxString((m_home / typed).string())};
        Save(c.Path);
        EXPECT_EQ(MessageTexts(), Asked(c.Path, {"The file needs a name before \"" + extension +
                                                 "\".\nPlease choose a different filename."}))
            << '"' << typed << '"';
        ASSERT_EQ(m_fileDialogs.size(), 2u);
        EXPECT_EQ(m_fileDialogs[1].Folder, m_home.string());
        EXPECT_EQ(m_fileDialogs[1].File, "");
        EXPECT_FALSE(std::filesystem::exists(m_home / extension));
        EXPECT_FALSE(std::filesystem::exists(m_home / (" " + extension)));
    }
}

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

TEST_F(SavingOverFilesTest, SaveAllRefusesAFolderWhereAFileWouldGo)
{
    Start();
    Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    const std::filesystem::path folder = m_home / "entries";
    std::filesystem::create_directories(folder / "03 - Unknown - Entry 3.syx");
    ASSERT_EQ(mkfifo((folder / "09 - Unknown - Entry 9.syx").c_str(), 0600), 0);
    AnswerReplacing(wxYES);
    m_fileDialogs.clear();
    m_fileAnswers = {wxString(folder.string())};
    Press("Save_All");
    // The first of them is named; the folder chooser again (cancelled).
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"\"03 - Unknown - Entry 3.syx\" in \"" + folder.string() +
                                                    "\" is a folder, not a file.\n\nPlease choose a different folder."});
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_TRUE(m_fileDialogs[1].PickFolder);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

TEST_F(BulkDumpDialogTest, SaveAllThatCannotWriteItsFilesSaysSoOnce)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    const std::filesystem::path folder = m_home / "entries";
    std::filesystem::create_directories(folder);
    m_fileAnswers = {wxString(folder.string())};
    {
        // Every file is larger than a file may grow, as on a full disk.
        const FileSizeLimit limit(1000);
        Press("Save_All");
    }
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"Unable to save any of the 33 files in \"" + folder.string() +
                                    "\":\n\n\"01 - Unknown - Entry 1.syx\", \"02 - Unknown - Entry 2.syx\", \"03 - "
                                    "Unknown - Entry 3.syx\" and 30 more - The system reported: File too large."});
    // Nothing is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    (void)dialog;
}

TEST_F(BulkDumpDialogTest, FileDialogsOpenInTheFolderOfTheFileLastOpenedOrSaved)
{
    Start();
    Open();
    const auto banks = m_home / "banks";
    m_fileAnswers = {wxString(WriteFile("banks/bank.blk", BankBytes::BankFile(BankBytes::Names("Entry"))).string())};
    Press("Open_Dump");
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Folder, "");

    // Each dialog of the window, cancelled: where the bank came from.
    Press("Save_Dump");
    EntryMenu(3, CBulkDumpDialog::kIdSaveEntryAs);
    EntryMenu(3, CBulkDumpDialog::kIdReplaceEntry);
    Press("Save_All");
    Press("Open_Dump");
    ASSERT_EQ(m_fileDialogs.size(), 6u);
    for (std::size_t i = 1; i < m_fileDialogs.size(); ++i)
        EXPECT_EQ(m_fileDialogs[i].Folder, banks.string()) << m_fileDialogs[i].Message;
    EXPECT_EQ(m_fileDialogs[2].File, "Unknown - Entry 4.syx");
    EXPECT_TRUE(m_fileDialogs[4].PickFolder);

    // The folder that Save All wrote into is the next.
    const auto entries = m_home / "entries";
    std::filesystem::create_directories(entries);
    m_fileAnswers = {wxString(entries.string())};
    Press("Save_All");
    Press("Save_Dump");
    EXPECT_EQ(m_fileDialogs.back().Folder, entries.string());
}

TEST_F(BulkDumpDialogTest, FailedWritesNameTheSystemsCause)
{
    Start();
    CBulkDumpDialog& dialog = Open();
    OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
    // A file grows no larger than the limit, whoever runs the test.
    const wxString full = (m_home / "full").string();
    {
        const FileSizeLimit limit(1000);
        m_fileAnswers = {full};
        Press("Save_Dump");
        m_fileAnswers = {full};
        EntryMenu(3, CBulkDumpDialog::kIdSaveEntryAs);
    }
    const wxString cause = "The system reported: File too large.";
    EXPECT_EQ(MessageTexts(), (std::vector<wxString>{"Unable to save file: " + full + ".blk\n" + cause,
                                                     "Unable to save \"" + full + ".syx\" - " + cause}));
    EXPECT_FALSE(dialog.GetBank()->IsModified());
    // Nothing is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(m_home))
        EXPECT_EQ(entry.path().filename().string().find("full"), std::string::npos) << entry.path();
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
    // Opens the dialog from the Device menu (its bulk dumps item, or the
    // one given) and runs action in it.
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

// Escape is Cancel while a transfer runs, and the close box otherwise: it
// never presses OK, which the toolkit would press for a Cancel that is
// off. Pressed again right after it cancelled, it closes nothing.
TEST_F(BulkDumpClosingTest, EscapeCancelsATransferAndOtherwiseIsTheCloseBox)
{
    Start();
    int closeRequests = 0;
    int okPresses = 0;
    RunDialog([&](CBulkDumpDialog& dialog) {
        dialog.Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
            ++closeRequests;
            event.Skip();
        });
        Control("wxID_OK")->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
            ++okPresses;
            event.Skip();
        });
        OpenBank(BankBytes::BankFile(BankBytes::Names("Entry")));
        SelectRow(1);
        Press("Move_Item_Up");
        m_midi->SetCompletion(m_tessel, MIDI::VirtualService::Completion::Manual);
        Press("Upload_Dump");
        ASSERT_TRUE(dialog.IsBusy());

        EXPECT_TRUE(Key(WXK_ESCAPE));
        EXPECT_FALSE(dialog.IsBusy());
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_TRUE(m_messages.empty());
        EXPECT_EQ(closeRequests, 0);

        // The close box asks about the changed bank; Cancel keeps the window.
        m_answer = [](const Message&) { return wxCANCEL; };
        EXPECT_TRUE(Key(WXK_ESCAPE));
        EXPECT_TRUE(dialog.IsModal());
        m_answer = [](const Message&) { return wxNO; };
        EXPECT_TRUE(Key(WXK_ESCAPE));
        EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_EQ(closeRequests, 2);
    EXPECT_EQ(okPresses, 0);
    EXPECT_EQ(MessageTexts(), std::vector<wxString>(2, "Do you want to save your changes to the dump?"));
    m_midi->CompletePending(m_tessel);
    RunIdle(3);
    // The entry in hand at the cancel went out, and nothing more was said.
    EXPECT_EQ(m_midi->Sent(m_tessel).size(), 4112u);
    EXPECT_EQ(m_messages.size(), 2u);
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
// ---- Drops while the window asks ---------------------------------------------

// Everything the window can ask or show while its bank stays the one the
// question is about: a question, a file chooser, a message, the entry
// menu, the rename dialog; and a transfer.
enum class eAsking
{
    SaveChangesOnOK,
    SaveChangesOnCloseBox,
    SaveChangesOnQuit,
    SaveChangesOnOpen,
    SaveChangesOnReceive,
    SaveBankChooser,
    SaveBankReplaceQuestion,
    SaveBankFailedMessage,
    OpenChooser,
    UnreadableBankMessage,
    SaveAllFolderChooser,
    SaveAllReplaceQuestion,
    EntryMenu,
    EntrySaveAsChooser,
    EntrySaveAsReplaceQuestion,
    ReplaceWithChooser,
    ReplaceWithUnreadableMessage,
    RenameDialog,
    Receiving,
};

// What is open when the template is dropped.
enum class eDropWhile
{
    Message, // a question or a message box
    Chooser, // a file or folder chooser
    Menu,    // the entry menu
    Dialog,  // the rename dialog
    Transfer,
};

struct AskingCase
{
    const char* Name;
    eAsking Asking;
    eDropWhile While;
};

void PrintTo(const AskingCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DropWhileAskingTest : public BulkDumpClosingTest, public testing::WithParamInterface<AskingCase>
{
};

// A template dropped on row 3 while the window asks is refused, with a
// message shown at once (while the question stays open), and what the
// question was about is what the person saw: the file written holds the
// entry as it was, and a window closed with No loses nothing dropped.
TEST_P(DropWhileAskingTest, IsRefusedAndSaysWhy)
{
    const eAsking asking = GetParam().Asking;
    const eDropWhile dropWhile = GetParam().While;
    const bool patches = asking == eAsking::RenameDialog;
    TestProduct().PatchLibrarian = patches;
    Start();
    const std::vector<std::string> names = BankBytes::Names("Entry");
    const std::filesystem::path dropped = WriteFile("dropped.syx", EntryDump(0, "Dropped", false));
    const wxString what = patches ? "patch" : "template";
    const wxString refusal =
        asking == eAsking::Receiving
            ? "The bank is still being received from the device, so the dropped " + what +
                  " was not put in the bank.\n\nPress Cancel to stop receiving, or wait until every entry has arrived."
            : "The dropped " + what +
                  " was not put in the bank, as this window is waiting for an answer.\n\nAnswer the question or "
                  "close the dialog that is open, then drop it again.";
    const Bytes entryBefore = EntryDump(2, "Entry 3");

    bool tried = false;
    bool taken = true;
    bool saidAtOnce = false;
    Bytes entryAfterDrop;
    wxPoint row;
    const auto dropNow = [&] {
        if (tried)
            return;
        tried = true;
        taken = DropAt(row, {dropped});
        entryAfterDrop = EntryBytes(2);
        // The window's events go on while it asks.
        RunIdle();
        saidAtOnce = !m_messages.empty() && m_messages.back().Text == refusal;
    };
    const std::filesystem::path folder = m_home / "entries";
    std::filesystem::create_directories(folder);
    const std::filesystem::path otherBank = WriteFile("other.blk", BankBytes::BankFile(BankBytes::Names("Other")));
    Bytes damagedBank = BankBytes::BankFile(BankBytes::Names("Damaged"));
    damagedBank[19 * 4112 + 5] = 0x04;
    const std::filesystem::path damaged = WriteFile("damaged.blk", damagedBank);
    const std::filesystem::path single = WriteFile("single.syx", EntryDump(0, "Single", false));
    const std::filesystem::path notTemplate = WriteFile("not.syx", SysExBytes::Message(200));
    const std::filesystem::path saved = m_home / "saved.blk";
    const std::filesystem::path entryFile = m_home / "entry.syx";
    if (asking == eAsking::SaveBankReplaceQuestion)
        WriteFile("saved.blk", {1, 2, 3});
    if (asking == eAsking::EntrySaveAsReplaceQuestion)
        WriteFile("entry.syx", {1, 2, 3});
    if (asking == eAsking::SaveAllReplaceQuestion)
        WriteFile("entries/03 - Unknown - Entry 3.syx", {1, 2, 3});

    std::vector<wxString> listAfter;
    RunDialog([&](CBulkDumpDialog& dialog) {
        m_fileAnswers.push_back(
            wxString(WriteFile(patches ? "bank.syx" : "bank.blk", BankBytes::BankFile(names)).string()));
        Press("Open_Dump");
        ASSERT_EQ(List()->GetItemCount(), 33);
        row = RowPoint(2);
        const bool asksAboutChanges = asking == eAsking::SaveChangesOnOK || asking == eAsking::SaveChangesOnCloseBox ||
                                      asking == eAsking::SaveChangesOnQuit || asking == eAsking::SaveChangesOnOpen ||
                                      asking == eAsking::SaveChangesOnReceive;
        if (asksAboutChanges)
            EntryMenu(6, CBulkDumpDialog::kIdClearEntry);
        ASSERT_EQ(EntryBytes(2), entryBefore);
        m_messages.clear();

        m_answer = [&](const Message& message) {
            // The message is gone from the list once another one follows.
            const wxString text = message.Text;
            if (text != refusal && dropWhile == eDropWhile::Message)
                dropNow();
            if (text == kSaveChangesQuestion)
                return wxNO;
            return text.Contains("replace") ? wxYES : wxOK;
        };
        m_whileFileDialog = [&](const CFileDialogRequest&) {
            if (dropWhile == eDropWhile::Chooser)
                dropNow();
        };
        m_whileMenu = [&] {
            if (dropWhile == eDropWhile::Menu)
                dropNow();
        };
        const auto chooseEntryMenu = [&](int choice) {
            m_menuChoice = choice;
            wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, List(), List()->RowToItem(2));
            List()->ProcessWindowEvent(event);
            m_menuChoice = wxID_NONE;
        };
        switch (asking)
        {
        case eAsking::SaveChangesOnOK:
            Press("wxID_OK");
            break;
        case eAsking::SaveChangesOnCloseBox:
            dialog.Close();
            break;
        case eAsking::SaveChangesOnQuit: {
            wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
            dialog.ProcessWindowEvent(quit);
            break;
        }
        case eAsking::SaveChangesOnOpen:
        case eAsking::OpenChooser:
            m_fileAnswers.push_back(wxString(otherBank.string()));
            Press("Open_Dump");
            break;
        case eAsking::SaveChangesOnReceive:
            Press("Listen_For_Dump");
            Press("wxID_CANCEL");
            RunIdle(2);
            break;
        case eAsking::SaveBankChooser:
        case eAsking::SaveBankReplaceQuestion:
            m_fileAnswers.push_back(wxString(saved.string()));
            Press("Save_Dump");
            break;
        case eAsking::SaveBankFailedMessage:
            m_fileAnswers.push_back(wxString((m_home / "missing" / "saved.blk").string()));
            Press("Save_Dump");
            break;
        case eAsking::UnreadableBankMessage:
            m_fileAnswers.push_back(wxString(damaged.string()));
            Press("Open_Dump");
            break;
        case eAsking::SaveAllFolderChooser:
        case eAsking::SaveAllReplaceQuestion:
            m_fileAnswers.push_back(wxString(folder.string()));
            Press("Save_All");
            break;
        case eAsking::EntryMenu:
        case eAsking::EntrySaveAsChooser:
        case eAsking::EntrySaveAsReplaceQuestion:
            m_fileAnswers.push_back(wxString(entryFile.string()));
            chooseEntryMenu(CBulkDumpDialog::kIdSaveEntryAs);
            break;
        case eAsking::ReplaceWithChooser:
            m_fileAnswers.push_back(wxString(single.string()));
            chooseEntryMenu(CBulkDumpDialog::kIdReplaceEntry);
            break;
        case eAsking::ReplaceWithUnreadableMessage:
            m_fileAnswers.push_back(wxString(notTemplate.string()));
            chooseEntryMenu(CBulkDumpDialog::kIdReplaceEntry);
            break;
        case eAsking::RenameDialog:
            WhenModal([&](wxDialog&) {
                for (wxWindow* window : wxTopLevelWindows)
                {
                    auto* rename = dynamic_cast<CBulkEntryRenameDialog*>(window);
                    if (rename && rename->IsModal() && dropWhile == eDropWhile::Dialog)
                    {
                        dropNow();
                        XRCCTRL(*rename, "Control_Name", wxTextCtrl)->ChangeValue("Renamed");
                        DialogDriver::Press(*rename, wxID_OK);
                    }
                }
            });
            chooseEntryMenu(CBulkDumpDialog::kIdRenameEntry);
            break;
        case eAsking::Receiving:
            Press("Listen_For_Dump");
            if (dropWhile == eDropWhile::Transfer)
                dropNow();
            Press("wxID_CANCEL");
            RunIdle(2);
            break;
        }
        if (dialog.IsModal())
        {
            RunIdle();
            for (const auto& [index, name] : ListRows())
                listAfter.push_back(name);
        }
    }, patches ? CMainFrame::kIdPatchLibrarian : CMainFrame::kIdBulkDumps);

    ASSERT_TRUE(tried) << "nothing was asked";
    EXPECT_FALSE(taken);
    EXPECT_EQ(entryAfterDrop, entryBefore);
    EXPECT_TRUE(saidAtOnce) << (m_messages.empty() ? wxString() : m_messages.back().Text);
    const std::vector<wxString> texts = MessageTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), refusal), 1);

    // What the question or chooser was about.
    std::vector<wxString> expectedList;
    for (const std::string& name : names)
        expectedList.push_back(BankBytes::ListName(name));
    const auto bankFile = [&](const std::vector<std::string>& entryNames) { return BankBytes::BankFile(entryNames); };
    switch (asking)
    {
    case eAsking::SaveChangesOnOK:
    case eAsking::SaveChangesOnCloseBox:
    case eAsking::SaveChangesOnQuit:
        EXPECT_TRUE(listAfter.empty()) << "the window stayed open";
        break;
    case eAsking::SaveChangesOnOpen:
    case eAsking::OpenChooser:
        expectedList.clear();
        for (const std::string& name : BankBytes::Names("Other"))
            expectedList.push_back(BankBytes::ListName(name));
        EXPECT_EQ(listAfter, expectedList);
        break;
    case eAsking::SaveBankChooser:
    case eAsking::SaveBankReplaceQuestion:
        EXPECT_EQ(ReadFile(saved), bankFile(names));
        EXPECT_EQ(listAfter, expectedList);
        break;
    case eAsking::SaveAllFolderChooser:
    case eAsking::SaveAllReplaceQuestion:
        EXPECT_EQ(ReadFile(folder / "03 - Unknown - Entry 3.syx"), EntryDump(2, "Entry 3", false));
        EXPECT_EQ(listAfter, expectedList);
        break;
    case eAsking::EntryMenu:
    case eAsking::EntrySaveAsChooser:
    case eAsking::EntrySaveAsReplaceQuestion:
        EXPECT_EQ(ReadFile(entryFile), EntryDump(2, "Entry 3", false));
        EXPECT_EQ(listAfter, expectedList);
        break;
    case eAsking::ReplaceWithChooser:
        expectedList[2] = BankBytes::ListName("Single");
        EXPECT_EQ(listAfter, expectedList);
        break;
    case eAsking::RenameDialog:
        expectedList[2] = BankBytes::ListName("Renamed");
        EXPECT_EQ(listAfter, expectedList);
        break;
    case eAsking::SaveChangesOnReceive:
        expectedList[6] = BankBytes::ListName("Untitled");
        EXPECT_EQ(listAfter, expectedList);
        break;
    case eAsking::SaveBankFailedMessage:
    case eAsking::UnreadableBankMessage:
    case eAsking::ReplaceWithUnreadableMessage:
    case eAsking::Receiving:
        EXPECT_EQ(listAfter, expectedList);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Everything, DropWhileAskingTest,
    testing::Values(AskingCase{"SaveChangesOnOK", eAsking::SaveChangesOnOK, eDropWhile::Message},
                    AskingCase{"SaveChangesOnCloseBox", eAsking::SaveChangesOnCloseBox, eDropWhile::Message},
                    AskingCase{"SaveChangesOnQuit", eAsking::SaveChangesOnQuit, eDropWhile::Message},
                    AskingCase{"SaveChangesOnOpen", eAsking::SaveChangesOnOpen, eDropWhile::Message},
                    AskingCase{"SaveChangesOnReceive", eAsking::SaveChangesOnReceive, eDropWhile::Message},
                    AskingCase{"SaveBankChooser", eAsking::SaveBankChooser, eDropWhile::Chooser},
                    AskingCase{"SaveBankReplaceQuestion", eAsking::SaveBankReplaceQuestion, eDropWhile::Message},
                    AskingCase{"SaveBankFailedMessage", eAsking::SaveBankFailedMessage, eDropWhile::Message},
                    AskingCase{"OpenChooser", eAsking::OpenChooser, eDropWhile::Chooser},
                    AskingCase{"UnreadableBankMessage", eAsking::UnreadableBankMessage, eDropWhile::Message},
                    AskingCase{"SaveAllFolderChooser", eAsking::SaveAllFolderChooser, eDropWhile::Chooser},
                    AskingCase{"SaveAllReplaceQuestion", eAsking::SaveAllReplaceQuestion, eDropWhile::Message},
                    AskingCase{"EntryMenu", eAsking::EntryMenu, eDropWhile::Menu},
                    AskingCase{"EntrySaveAsChooser", eAsking::EntrySaveAsChooser, eDropWhile::Chooser},
                    AskingCase{"EntrySaveAsReplaceQuestion", eAsking::EntrySaveAsReplaceQuestion, eDropWhile::Message},
                    AskingCase{"ReplaceWithChooser", eAsking::ReplaceWithChooser, eDropWhile::Chooser},
                    AskingCase{"ReplaceWithUnreadableMessage", eAsking::ReplaceWithUnreadableMessage,
                               eDropWhile::Message},
                    AskingCase{"RenameDialog", eAsking::RenameDialog, eDropWhile::Dialog},
                    AskingCase{"Receiving", eAsking::Receiving, eDropWhile::Transfer}),
    [](const testing::TestParamInfo<AskingCase>& info) { return info.param.Name; });
} // namespace
