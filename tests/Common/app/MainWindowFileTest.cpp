#include "tests/support/AppFixture.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/app/SyxFileDropTarget.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"
#include "Common/model/TemplateLocalData.h"
#include "tests/Common/app/CountingObserver.h"
#include "tests/Common/app/TemplateDumps.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/FileSizeLimit.h"

#include <wx/filedlg.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/wfstream.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>


namespace
{
using F = CMainFrame;
using TemplateDumps::Bytes;

const wxString kRevertQuestion = "This template is already loaded.  Do you want to revert to the version on disk?";

class MainWindowFileTest : public AppFixture
{
protected:
    void Start() { StartEditor(); }

    std::filesystem::path OpenFile(const std::string& file, const std::string& name)
    {
        const auto path = WriteFile(file, TemplateDumps::Named(name));
        MainWindow()->OpenTemplate(path.string(), true);
        return path;
    }

    CEditorTemplate* Current() { return MainWindow()->GetCurrentTemplate(); }
    wxString CurrentName() { return Current()->GetLocals()->GetName(); }

    // Answers every message box with yes, no or cancel, in order.
    void Answer(std::vector<int> answers)
    {
        m_answer = [answers = std::move(answers), next = size_t(0)](const Message&) mutable {
            return next < answers.size() ? answers[next++] : wxOK;
        };
    }

    std::vector<wxString> RecentFiles()
    {
        std::vector<wxString> files;
        for (int i = 0; i < GetRecentFileCount(); ++i)
            files.push_back(GetRecentFile(i));
        return files;
    }

    wxMenu* RecentMenu() { return MainWindow()->GetMenuBar()->FindItem(F::kIdRecentFiles)->GetSubMenu(); }
};

TEST_F(MainWindowFileTest, OpenFromTheMenuMakesTheTemplateCurrentAndSaysSo)
{
    Start();
    const auto path = WriteFile("folder/one.syx", TemplateDumps::Named("One"));
    m_fileAnswers.push_back(wxString(path.string()));
    ASSERT_TRUE(MenuCommand(F::kIdOpen));
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Style, wxFD_OPEN);
    EXPECT_EQ(m_fileDialogs[0].Message, "Open Template");
    // ".SYX" and ".Syx" are found too.
    EXPECT_EQ(m_fileDialogs[0].Wildcard, "SysEx Dump (*.syx)|*.syx;*.[sS][yY][xX]|All files (*)|*");
    EXPECT_EQ(m_fileDialogs[0].Folder, "");
    EXPECT_EQ(m_fileDialogs[0].File, "");
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(CurrentName(), "One");
    EXPECT_TRUE(Current()->IsSaved());
    EXPECT_TRUE(Current()->HasFile());
    EXPECT_EQ(StatusText(), "Opened template: " + path.string());
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + path.string());
    EXPECT_EQ(RecentFiles(), std::vector<wxString>{path.string()});
    EXPECT_TRUE(m_messages.empty());

    ASSERT_TRUE(MenuCommand(F::kIdOpen)); // cancelled
    EXPECT_EQ(StatusText(), "Open cancelled");
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
}

TEST_F(MainWindowFileTest, AFileWithoutATemplateIsReportedAndNotOpened)
{
    Start();
    struct Case
    {
        const char* File;
        Bytes Content;
    };
    Bytes truncated = TemplateDumps::Named("Short");
    truncated.erase(truncated.begin() + 100, truncated.end() - 1);
    for (const Case& c : {Case{"empty.syx", {}}, Case{"text.syx", {'h', 'e', 'l', 'l', 'o'}},
                          Case{"other.syx", {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7}}, Case{"short.syx", truncated}})
    {
        m_messages.clear();
        const auto path = WriteFile(c.File, c.Content);
        MainWindow()->OpenTemplate(path.string(), true);
        const wxString text = "Unable to open template: " + path.string() + " - the file is not a valid template file";
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{text}) << c.File;
        EXPECT_EQ(StatusText(), text) << c.File;
        EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0) << c.File;
    }
    EXPECT_TRUE(RecentFiles().empty());
}

TEST_F(MainWindowFileTest, OpeningAnOpenUnmodifiedFileOnlySelectsIt)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    OpenFile("two.syx", "Two");
    MainWindow()->SetStatusText("before", 0);
    MainWindow()->OpenTemplate(one.string(), true);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    EXPECT_EQ(CurrentName(), "One");
    EXPECT_EQ(StatusText(), "before");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MainWindowFileTest, RevertReadsTheFileAgainAndShowsAsSaved)
{
    Start();
    const auto path = OpenFile("one.syx", "One");
    Current()->GetLocals()->SetName("Edited");
    Current()->SetSaved(false);
    Answer({wxYES});
    MainWindow()->OpenTemplate(path.string(), true);
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{kRevertQuestion});
    EXPECT_EQ(m_messages[0].Style, wxYES_NO | wxCENTRE);
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(CurrentName(), "One");
    EXPECT_TRUE(Current()->IsSaved());
    EXPECT_FALSE(Current()->CanUndo());
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + path.string());
    EXPECT_EQ(StatusText(), "Opened template: " + path.string());
}

