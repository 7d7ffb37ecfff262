#pragma once

#include <gtest/gtest.h>

#include <wx/string.h>

#include <filesystem>
#include <functional>
#include <memory>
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

    void SetUp() override;
    void TearDown() override;

    // Runs the application's start-up with these command-line arguments
    // (after the program name). Returns what start-up returned.
    bool StartApp(const std::vector<std::string>& arguments = {});
    // Closes the main window and runs the application's exit.
    void StopApp();
    // Runs idle passes and pending events.
    void RunIdle(int passes = 1);

    // A resource folder made for this test, with a usable font unless told.
    std::filesystem::path MakeResourceFolder(bool withFont = true);
    void UseResourceFolder(const std::filesystem::path& folder);

    // Writes preference keys before start-up.
    void WritePreferences(const std::vector<std::pair<std::string, std::string>>& keys);
    std::filesystem::path PreferencesFile() const;

    CEditorApp& App();
    CMainFrame* MainWindow();

    std::filesystem::path m_home;
    std::vector<Message> m_messages;
    // Answers each message box; OK (4) when unset.
    std::function<int(const Message&)> m_answer;
    int m_beeps = 0;
    std::vector<wxString> m_launchedURLs;
    std::shared_ptr<MIDI::VirtualService> m_midi;

private:
    std::vector<std::pair<std::string, std::string>> m_savedEnvironment;
    bool m_started = false;
    bool m_stopped = false;
};
