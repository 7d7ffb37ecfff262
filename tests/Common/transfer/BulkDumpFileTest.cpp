// The bank window's files: opening a bank, saving it, its entries and
// every entry, saving over files, and the entries' names.

#include "tests/Common/transfer/BulkDumpDialogFixture.h"

#include "Common/model/EditorTemplate.h"
#include "Common/model/IBulkDump.h"
#include "Common/model/IBulkEntry.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateLocalData.h"
#include "tests/support/FileNode.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PasteText.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestProductApp.h"
#include "tests/support/UnreadableFiles.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using BankBytes::Bytes;
using BankBytes::EntryDump;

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
} // namespace