// What loading repairs is not what the file holds: the template opens
// modified, whether it is opened, reverted to or read again for an import;
// a save writes the repair, and the file then opens unmodified. Each
// repair, with its message or silent.
TEST_F(MainWindowFileTest, ATemplateRepairedWhileLoadingOpensModified)
{
    Start();
    const std::size_t button = SarnixDumpBytes::RecordOffset(30);
    const wxString clampedText = "This template contained controls with settings outside their range.  "
                                 "These settings have been clamped inside the range of the control.";
    const wxString steppingText = "This template contained note controls set to step through their values.  "
                                  "A note control cannot step: these controls have been set to normal buttons.";
    const struct
    {
        const char* What;
        std::vector<std::pair<std::size_t, unsigned char>> Damage;
        std::vector<wxString> Messages;
    } cases[] = {
        // A plain CC button whose default value is not its low value.
        {"clamped", {{button + 8, 0x01}, {button + 21, 0x64}}, {clampedText}},
        // A note button that steps.
        {"stepping", {{button + 8, 0x06}, {button + 13, 0x10}}, {steppingText}},
        {"NUMCMN", {{68, 0x00}}, {"Fixing broken template NUMCMN"}},
        {"PGCNSIZE", {{69, 0x28}}, {"Fixing broken template PGCNSIZE"}},
        {"row select", {{81 + 15, 0x00}}, {"This template has corrupted row select default data - fixing it."}},
        {"byte 109", {{109, 0x00}}, {}},
        // Bytes that no message may hold, cleared as the file is read.
        {"a high byte in the name", {{TemplateDumps::kNameOffset + 3, 0x93}}, {}},
        {"a high byte in a record", {{button + 16, 0xFF}, {button + 2, 0x80}}, {}},
        {"a high byte in the reserved gap", {{300, 0xC5}}, {}},
    };
    for (const auto& c : cases)
    {
        Bytes dump = TemplateDumps::Named("Repaired");
        for (const auto& [offset, byte] : c.Damage)
            dump[offset] = byte;
        const auto path = WriteFile("repaired.syx", dump);
        for (const bool open : {true, false})
        {
            SCOPED_TRACE(std::string(open ? "opened" : "read again for an import") + ", " + c.What);
            MainWindow()->OpenTemplate(path.string(), true);
            EXPECT_EQ(MessageTexts(), c.Messages);
            EXPECT_FALSE(Current()->IsSaved());
            EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + path.string() + "*");

            // Modified: opening it again offers to read the file again.
            m_messages.clear();
            Answer({wxYES});
            MainWindow()->OpenTemplate(path.string(), open);
            std::vector<wxString> asked{kRevertQuestion};
            asked.insert(asked.end(), c.Messages.begin(), c.Messages.end());
            EXPECT_EQ(MessageTexts(), asked);
            EXPECT_FALSE(Current()->IsSaved());
            EXPECT_TRUE(MainWindow()->GetTitle().EndsWith("*"));
            m_messages.clear();
            m_answer = nullptr;

            ASSERT_TRUE(MenuCommand(F::kIdSave));
            EXPECT_TRUE(Current()->IsSaved());
            ASSERT_TRUE(MenuCommand(F::kIdClose));
            MainWindow()->OpenTemplate(path.string(), true);
            EXPECT_EQ(MessageTexts(), std::vector<wxString>{});
            EXPECT_TRUE(Current()->IsSaved());
            ASSERT_TRUE(MenuCommand(F::kIdClose));
            WriteFile("repaired.syx", dump);
            m_messages.clear();
        }
    }
}

TEST_F(MainWindowFileTest, RevertAnsweredNoKeepsTheEdits)
{
    Start();
    const auto path = OpenFile("one.syx", "One");
    Current()->GetLocals()->SetName("Edited");
    Current()->SetSaved(false);
    Answer({wxNO});
    MainWindow()->OpenTemplate(path.string(), true);
    EXPECT_EQ(CurrentName(), "Edited");
    EXPECT_FALSE(Current()->IsSaved());
}

TEST_F(MainWindowFileTest, AnotherPathToAnOpenFileFindsTheTemplateOpenFromIt)
{
    Start();
    const auto path = OpenFile("folder/one.syx", "One");
    std::filesystem::create_symlink(path, m_home / "link.syx");
    std::filesystem::create_directories(m_home / "other");
    const std::filesystem::path others[] = {m_home / "link.syx", m_home / "other" / ".." / "folder" / "one.syx",
                                            std::filesystem::relative(path)};

    // Unmodified, it is only made current again.
    OpenFile("two.syx", "Two");
    for (const auto& other : others)
    {
        MainWindow()->OpenTemplate(other.string(), true);
        EXPECT_EQ(CurrentName(), "One") << other;
        MainWindow()->SelectTemplate(0);
    }
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    EXPECT_TRUE(m_messages.empty());

    // Modified, each way asks about reading it again.
    MainWindow()->SelectTemplate(1);
    Current()->GetLocals()->SetName("Edited");
    Current()->SetSaved(false);
    for (const auto& other : others)
    {
        m_messages.clear();
        Answer({wxNO});
        MainWindow()->OpenTemplate(other.string(), true);
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{kRevertQuestion}) << other;
        EXPECT_EQ(CurrentName(), "Edited") << other;
    }
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);

    // Another template is not saved over it by another way either.
    MainWindow()->SelectTemplate(0);
    ASSERT_EQ(CurrentName(), "Two");
    for (const auto& other : others)
    {
        m_messages.clear();
        m_fileAnswers.push_back(wxString(other.string()));
        ASSERT_TRUE(MenuCommand(F::kIdSaveAs));
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{"A template with the same filename is already loaded.\n"
                                                        "Please choose a different filename."})
            << other;
    }
    EXPECT_EQ(ReadFile(path), TemplateDumps::Named("One"));
}

