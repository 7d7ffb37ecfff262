#pragma once

#include "Common/app/ChooseFile.h"
#include "tests/support/ProcessState.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <wx/modalhook.h>
#include <wx/string.h>

#include <sys/time.h>

class wxDialog;
class wxMenu;

// Failures show texts as texts, not as lists of characters.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MIDI
{
class VirtualService;
}

class CEditorApp;
class CMainFrame;

// Runs the real application object's start-up and exit inside a GUI test:
// a home, configuration and state folder of its own, message boxes recorded
// and answered instead of shown, the bell and the browser recorded, and the
// virtual MIDI service in place of the system's (no devices until the test
// adds some to m_midi before StartApp).
class AppFixture : public testing::Test
{
protected:
    struct Message
    {
        wxString Text;
        wxString Caption;
        long Style;
    };

    // One item of a popup menu as it was shown; a submenu's items in Items.
    struct PopupItem
    {
        int Id;
        wxString Label;
        wxItemKind Kind;
        bool Enabled;
        bool Checked;
        std::vector<PopupItem> Items;
    };
    using PopupMenu = std::vector<PopupItem>;

    void SetUp() override;
    void TearDown() override;

    // Runs the application's start-up with these command-line arguments
    // (after the program name). Returns what start-up returned.
    bool StartApp(const std::vector<std::string>& arguments = {});
    // Starts the editor with these virtual MIDI devices (their ids, in
    // order), no start-up action, and the start-up messages forgotten.
    std::vector<int> StartEditor(const std::vector<std::string>& devices = {});
    // Closes the main window and runs the application's exit.
    void StopApp();
    // Runs idle passes and pending events; after each, the virtual MIDI
    // service does what it was given (deliveries, and completions that are
    // not held back), as a device would between two passes.
    void RunIdle(int passes = 1);
    // Runs idle passes until done() holds; the test fails (and false comes
    // back) only when it still does not after a limit that a loaded machine
    // never reaches: what a pass hands to another thread may take a while.
    bool RunIdleUntil(const std::function<bool()>& done, const std::string& what);
    // The virtual device takes the System Exclusive message it has in hand
    // (which the editor may take a few passes to hand over), and the
    // editor hears of it.
    void DeviceTakesOne(int device);

    // A resource folder made for this test, with the panel's pictures and,
    // unless told, the font, copied from the sources.
    std::filesystem::path MakeResourceFolder(bool withFont = true);
    void UseResourceFolder(const std::filesystem::path& folder);

    // A file in the test's home folder with these bytes; its path.
    std::filesystem::path WriteFile(const std::string& name, const std::vector<unsigned char>& bytes);
    static std::vector<unsigned char> ReadFile(const std::filesystem::path& path);

    // Writes preference keys before start-up.
    void WritePreferences(const std::vector<std::pair<std::string, std::string>>& keys);
    std::filesystem::path PreferencesFile() const;

    CEditorApp& App();
    CMainFrame* MainWindow();

    // Sends a menu command to the main window as choosing the item does;
    // false (and nothing sent) when the item is missing or disabled.
    bool MenuCommand(int id);
    // Runs action once the next modal dialog's loop is running (the dialog
    // is then the active top-level window), so that the test can drive it.
    // A modal dialog that no such action waits for is not shown: it ends
    // at once with -1 and its title goes to m_unattendedDialogs.
    void WhenModal(std::function<void(wxDialog& dialog)> action);
    // The text of a field of the main window's status bar.
    wxString StatusText(int field = 0);
    // The name of the template the main window shows; "(none)" when none.
    wxString CurrentTemplateName();
    // The texts of the message boxes shown so far, in order.
    std::vector<wxString> MessageTexts() const;

    // Removed with everything in it when the test ends.
    CTempFolder m_homeFolder;
    std::filesystem::path m_home;
    std::vector<Message> m_messages;
    // Answers each message box; OK (4) when unset.
    std::function<int(const Message&)> m_answer;
    int m_beeps = 0;
    std::vector<wxString> m_launchedURLs;
    // Whether a browser takes the URLs launched.
    bool m_browserOpens = true;
    // The main window's popup menus, in the order shown, and the item the
    // user chooses in each (searched in submenus too); an item that is
    // missing or disabled, or wxID_NONE (when unset), closes the menu.
    std::vector<PopupMenu> m_popups;
    std::function<int(const PopupMenu&)> m_popupChoice;
    std::shared_ptr<MIDI::VirtualService> m_midi;
    // The file dialogs asked for, and the answers they get in order: a path
    // (OK) or nothing (cancel). A dialog with no answer left is cancelled.
    std::vector<CFileDialogRequest> m_fileDialogs;
    std::deque<std::optional<wxString>> m_fileAnswers;
    // Runs while each file dialog is open, before it is answered (what
    // happens meanwhile).
    std::function<void(const CFileDialogRequest&)> m_whileFileDialog;
    // The titles of the modal dialogs that ended unshown, in order.
    std::vector<wxString> m_unattendedDialogs;

private:
    static PopupMenu SnapshotMenu(const wxMenu& menu);

    std::unique_ptr<CScopedEnvironment> m_environment;
    std::unique_ptr<CSignalDispositions> m_signals;
    itimerval m_alarm{};
    std::unique_ptr<wxModalDialogHook> m_modalHook;
    int m_modalActions = 0;
    bool m_started = false;
    bool m_stopped = false;
};
