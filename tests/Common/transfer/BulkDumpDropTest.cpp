// Template files dropped on the bank window: where they go, what is
// refused, and what is said about it.

#include "tests/Common/transfer/BulkDumpDialogFixture.h"

#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"
#include "Common/transfer/BulkEntryRenameDialog.h"
#include "Common/transfer/EntryFileDropTarget.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestProductApp.h"

#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;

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