// An edited template whose file can no longer be read, reverted to or read
// again for an import: nothing is lost, and it stays modified, so that
// closing and quitting still ask about the edits.
TEST_F(MainWindowFileTest, AFailedRevertLosesNothing)
{
    Start();
    for (const bool open : {true, false})
    {
        SCOPED_TRACE(open ? "reverted" : "read again for an import");
        const auto path = OpenFile("one.syx", "One");
        CEditorTemplate* before = Current();
        Current()->GetLocals()->SetName("Edited");
        Current()->SetSaved(false);
        WriteFile("one.syx", {0xF0, 0x01, 0x02, 0xF7}); // no longer a template
        m_messages.clear();
        Answer({wxYES});
        MainWindow()->OpenTemplate(path.string(), open);
        ASSERT_EQ(m_messages.size(), 2u);
        EXPECT_EQ(m_messages[0].Text, kRevertQuestion);
        EXPECT_EQ(m_messages[1].Text,
                  "Unable to open template: " + path.string() + " - the file is not a valid template file");
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(CurrentName(), "Edited");
        EXPECT_FALSE(Current()->IsSaved());
        EXPECT_TRUE(MainWindow()->GetTitle().EndsWith("*"));

        // Closing it still asks.
        m_messages.clear();
        Answer({wxNO});
        ASSERT_TRUE(MenuCommand(F::kIdClose));
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Save changes to template \"" + path.string() + "\"?"});
        EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
        m_answer = nullptr;
    }
}

TEST_F(MainWindowFileTest, SaveWritesAnUneditedTemplateBackByteForByte)
{
    Start();
    // Bytes the editor keeps without understanding them go back as they came.
    Bytes dump = TemplateDumps::Named("Kept");
    dump[SarnixDumpBytes::kLength - 3] = 0x55;
    dump[SarnixDumpBytes::kLength - 2] = 0x2A;
    const auto path = WriteFile("kept.syx", dump);
    MainWindow()->OpenTemplate(path.string(), true);
    std::filesystem::remove(path);
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    EXPECT_EQ(ReadFile(path), dump);
    EXPECT_EQ(StatusText(), "Saved template to: " + path.string());
    EXPECT_TRUE(m_fileDialogs.empty());
}

TEST_F(MainWindowFileTest, SaveOfANewTemplateAsksForAFile)
{
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdNew));
    ASSERT_TRUE(MenuCommand(F::kIdSave)); // dialog cancelled
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Style, wxFD_SAVE);
    EXPECT_EQ(m_fileDialogs[0].Folder, "");
    EXPECT_EQ(m_fileDialogs[0].File, "Unknown - Untitled.syx");
    EXPECT_EQ(StatusText(), "Save canceled");
    EXPECT_FALSE(Current()->HasFile());

    const auto path = m_home / "new.syx";
    m_fileAnswers.push_back(wxString(path.string()));
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    EXPECT_TRUE(Current()->HasFile());
    EXPECT_EQ(Current()->GetFileName(), path.string());
    EXPECT_EQ(ReadFile(path).size(), SarnixDumpBytes::kLength);
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + path.string());
    EXPECT_EQ(RecentFiles().front(), path.string());
}

TEST_F(MainWindowFileTest, SaveAsWritesTheNewFileAndKeepsTheOld)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    const Bytes original = ReadFile(one);
    Current()->GetLocals()->SetName("Changed");
    Current()->SetSaved(false);
    const auto copy = m_home / "sub" / "copy.syx";
    std::filesystem::create_directories(copy.parent_path());
    m_fileAnswers.push_back(wxString(copy.string()));
    ASSERT_TRUE(MenuCommand(F::kIdSaveAs));
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Folder, m_home.string());
    EXPECT_EQ(m_fileDialogs[0].File, "one.syx");
    Bytes expected = TemplateDumps::Named("Changed");
    EXPECT_EQ(ReadFile(copy), expected);
    EXPECT_EQ(ReadFile(one), original);
    EXPECT_EQ(Current()->GetFileName(), copy.string());
    EXPECT_TRUE(Current()->IsSaved());
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + copy.string());
    EXPECT_EQ(MainWindow()->GetMenuBar()->FindItem(F::kIdTemplateFirst)->GetItemLabel(), copy.string());
    EXPECT_EQ(RecentFiles(), (std::vector<wxString>{copy.string(), one.string()}));
}

TEST_F(MainWindowFileTest, SaveAsOntoAnotherOpenTemplatesFileIsRefused)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    const auto two = OpenFile("two.syx", "Two");
    m_fileAnswers.push_back(wxString(one.string()));
    ASSERT_TRUE(MenuCommand(F::kIdSaveAs));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"A template with the same filename is already loaded.\n"
                                                    "Please choose a different filename."});
    EXPECT_EQ(Current()->GetFileName(), two.string());
    EXPECT_EQ(ReadFile(one), TemplateDumps::Named("One"));
}

