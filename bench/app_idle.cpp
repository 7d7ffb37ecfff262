// Start-up time to the first idle pass, and CPU use while the editor sits
// idle for 10 s. Runs the real application object on the current display:
//   xvfb-run -a build/release/bench/bench_app_idle
#include "product/TesselEditorApp.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <cstdlib>

#include <wx/init.h>

#include <sys/resource.h>

namespace
{
using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The editor as it runs, with the first idle pass timed and the loop ended
// after the idle period.
class CBenchApp : public CTesselEditorApp
{
public:
    bool ProcessIdle() override
    {
        const Clock::time_point now = Clock::now();
        if (!FirstIdle)
        {
            FirstIdle = now;
            IdleCpuStart = CpuSeconds();
        }
        else if (now - *FirstIdle >= IdlePeriod)
        {
            IdleCpuEnd = CpuSeconds();
            IdleEnd = now;
            ExitMainLoop();
            return false;
        }
        return CTesselEditorApp::ProcessIdle();
    }

    std::optional<Clock::time_point> FirstIdle;
    Clock::time_point IdleEnd;
    double IdleCpuStart = 0, IdleCpuEnd = 0;
    std::chrono::seconds IdlePeriod{10};
};

void BM_StartupAndIdle(benchmark::State& state)
{
    for (auto _ : state)
    {
        setenv("TESSEL_RESOURCES", TESSEL_BENCH_RESOURCES, 0);
        // Keep the user's own preferences out of it.
        const CTempFolder home;
        if (home.Path().empty())
        {
            state.SkipWithError("no temporary folder");
            return;
        }
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        CEditorApp::SetMessageBoxHandler([](const wxString&, const wxString&, long) { return wxOK; });
        auto* app = new CBenchApp;
        wxApp::SetInstance(app);
        int argc = 1;
        char name[] = "TesselEditor";
        char* argv[] = {name, nullptr};
        const Clock::time_point start = Clock::now();
        if (!wxEntryStart(argc, argv) || !app->CallOnInit())
        {
            state.SkipWithError("the editor did not start (display? resources?)");
            return;
        }
        app->OnRun();
        const double startup = std::chrono::duration<double>(*app->FirstIdle - start).count();
        const double idleWall = std::chrono::duration<double>(app->IdleEnd - *app->FirstIdle).count();
        state.SetIterationTime(startup);
        state.counters["startup_ms"] = startup * 1000;
        state.counters["idle_cpu_percent"] = 100.0 * (app->IdleCpuEnd - app->IdleCpuStart) / idleWall;
        app->OnExit();
        wxEntryCleanup();
    }
}
BENCHMARK(BM_StartupAndIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
