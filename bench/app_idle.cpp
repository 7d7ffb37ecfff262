// The editor left alone with a template open and a virtual MIDI device:
// start-up time, the CPU it uses over 10 s of idling, and how long a key
// pressed through the X server takes to reach the program's handlers.
// Runs the real application object on the current display:
//   xvfb-run -a build/release/bench/bench_app_idle
#include "bench/RunningEditor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

namespace
{
using Clock = CRunningEditor::Clock;

// Started once for all the benchmarks: the toolkit starts once a process.
CRunningEditor* s_editor = nullptr;

// The time on a processor of every thread of the process but the calling
// one (the meter's own wake-ups are not the editor's), to the nanosecond.
double OtherThreadsCpuSeconds()
{
    const std::string self = std::to_string(gettid());
    long long nanoseconds = 0;
    const std::filesystem::path tasks = "/proc/self/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks))
    {
        if (task.path().filename() == self)
            continue;
        long long onProcessor = 0;
        std::ifstream(task.path() / "schedstat") >> onProcessor;
        nanoseconds += onProcessor;
    }
    return static_cast<double>(nanoseconds) / 1e9;
}

double Milliseconds(Clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

void BM_IdleWithATemplateOpen(benchmark::State& state)
{
    CRunningEditor& editor = *s_editor;
    for (auto _ : state)
    {
        // Read from a thread of the benchmark's own, so that nothing wakes
        // the editor to measure it: from 3 s after its loop started (the
        // first paint, the start-up's own passes) for 10 s, every thread of
        // the editor.
        double cpu = 0;
        long passes = 0;
        std::thread meter([&] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            const long passesBefore = editor.Editor().Passes;
            const double cpuBefore = OtherThreadsCpuSeconds();
            std::this_thread::sleep_for(std::chrono::seconds(10));
            cpu = OtherThreadsCpuSeconds() - cpuBefore;
            passes = editor.Editor().Passes - passesBefore;
        });
        editor.RunFor(std::chrono::seconds(14));
        meter.join();

        state.SetIterationTime(10);
        state.counters["startup_ms"] = Milliseconds(editor.StartupTime);
        state.counters["idle_cpu_percent"] = 100.0 * cpu / 10;
        state.counters["idle_passes_per_s"] = static_cast<double>(passes) / 10;
    }
}
BENCHMARK(BM_IdleWithATemplateOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Runs xdotool to press keys through the X server; the time it ended, when
// the keys are with the server.
Clock::time_point PressThroughX(const char* keys)
{
    const char* arguments[] = {"xdotool", "key", "--delay", "0", keys, nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdotool", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return Clock::time_point();
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Clock::now() : Clock::time_point();
}

// Ctrl+A (Select All) pressed through the X server while the editor idles:
// the time from the key being with the server to its menu command reaching
// the program's handlers.
void BM_KeyPressToHandler(benchmark::State& state)
{
    CRunningEditor& editor = *s_editor;
    CMainFrame* window = editor.Editor().GetMainWindow();
    // Without a window manager the keys go where the pointer is.
    const wxRect frame = window->GetScreenRect();
    const std::string where =
        std::to_string(frame.x + frame.width / 2) + " " + std::to_string(frame.y + frame.height / 2);
    if (std::system(("xdotool mousemove --sync " + where).c_str()) != 0)
    {
        state.SkipWithError("xdotool cannot move the pointer");
        return;
    }
    editor.RunFor(std::chrono::milliseconds(300));

    std::vector<double> latencies;
    std::atomic<bool> handled{false};
    Clock::time_point handledAt;
    editor.Editor().OnEvent = [&](wxEvent& event) {
        if (event.GetEventType() == wxEVT_MENU && event.GetId() == CMainFrame::kIdSelectAll)
        {
            handledAt = Clock::now();
            handled = true;
        }
    };
    for (auto _ : state)
    {
        // Idle first: nothing paces the passes when the key comes.
        editor.RunFor(std::chrono::milliseconds(100));
        handled = false;
        std::atomic<bool> pressed{false};
        Clock::time_point withServer;
        std::thread keyboard([&] {
            withServer = PressThroughX("ctrl+a");
            pressed = true;
        });
        const Clock::time_point start = Clock::now();
        editor.RunUntil([&] { return (handled && pressed) || Clock::now() - start > std::chrono::seconds(3); },
                        std::chrono::milliseconds(5));
        keyboard.join();
        if (!handled || withServer == Clock::time_point())
        {
            state.SkipWithError("the key never reached the program (xdotool? focus?)");
            break;
        }
        // The handler may run before this thread hears that xdotool ended.
        latencies.push_back(std::max(0.0, Milliseconds(handledAt - withServer)));
        state.SetIterationTime(latencies.back() / 1000);
    }
    editor.Editor().OnEvent = nullptr;
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["max_ms"] = latencies.back();
}
BENCHMARK(BM_KeyPressToHandler)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunEditorBenchmarks(argc, argv, s_editor);
}