TEST_F(MainWindowFileTest, AFailedWriteIsReportedWithTheSystemsCauseAndTheTemplateStaysModified)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    // No file can be made inside a plain file, and a file grows no larger
    // than the limit, whoever runs the test.
    const auto plain = WriteFile("plain", {'x'});
    const auto full = m_home / "full.syx";
    const struct
    {
        std::string Path;
        const char* Cause;
    } cases[] = {{(plain / "copy.syx").string(), "Not a directory"}, {full.string(), "File too large"}};
    for (const auto& c : cases)
    {
        m_messages.clear();
        Current()->SetSaved(false);
        m_fileAnswers.push_back(wxString(c.Path));
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(MenuCommand(F::kIdSaveAs));
        ASSERT_EQ(m_fileDialogs.size(), 1u);
        EXPECT_EQ(m_fileDialogs[0].Message, "Save Template As");
        m_fileDialogs.clear();
        const wxString text = "Unable to save template to: " + c.Path + "\n\nEnsure the file is not read-only.";
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{text + "\n\nThe system reported: " + c.Cause});
        EXPECT_EQ(StatusText(), text);
        EXPECT_FALSE(Current()->IsSaved());
        // The template keeps the file it had.
        EXPECT_EQ(Current()->GetFileName(), one.string());
        EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - " + one.string() + "*");
        EXPECT_FALSE(std::filesystem::exists(full));
        for (const auto& entry : std::filesystem::directory_iterator(m_home))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    // The next Save writes there.
    Current()->GetLocals()->SetName("Saved");
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    EXPECT_EQ(ReadFile(one), TemplateDumps::Named("Saved"));
    EXPECT_TRUE(Current()->IsSaved());
}

TEST_F(MainWindowFileTest, SaveOntoAFileThatBecameAPipeFailsAtOnceAndSaysWhy)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    std::filesystem::remove(one);
    ASSERT_EQ(mkfifo(one.c_str(), 0600), 0);
    // A write that would wait for a reader finds one, and the test ends.
    const int reader = open(one.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Current()->SetSaved(false);
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    char byte = 0;
    const ssize_t got = read(reader, &byte, 1);
    close(reader);
    EXPECT_LE(got, 0) << "the template went into the pipe";
    const wxString text = "Unable to save template to: " + one.string() + "\n\nEnsure the file is not read-only.";
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{text + "\n\nThe system reported: Is a named pipe"});
    EXPECT_EQ(StatusText(), text);
    EXPECT_FALSE(Current()->IsSaved());
    EXPECT_TRUE(std::filesystem::is_fifo(one));
}

TEST_F(MainWindowFileTest, AFolderOrAnUnreadableFileIsReportedWithTheSystemsCause)
{
    Start();
    const auto folder = m_home / "templates.syx";
    std::filesystem::create_directory(folder);
    // Reading a process's memory at address 0 fails, whoever runs the test.
    const std::string unreadable = "/proc/self/mem";
    const wxString notValid = " - the file is not a valid template file";
    const struct
    {
        std::string Path;
        wxString Text;
        wxString Status;
    } cases[] = {
        {folder.string(),
         "Cannot find file: " + folder.string() +
             "\n\nIt may have been moved or deleted.\n\nThe system reported: Is a directory",
         ""},
        {unreadable, "Unable to open template: " + unreadable + notValid + "\n\nThe system reported: Input/output error",
         "Unable to open template: " + unreadable + notValid},
    };
    for (const auto& c : cases)
    {
        m_messages.clear();
        MainWindow()->SetStatusText(wxEmptyString);
        MainWindow()->OpenTemplate(c.Path, true);
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{c.Text}) << c.Path;
        EXPECT_EQ(StatusText(), c.Status) << c.Path;
        EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0) << c.Path;
    }
    EXPECT_TRUE(RecentFiles().empty());
}

TEST_F(MainWindowFileTest, SaveNeverWritesOneTemplateOverAFileOfSeveral)
{
    Start();
    Bytes bank = TemplateDumps::Named("First");
    const Bytes second = TemplateDumps::Named("Second");
    bank.insert(bank.end(), second.begin(), second.end());
    const auto path = WriteFile("bank.blk", bank);
    MainWindow()->OpenTemplate(path.string(), true);
    ASSERT_EQ(CurrentName(), "First");
    Current()->GetLocals()->SetMfrName("Acme");
    Current()->GetLocals()->SetName("Kit 1/2");
    Current()->SetSaved(false);

    // Save asks for a new file, offering the template's own name beside
    // the bank; cancelled, nothing is written.
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Style, wxFD_SAVE);
    EXPECT_EQ(m_fileDialogs[0].Folder, m_home.string());
    EXPECT_EQ(m_fileDialogs[0].File, "Acme - Kit 1_2.syx");
    EXPECT_EQ(StatusText(), "Save canceled");
    EXPECT_EQ(ReadFile(path), bank);
    EXPECT_FALSE(Current()->IsSaved());
    EXPECT_EQ(Current()->GetFileName(), path.string());

    // Closing it with Yes goes the same way, and the template stays open.
    Answer({wxYES});
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    EXPECT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(ReadFile(path), bank);

    const auto single = m_home / "kit.syx";
    m_fileAnswers.push_back(wxString(single.string()));
    ASSERT_TRUE(MenuCommand(F::kIdSave));
    EXPECT_EQ(ReadFile(path), bank);
    EXPECT_EQ(ReadFile(single).size(), SarnixDumpBytes::kLength);
    EXPECT_EQ(Current()->GetFileName(), single.string());
    EXPECT_TRUE(Current()->IsSaved());
}

