#pragma once

// The real editor started in this process on the current display, with a
// virtual MIDI device "Tessel" (opened as input and output), a home of its
// own whose preferences open a new template at start-up, and its message
// boxes answered; the benchmarks run its main loop.
#include "Common/app/MainFrame.h"
#include "midi/MIDIClient.h"
#include "midi/MIDIManagerTesting.h"
#include "midi/VirtualService.h"
#include "product/TesselEditorApp.h"
#include "tests/support/PrivateHome.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>

class CRunningEditor
{
public:
    using Clock = std::chrono::steady_clock;

    // Counts the idle passes and shows every event to the benchmark.
    class App : public CTesselEditorApp
    {
    public:
        void RunIdlePass() override
        {
            ++Passes;
            CTesselEditorApp::RunIdlePass();
        }
        int FilterEvent(wxEvent& event) override
        {
            // Nobody answers a modal dialog (the new template's settings):
            // each is cancelled as soon as it shows.
            if (event.GetEventType() == wxEVT_INIT_DIALOG)
                if (auto* dialog = wxDynamicCast(event.GetEventObject(), wxDialog))
                    dialog->CallAfter([dialog] {
                        if (dialog->IsModal())
                            dialog->EndModal(wxID_CANCEL);
                    });
            if (OnEvent)
                OnEvent(event);
            return CTesselEditorApp::FilterEvent(event);
        }

        // Read by the benchmarks' meters on threads of their own.
        std::atomic<long> Passes{0};
        std::function<void(wxEvent&)> OnEvent;
    };

    CRunningEditor()
    {
        if (!std::getenv("TESSEL_RESOURCES"))
            m_home.Environment().Set("TESSEL_RESOURCES", TESSEL_BENCH_RESOURCES);
        std::filesystem::create_directories(m_home.Path() / ".config");
        std::ofstream(m_home.Path() / ".config" / "Tessel Editor.conf") << "StartupAction=2\n";
        CEditorApp::SetMessageBoxHandler([](const wxString&, const wxString&, long) { return wxOK; });
        MIDIManager::ResetForTesting();
        m_midi = std::make_shared<MIDI::VirtualService>();
        m_device = m_midi->AddDevice("Tessel");
        MIDI::SetService(m_midi);

        m_app = new App;
        wxApp::SetInstance(m_app);
        int argc = 1;
        char name[] = "TesselEditor";
        char* argv[] = {name, nullptr};
        const Clock::time_point start = Clock::now();
        m_started = wxEntryStart(argc, argv);
        // A toolkit error box would wait for a click that never comes.
        if (m_started)
            delete wxLog::SetActiveTarget(new wxLogStderr);
        m_started = m_started && m_app->CallOnInit();
        StartupTime = Clock::now() - start;
    }

    ~CRunningEditor()
    {
        if (m_started)
        {
            if (CMainFrame* window = m_app->GetMainWindow())
            {
                window->Destroy();
                m_app->ProcessPendingEvents();
                m_app->wxApp::ProcessIdle(); // deletes the destroyed window
            }
            m_app->OnExit();
        }
        wxEntryCleanup();
        MIDIManager::ResetForTesting();
        MIDI::SetService(nullptr);
        CEditorApp::SetMessageBoxHandler(nullptr);
    }

    bool Started() const { return m_started; }
    App& Editor() { return *m_app; }
    MIDI::VirtualService& Midi() { return *m_midi; }
    MIDI::VirtualService::DeviceId Device() const { return m_device; }

    // Runs the main loop for this long; one timer ends it.
    void RunFor(std::chrono::milliseconds time)
    {
        wxTimer end;
        end.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_app->ExitMainLoop(); });
        end.StartOnce(static_cast<int>(time.count()));
        m_app->OnRun();
    }

    // Runs the main loop until done() says so, asked every `every`.
    void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds every)
    {
        wxTimer check;
        check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (done())
                m_app->ExitMainLoop();
        });
        check.Start(static_cast<int>(every.count()));
        m_app->OnRun();
    }

    Clock::duration StartupTime{};

private:
    CPrivateHome m_home;
    std::shared_ptr<MIDI::VirtualService> m_midi;
    MIDI::VirtualService::DeviceId m_device = 0;
    App* m_app = nullptr;
    bool m_started = false;
};

// The main() of a benchmark program that drives the editor: starts it once
// (the toolkit starts once a process) into `editor`, runs the benchmarks,
// ends it.
inline int RunEditorBenchmarks(int argc, char** argv, CRunningEditor*& editor)
{
    benchmark::Initialize(&argc, argv);
    CRunningEditor running;
    if (!running.Started() || !running.Editor().GetMainWindow())
    {
        std::fprintf(stderr, "the editor did not start (display? resources?)\n");
        return 1;
    }
    editor = &running;
    benchmark::RunSpecifiedBenchmarks();
    editor = nullptr;
    benchmark::Shutdown();
    return 0;
}
