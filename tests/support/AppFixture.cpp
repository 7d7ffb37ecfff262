#include "tests/support/AppFixture.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/ChooseFile.h"
#include "Common/app/EditorApp.h"
#include "Common/app/Launch.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/crashreport/CrashReporter.h"
#include "Common/model/EditorTemplate.h"
#include "midi/MIDIClient.h"
#include "midi/MIDIManager.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

#include <sys/time.h>
#include <unistd.h>

namespace
{
// Ends the modal dialogs that the test does not drive before they show.
class CUnattendedDialogs final : public wxModalDialogHook
{
public:
    CUnattendedDialogs(const int& awaited, std::vector<wxString>& titles) : m_awaited(awaited), m_titles(titles)
    {
        Register();
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (m_awaited > 0)
            return wxID_NONE;
        m_titles.push_back(dialog->GetTitle());
        return -1;
    }

private:
    const int& m_awaited;
    std::vector<wxString>& m_titles;
};
}

AppFixture::PopupMenu AppFixture::SnapshotMenu(const wxMenu& menu)
{
    PopupMenu items;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        items.push_back({item->GetId(), item->GetItemLabel(), item->GetKind(), item->IsEnabled(),
                         item->IsCheckable() && item->IsChecked(),
                         item->GetSubMenu() ? SnapshotMenu(*item->GetSubMenu()) : PopupMenu{}});
    }
    return items;
}

void AppFixture::SetUp()
{
    m_home = m_homeFolder.Path();

    m_environment = std::make_unique<CScopedEnvironment>();
    m_environment->Set("HOME", m_home.string());
    m_environment->Set("XDG_CONFIG_HOME", (m_home / ".config").string());
    m_environment->Set("XDG_STATE_HOME", (m_home / ".local" / "state").string());
    m_environment->Set("XDG_DATA_HOME", (m_home / ".local" / "share").string());
    m_environment->Set("XDG_CACHE_HOME", (m_home / ".cache").string());
    // The program's start-up takes these over for the rest of its life
    // (the termination signals and their time limit, file-size limits
    // reported as failed writes, the crash signals).
    m_signals = std::make_unique<CSignalDispositions>(std::initializer_list<int>{
        SIGTERM, SIGINT, SIGALRM, SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT});
    ::getitimer(ITIMER_REAL, &m_alarm);

    CEditorApp::SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long style) {
        m_messages.push_back({text, caption, style});
        return m_answer ? m_answer(m_messages.back()) : wxOK;
    });
    CEditorApp::SetBeepHandler([this] { ++m_beeps; });
    // A crashing test keeps the sanitizers' report.
    SuppressCrashHandler(true);
    SetURLLauncher([this](const wxString& url) {
        m_launchedURLs.push_back(url);
        return m_browserOpens;
    });
    SetFileDialogHandler([this](const CFileDialogRequest& request) -> std::optional<wxString> {
        m_fileDialogs.push_back(request);
        if (m_whileFileDialog)
            m_whileFileDialog(request);
        if (m_fileAnswers.empty())
            return std::nullopt;
        std::optional<wxString> answer = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        return answer;
    });
    m_modalHook = std::make_unique<CUnattendedDialogs>(m_modalActions, m_unattendedDialogs);

    CMainFrame::SetPopupMenuHandler([this](CMainFrame& window, wxMenu& menu, const wxPoint&) {
        m_popups.push_back(SnapshotMenu(menu));
        const int choice = m_popupChoice ? m_popupChoice(m_popups.back()) : wxID_NONE;
        wxMenuItem* item = choice == wxID_NONE ? nullptr : menu.FindItem(choice);
        if (!item || !item->IsEnabled())
            return;
        wxCommandEvent event(wxEVT_MENU, choice);
        event.SetEventObject(&window);
        if (item->IsCheckable())
            event.SetInt(item->IsChecked() ? 0 : 1);
        window.ProcessWindowEvent(event);
    });

    MIDIManager::ResetForTesting();
    m_midi = std::make_shared<MIDI::VirtualService>();
    MIDI::SetService(m_midi);
}

void AppFixture::TearDown()
{
    StopApp();
    MIDIManager::ResetForTesting();
    MIDI::SetService(nullptr);
    m_midi.reset();
    CEditorApp::SetMessageBoxHandler(nullptr);
    CEditorApp::SetBeepHandler(nullptr);
    SetURLLauncher(nullptr);
    SetFileDialogHandler(nullptr);
    m_modalHook.reset();
    CMainFrame::SetPopupMenuHandler(nullptr);
    // A time limit the program started on a signal ends with the test.
    ::setitimer(ITIMER_REAL, &m_alarm, nullptr);
    m_signals.reset();
    m_environment.reset();
}

CEditorApp& AppFixture::App()
{
    return wxGetApp();
}

CMainFrame* AppFixture::MainWindow()
{
    return App().GetMainWindow();
}