// Save writes over a file only while it holds exactly the one template read
// from it: whatever else the file holds, before or after the template
// (short or real-time messages a recorder kept, a text note, the tail of a
// message, a second message whole, cut short or damaged), or a change made
// to it since it was opened, would be lost, so Save goes through the chooser
// and the file keeps its bytes. A file that has gone loses nothing.
TEST_F(MainWindowFileTest, SaveWritesOverOnlyTheOneTemplateReadFromTheFile)
{
    Start();
    const Bytes first = TemplateDumps::Named("First");
    const Bytes second = TemplateDumps::Named("Second");
    Bytes lostItsEnd = first;
    lostItsEnd.pop_back();
    const struct
    {
        const char* What;
        Bytes Before;
        Bytes After;
        // What the file becomes once the template is open; empty: it stays.
        std::optional<Bytes> Since = std::nullopt;
        bool Gone = false;
        bool SavesOver = false;
    } cases[] = {
        {"the template alone", {}, {}, std::nullopt, false, true},
        {"short messages", {}, {0xB0, 0x07, 0x40, 0xB0, 0x07, 0x41}},
        {"a real-time byte", {}, {0xF8}},
        {"a text note", {}, SysExBytes::Text("knob 7 moved\n")},
        {"a line end", {}, {'\n'}},
        {"the tail of a message", {}, {0x01, 0x02, 0xF7}},
        {"an end byte", {}, {0xF7}},
        {"text before", SysExBytes::Text("kit\n"), {}},
        {"a real-time byte before", {0xFE}, {}},
        {"a start byte alone", {}, {0xF0}},
        {"a universal message", {}, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}},
        {"a universal message cut short", {}, {0xF0, 0x7E, 0x7F}},
        {"a second template", {}, second},
        {"a second template cut after its header", {}, SysExBytes::Slice(second, 0, 13)},
        {"a second template one byte short", {}, SysExBytes::Slice(second, 0, second.size() - 1)},
        {"a second template damaged", {}, DumpEdits::WithByte(second, 2000, 0xF0)},
        {"a start byte after text", {}, {'\n', 'x', 0xF0, 0x01}},
        {"changed since to another template", {}, {}, second},
        {"changed since to the template with a message after it", {}, {},
         SysExBytes::Concat({first, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}})},
        {"changed since to a template without its end byte and a second message", {}, {},
         SysExBytes::Concat({lostItsEnd, second})},
        {"gone since", {}, {}, std::nullopt, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        m_fileDialogs.clear();
        const auto path = WriteFile("first.syx", SysExBytes::Concat({c.Before, first, c.After}));
        MainWindow()->OpenTemplate(path.string(), true);
        ASSERT_EQ(CurrentName(), "First");
        ASSERT_TRUE(Current()->IsSaved());
        if (c.Since)
            WriteFile("first.syx", *c.Since);
        if (c.Gone)
            std::filesystem::remove(path);
        const Bytes file = c.Gone ? Bytes() : ReadFile(path);
        Current()->GetLocals()->SetName("Edited");
        Current()->SetSaved(false);

        ASSERT_TRUE(MenuCommand(F::kIdSave));
        if (c.SavesOver)
        {
            EXPECT_TRUE(m_fileDialogs.empty());
            EXPECT_EQ(ReadFile(path), TemplateDumps::Named("Edited"));
            EXPECT_TRUE(Current()->IsSaved());
            // What it wrote there it writes over again.
            Current()->GetLocals()->SetName("Again");
            Current()->SetSaved(false);
            ASSERT_TRUE(MenuCommand(F::kIdSave));
            EXPECT_TRUE(m_fileDialogs.empty());
            EXPECT_EQ(ReadFile(path), TemplateDumps::Named("Again"));
        }
        else
        {
            ASSERT_EQ(m_fileDialogs.size(), 1u);
            EXPECT_EQ(m_fileDialogs[0].Style, wxFD_SAVE);
            EXPECT_EQ(StatusText(), "Save canceled");
            EXPECT_EQ(ReadFile(path), file);
            EXPECT_FALSE(Current()->IsSaved());
            // Closing it with Yes goes the same way, and it stays open.
            Answer({wxYES});
            ASSERT_TRUE(MenuCommand(F::kIdClose));
            EXPECT_EQ(m_fileDialogs.size(), 2u);
            EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
            EXPECT_EQ(ReadFile(path), file);
        }
        // Closed unsaved, for the next case.
        Current()->SetSaved(false);
        Answer({wxNO});
        ASSERT_TRUE(MenuCommand(F::kIdClose));
        ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
    }
}

