// Closing the bank window and quitting from it, and the main window's
// listen while the window has the device.

#include "tests/Common/transfer/BulkDumpDialogFixture.h"

#include "Common/app/DevicePanel.h"
#include "midi/MIDIManager.h"
#include "tests/support/TestProductApp.h"

#include <wx/menu.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using BankBytes::EntryDump;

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
} // namespace