bool AppFixture::MenuCommand(int id)
{
    CMainFrame* window = MainWindow();
    wxMenuItem* item = window && window->GetMenuBar() ? window->GetMenuBar()->FindItem(id) : nullptr;
    if (!item || !item->IsEnabled())
        return false;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    if (item->IsCheckable())
    {
        // Choosing a check item toggles it before the command arrives.
        item->Check(!item->IsChecked());
        event.SetInt(item->IsChecked() ? 1 : 0);
    }
    window->ProcessWindowEvent(event);
    return true;
}

void AppFixture::WhenModal(std::function<void(wxDialog& dialog)> action)
{
    ++m_modalActions;
    App().CallAfter([this, action = std::move(action)] {
        // Dialogs that the action opens are not awaited unless it says so.
        --m_modalActions;
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal())
            {
                action(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no modal dialog is running";
    });
}

wxString AppFixture::StatusText(int field)
{
    CMainFrame* window = MainWindow();
    return window && window->GetStatusBar() ? window->GetStatusBar()->GetStatusText(field) : wxString();
}

wxString AppFixture::CurrentTemplateName()
{
    const CEditorTemplate* current = MainWindow() ? MainWindow()->GetCurrentTemplate() : nullptr;
    return current ? current->GetName() : wxString("(none)");
}

std::vector<wxString> AppFixture::MessageTexts() const
{
    std::vector<wxString> texts;
    for (const Message& message : m_messages)
        texts.push_back(message.Text);
    return texts;
}

bool AppFixture::StartApp(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{"TesselEditor"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : all)
        pointers.push_back(argument.data());
    App().argc = static_cast<int>(pointers.size());
    App().argv.Init(App().argc, pointers.data());
    m_started = App().OnInit();
    m_stopped = false;
    return m_started;
}

std::vector<int> AppFixture::StartEditor(const std::vector<std::string>& devices)
{
    MakeResourceFolder();
    std::vector<int> ids;
    for (const std::string& name : devices)
        ids.push_back(m_midi->AddDevice(name));
    WritePreferences({{"StartupAction", "1"}});
    EXPECT_TRUE(StartApp());
    m_messages.clear();
    return ids;
}

void AppFixture::StopApp()
{
    if (!m_started || m_stopped)
        return;
    m_stopped = true;
    if (CMainFrame* window = MainWindow())
    {
        window->Destroy();
        App().ProcessPendingEvents();
        App().wxApp::ProcessIdle(); // deletes the destroyed window
    }
    App().OnExit();
    // The layouts go with the test's folder; a later test loads its own.
    wxXmlResource::Get()->Unload(GetResourcePath("Common", "xrc"));
}

void AppFixture::RunIdle(int passes)
{
    for (int i = 0; i < passes; ++i)
    {
        App().ProcessPendingEvents();
        App().ProcessIdle();
        App().RunIdlePass();
        if (m_midi)
            m_midi->WaitIdle();
    }
}

bool AppFixture::RunIdleUntil(const std::function<bool()>& done, const std::string& what)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > limit)
        {
            ADD_FAILURE() << "no " << what << " within two minutes";
            return false;
        }
        RunIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void AppFixture::DeviceTakesOne(int device)
{
    if (!RunIdleUntil([&] { return m_midi->SendsInFlight(device) > 0; }, "message in the device's hands"))
        return;
    const std::size_t underWay = MIDIManager::GetSendsUnderWay().size();
    m_midi->CompletePending(device);
    RunIdleUntil([&] { return MIDIManager::GetSendsUnderWay().size() < underWay; },
                 "word of the message the device took");
}

std::filesystem::path AppFixture::MakeResourceFolder(bool withFont)
{
    const std::filesystem::path folder = m_home / "resources";
    std::filesystem::create_directories(folder);
    const std::filesystem::path source = std::filesystem::path(std::getenv("TESSEL_SOURCE_DIR")) / "resources";
    std::filesystem::copy_file(source / "Common.xrc", folder / "Common.xrc",
                               std::filesystem::copy_options::overwrite_existing);
    // The device panel's pictures (it takes its size from the background)
    // and the display's font, as they ship: a missing one fails the test.
    std::vector<const char*> pictures{"Background.png", "Keyboard.png",      "zoneleft.png",  "zoneleftgrey.png",
                                      "zoneright.png",  "zonerightgrey.png", "signatures.png"};
    if (withFont)
        pictures.push_back("Font.png");
    for (const char* picture : pictures)
        std::filesystem::copy_file(source / picture, folder / picture, std::filesystem::copy_options::overwrite_existing);
    UseResourceFolder(folder);
    return folder;
}

void AppFixture::UseResourceFolder(const std::filesystem::path& folder)
{
    m_environment->Set("TESSEL_RESOURCES", folder.string());
}

std::filesystem::path AppFixture::WriteFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    const std::filesystem::path path = m_home / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<unsigned char> AppFixture::ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path AppFixture::PreferencesFile() const
{
    return GetSettingsFilePath("Tessel Editor").ToStdString();
}

void AppFixture::WritePreferences(const std::vector<std::pair<std::string, std::string>>& keys)
{
    const std::filesystem::path file = PreferencesFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    for (const auto& [key, value] : keys)
        out << key << "=" << value << "\n";
}