struct CloseCase
{
    const char* Name;
    std::vector<int> Answers;
    bool WithFile;
    bool StaysOpen;
    bool Written;
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.Name;
}

class CloseTest : public MainWindowFileTest, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseTest, CloseAsksToSaveAModifiedTemplate)
{
    const CloseCase& c = GetParam();
    Start();
    std::filesystem::path path;
    if (c.WithFile)
        path = OpenFile("one.syx", "One");
    else
        ASSERT_TRUE(MenuCommand(F::kIdNew));
    Current()->GetLocals()->SetName("Changed");
    Current()->SetSaved(false);
    Answer(c.Answers);
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages[0].Text, wxString::Format("Save changes to template \"%s\"?",
                                                   c.WithFile ? wxString(path.string()) : "Unknown - Changed"));
    // Escape and the close box answer Cancel.
    EXPECT_EQ(m_messages[0].Style, wxYES_NO | wxCANCEL | wxCENTRE);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), c.StaysOpen ? 1 : 0);
    if (c.StaysOpen)
    {
        EXPECT_FALSE(Current()->IsSaved());
    }
    if (c.WithFile)
    {
        EXPECT_EQ(ReadFile(path) == TemplateDumps::Named("Changed"), c.Written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseTest,
    testing::Values(CloseCase{"YesSavesAndCloses", {wxYES}, true, false, true},
                    CloseCase{"NoClosesWithoutSaving", {wxNO}, true, false, false},
                    CloseCase{"CancelKeepsItOpenAndModified", {wxCANCEL}, true, true, false},
                    // The save dialog of a template without a file is cancelled.
                    CloseCase{"YesWithTheSaveCancelledKeepsItOpen", {wxYES}, false, true, false}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.Name); });

TEST_F(MainWindowFileTest, ClosingTheWindowAsksAboutEachModifiedTemplate)
{
    Start();
    const auto one = OpenFile("one.syx", "One");
    const auto two = OpenFile("two.syx", "Two");
    OpenFile("three.syx", "Three"); // unmodified: not asked about
    MainWindow()->GetOpenTemplates().Get(1)->SetSaved(false);
    MainWindow()->GetOpenTemplates().Get(2)->SetSaved(false);
    const auto question = [](const std::filesystem::path& path) {
        return wxString::Format("Save changes to template \"%s\"?", wxString(path.string()));
    };

    // No to the first, Cancel to the second: the window stays.
    Answer({wxNO, wxCANCEL});
    MainWindow()->Close();
    EXPECT_EQ(MessageTexts(), (std::vector<wxString>{question(two), question(one)}));
    EXPECT_EQ(m_messages[0].Style, wxYES_NO | wxCANCEL | wxCENTRE);
    EXPECT_FALSE(wxPendingDelete.Member(MainWindow()));
    // The question is asked with its template shown.
    EXPECT_EQ(Current()->GetFileName(), one.string());

    // The next close asks about both again; yes saves them, then it closes.
    m_messages.clear();
    Answer({wxYES, wxYES});
    CMainFrame* window = MainWindow();
    window->Close();
    EXPECT_EQ(MessageTexts(), (std::vector<wxString>{question(two), question(one)}));
    EXPECT_TRUE(wxPendingDelete.Member(window));
}

TEST_F(MainWindowFileTest, FileDialogsOpenInTheFolderOfTheFileLastOpenedOrSaved)
{
    const auto first = m_home / "first";
    std::filesystem::create_directories(first);
    WritePreferences({{"StartupAction", "1"}, {"LastFolder", first.string()}});
    MakeResourceFolder();
    ASSERT_TRUE(StartApp());
    // Where the last run left off.
    ASSERT_TRUE(MenuCommand(F::kIdOpen)); // cancelled
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].Folder, first.string());
    EXPECT_EQ(m_fileDialogs[0].File, "");

    // A file opened through the dialog.
    const auto one = WriteFile("templates/one.syx", TemplateDumps::Named("One"));
    m_fileAnswers = {wxString(one.string())};
    ASSERT_TRUE(MenuCommand(F::kIdOpen));
    ASSERT_TRUE(MenuCommand(F::kIdImportControls)); // cancelled
    EXPECT_EQ(m_fileDialogs.back().Folder, one.parent_path().string());
    // A template without a file is saved there too.
    ASSERT_TRUE(MenuCommand(F::kIdNew));
    ASSERT_TRUE(MenuCommand(F::kIdSave)); // cancelled
    EXPECT_EQ(m_fileDialogs.back().Folder, one.parent_path().string());
    EXPECT_EQ(m_fileDialogs.back().File, "Unknown - Untitled.syx");

    // A file opened another way (dropped, a recent file).
    const auto dropped = WriteFile("dropped/two.syx", TemplateDumps::Named("Two"));
    CSyxFileDropTarget target(MainWindow());
    const wxString droppedPath = dropped.string();
    ASSERT_TRUE(target.OnDropFiles(0, 0, wxArrayString(1, &droppedPath)));
    RunIdle();
    ASSERT_TRUE(MenuCommand(F::kIdOpen));
    EXPECT_EQ(m_fileDialogs.back().Folder, dropped.parent_path().string());

    // Saved elsewhere: that folder. Save As of a template with a file
    // starts in its own folder.
    const auto saved = m_home / "saved" / "three.syx";
    std::filesystem::create_directories(saved.parent_path());
    m_fileAnswers = {wxString(saved.string())};
    ASSERT_TRUE(MenuCommand(F::kIdSaveAs));
    ASSERT_TRUE(MenuCommand(F::kIdOpen));
    EXPECT_EQ(m_fileDialogs.back().Folder, saved.parent_path().string());
    MainWindow()->OpenTemplate(one.string(), true);
    ASSERT_TRUE(MenuCommand(F::kIdSaveAs));
    EXPECT_EQ(m_fileDialogs.back().Folder, one.parent_path().string());
    EXPECT_EQ(m_fileDialogs.back().File, "one.syx");

    // Kept for the next run: making a template current opens no file.
    StopApp();
    EXPECT_EQ(Preferences().LastFolder, saved.parent_path().string());
    wxFileInputStream in(PreferencesFile().string());
    wxFileConfig written(in);
    EXPECT_EQ(written.Read("LastFolder", wxString()), saved.parent_path().string());
}

