// The editor left alone with a template open and a virtual MIDI device:
// start-up time, the CPU it uses over 10 s of idling, and how long a key
// pressed through the X server takes to reach the program's event handler.
// Runs the real application object on the current display:
//   xvfb-run -a build/release/bench/bench_app_idle
#include "bench/RunningEditor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <wx/uiaction.h>

#include <sys/resource.h>

namespace
{
using Clock = CRunningEditor::Clock;

// Started once for all the benchmarks: the toolkit starts once a process.
CRunningEditor* s_editor = nullptr;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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
        // Settle: the first paint, the start-up's own passes.
        editor.RunFor(std::chrono::seconds(1));
        const long passesBefore = editor.Editor().Passes;
        const double cpuBefore = CpuSeconds();
        const Clock::time_point start = Clock::now();
        editor.RunFor(std::chrono::seconds(10));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = CpuSeconds() - cpuBefore;

        state.SetIterationTime(wall);
        state.counters["startup_ms"] = Milliseconds(editor.StartupTime);
        state.counters["idle_cpu_percent"] = 100.0 * cpu / wall;
        state.counters["idle_passes_per_s"] = static_cast<double>(editor.Editor().Passes - passesBefore) / wall;
    }
}
BENCHMARK(BM_IdleWithATemplateOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A key (Shift, which does nothing here) pressed through the X server while
// the editor idles: the time until its key-down event reaches the program.
void BM_KeyPressToHandler(benchmark::State& state)
{
    CRunningEditor& editor = *s_editor;
    CMainFrame* window = editor.Editor().GetMainWindow();
    wxUIActionSimulator keyboard;
    const wxRect frame = window->GetScreenRect();
    keyboard.MouseMove(frame.GetPosition() + wxPoint(frame.width / 2, frame.height / 2));
    window->Raise();
    window->SetFocus();
    editor.RunFor(std::chrono::milliseconds(300));

    std::vector<double> latencies;
    Clock::time_point pressed;
    bool waiting = false;
    editor.Editor().OnEvent = [&](wxEvent& event) {
        if (waiting && event.GetEventType() == wxEVT_KEY_DOWN)
        {
            latencies.push_back(Milliseconds(Clock::now() - pressed));
            waiting = false;
        }
    };
    for (auto _ : state)
    {
        // Idle first: nothing paces the passes when the key comes.
        editor.RunFor(std::chrono::milliseconds(100));
        waiting = true;
        pressed = Clock::now();
        keyboard.KeyDown(WXK_SHIFT);
        editor.RunUntil([&] { return !waiting || Clock::now() - pressed > std::chrono::seconds(2); },
                        std::chrono::milliseconds(5));
        keyboard.KeyUp(WXK_SHIFT);
        if (waiting)
        {
            state.SkipWithError("the key never reached the program (focus?)");
            break;
        }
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