TEST_F(MainWindowFileTest, RecentFilesAreMostRecentFirstAndOpenFromTheMenu)
{
    Start();
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < 10; ++i)
    {
        // Appended: GCC 12 warns falsely about "file" + std::to_string(i).
        const std::string number = std::to_string(i);
        paths.push_back(OpenFile(std::string("file").append(number).append(".syx"), std::string("T").append(number)));
    }
    ASSERT_EQ(RecentMenu()->GetMenuItemCount(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        const wxMenuItem* item = RecentMenu()->FindItemByPosition(static_cast<size_t>(i));
        EXPECT_EQ(item->GetId(), F::kIdRecentFirst + i);
        EXPECT_EQ(item->GetItemLabelText(), paths[static_cast<size_t>(9 - i)].string());
    }

    // A file from the list opens (here: it is open already, and becomes current).
    ASSERT_TRUE(MenuCommand(F::kIdRecentFirst + 3));
    EXPECT_EQ(CurrentName(), "T6");
    EXPECT_EQ(RecentMenu()->FindItemByPosition(0)->GetItemLabelText(), paths[6].string());
}

TEST_F(MainWindowFileTest, AMissingRecentFileIsReportedAndForgotten)
{
    Start();
    const auto kept = OpenFile("kept.syx", "Kept");
    const auto gone = OpenFile("gone.syx", "Gone");
    ASSERT_TRUE(MenuCommand(F::kIdClose)); // "kept" is shown again, so it is the most recent
    std::filesystem::remove(gone);
    ASSERT_EQ(RecentMenu()->FindItemByPosition(1)->GetItemLabelText(), gone.string());
    m_messages.clear();
    ASSERT_TRUE(MenuCommand(F::kIdRecentFirst + 1));
    EXPECT_EQ(MessageTexts(), std::vector<wxString>{"Cannot find file: " + gone.string() +
                                                    "\n\nIt may have been moved or deleted."});
    EXPECT_EQ(RecentFiles(), std::vector<wxString>{kept.string()});
    ASSERT_EQ(RecentMenu()->GetMenuItemCount(), 1u);
    EXPECT_EQ(RecentMenu()->FindItemByPosition(0)->GetItemLabelText(), kept.string());
}

TEST_F(MainWindowFileTest, ARecentFileWithAnAmpersandOpensItself)
{
    Start();
    const auto odd = OpenFile("rock & roll.syx", "Odd");
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    m_messages.clear();
    ASSERT_TRUE(MenuCommand(F::kIdRecentFirst));
    EXPECT_TRUE(m_messages.empty());
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetFileName(), odd.string());
    EXPECT_EQ(MainWindow()->GetMenuBar()->FindItem(F::kIdTemplateFirst)->GetItemLabelText(), odd.string());
}

TEST_F(MainWindowFileTest, AStandardTemplateOfTheMappingSoftwareIsOpenedOnlyWhenWanted)
{
    Start();
    Bytes dump = TemplateDumps::Named("Standard");
    dump[TemplateDumps::kDeviceFlagOffset] = 0x01;
    const auto path = WriteFile("standard.syx", dump);
    Answer({wxNO});
    MainWindow()->OpenTemplate(path.string(), true);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].Text, "This template is an Ostrel standard template.\nEditing it may cause unexpected "
                                  "behaviour if you load it back onto your unit.\n\nDo you still want to edit this "
                                  "template?");
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
    EXPECT_EQ(RecentFiles(), std::vector<wxString>{path.string()});

    Answer({wxYES});
    MainWindow()->OpenTemplate(path.string(), true);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
}

TEST_F(MainWindowFileTest, ImportingControlsOfTheProductsOwnModelAddsNone)
{
    Start();
    OpenFile("one.syx", "One");
    const auto other = WriteFile("other.syx", TemplateDumps::Named("Other"));
    m_fileAnswers.push_back(wxString(other.string()));
    ASSERT_TRUE(MenuCommand(F::kIdImportControls));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    EXPECT_EQ(CurrentName(), "One");
    EXPECT_TRUE(Current()->GetImportedControls().empty());
    EXPECT_EQ(StatusText(), "Opened template: " + other.string());
    ASSERT_TRUE(MenuCommand(F::kIdImportControls)); // cancelled
    EXPECT_EQ(StatusText(), "Import cancelled");
}

// The program the files were dragged from waits for the drop: it is taken at
// once, and the files open (and ask what they ask) once it is over.
TEST_F(MainWindowFileTest, ADropIsTakenAtOnceAndItsFilesOpenOnceItIsOver)
{
    Start();
    const auto one = WriteFile("one.syx", TemplateDumps::Named("One"));
    const auto two = WriteFile("two.syx", TemplateDumps::Named("Two"));
    MainWindow()->OpenTemplate(one.string(), true);
    Current()->SetSaved(false);
    m_messages.clear();
    CSyxFileDropTarget target(MainWindow());
    wxArrayString paths;
    paths.Add(one.string());
    paths.Add(two.string());
    m_answer = [](const Message&) { return wxNO; };

    EXPECT_TRUE(target.OnDropFiles(0, 0, paths));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);

    RunIdle();
    EXPECT_EQ(MessageTexts(),
              std::vector<wxString>{"This template is already loaded.  Do you want to revert to the version on disk?"});
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 2);
    EXPECT_EQ(CurrentName(), "Two");
    EXPECT_FALSE(MainWindow()->GetOpenTemplates().Get(1)->IsSaved());
}

TEST_F(MainWindowFileTest, DroppedTemplateFilesOpenOnlyWhenEveryOneIsATemplateFile)
{
    Start();
    const auto one = WriteFile("one.syx", TemplateDumps::Named("One"));
    const auto two = WriteFile("two.syx", TemplateDumps::Named("Two"));
    const auto capital = WriteFile("three.SYX", TemplateDumps::Named("Three"));
    const auto folder = m_home / "folder.syx";
    std::filesystem::create_directories(folder);
    CSyxFileDropTarget target(MainWindow());
    auto list = [](std::initializer_list<std::filesystem::path> paths) {
        wxArrayString files;
        for (const auto& path : paths)
            files.push_back(path.string());
        return files;
    };
    const auto text = WriteFile("notes.syx.txt", TemplateDumps::Named("Text"));
    EXPECT_FALSE(target.OnDropFiles(0, 0, list({one, folder})));
    EXPECT_FALSE(target.OnDropFiles(0, 0, list({one, text})));
    EXPECT_FALSE(target.OnDropFiles(0, 0, wxArrayString()));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);

    // The extension in any case, as the Open dialog shows the files.
    EXPECT_TRUE(target.OnDropFiles(0, 0, list({one, two, capital})));
    RunIdle();
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 3);
    EXPECT_EQ(CurrentName(), "Three");
    EXPECT_EQ(MainWindow()->GetOpenTemplates().Get(2)->GetFileName(), one.string());
}
} // namespace

namespace
{
TEST_F(MainWindowFileTest, ClosingATemplateLetsTheSettingsWindowGoOfItsControls)
{
    Start();
    OpenFile("one.syx", "One");
    CPlacedControl control(3, Current()->GetControl(3));
    control.ShowInEditWindow(false);
    CountingObserver observer;
    MainWindow()->SetSnapshotObserver(&observer);
    MainWindow()->AddActionObserver(&observer);
    ASSERT_TRUE(MenuCommand(F::kIdClose));
    EXPECT_FALSE(MainWindow()->GetEditControlDialog()->IsShown());
    EXPECT_EQ(MainWindow()->GetEditControlDialog()->GetControl(), nullptr);
    App().NotifySnapshotObserver();
    EXPECT_EQ(MainWindow()->NotifyActionObservers(), 0);
    EXPECT_EQ(observer.Count, 0);
}
} // namespace

namespace
{
// The status bar names a template only while that template is shown.
TEST_F(MainWindowFileTest, TheStatusBarNamesNoTemplateThatIsNotShown)
{
    struct Case
    {
        const char* Name;
        // Leaves a text about b.syx in the status bar.
        std::function<void(const std::filesystem::path& b)> Say;
        // Shows another template.
        int Command;
    };
    const Case cases[] = {
        {"opened, then another chosen", [](const auto&) {}, F::kIdTemplateFirst + 1},
        {"saved, then another chosen", [this](const auto&) { ASSERT_TRUE(MenuCommand(F::kIdSave)); },
         F::kIdTemplateFirst + 1},
        {"opened, then a new one", [](const auto&) {}, F::kIdNew},
        {"opened, then closed", [](const auto&) {}, F::kIdClose},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        while (Current())
            MainWindow()->CloseCurrentTemplate();
        OpenFile("a.syx", "A");
        const auto b = OpenFile("b.syx", "B");
        c.Say(b);
        ASSERT_TRUE(StatusText().Contains(b.string())) << StatusText();
        // Shown again, b is still what the text is about.
        ASSERT_TRUE(MenuCommand(F::kIdTemplateFirst));
        EXPECT_TRUE(StatusText().Contains(b.string())) << StatusText();

        ASSERT_TRUE(MenuCommand(c.Command));
        ASSERT_NE(CurrentName(), "B");
        EXPECT_FALSE(StatusText().Contains(b.string())) << StatusText();
    }
}
} // namespace
