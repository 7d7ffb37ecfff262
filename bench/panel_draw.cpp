// One full repaint of the Tessel's device panel into a back buffer, and
// one repaint after the mouse moved onto another control. Needs a display:
//   xvfb-run -a build/release/bench/bench_panel_draw
#include "Common/app/DevicePanel.h"
#include "Common/app/LCDFont.h"
#include "Common/model/EditorTemplate.h"
#include "product/TesselEditorApp.h"
#include "product/TesselPanel.h"
#include "tests/support/ShowcaseTemplate.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

namespace
{
// The application object without its start-up: the panel asks it for the
// traits, the view type and the main window (none here).
struct SPanelBench
{
    SPanelBench()
    {
        setenv("TESSEL_RESOURCES", TESSEL_BENCH_RESOURCES, 0);
        wxApp::SetInstance(new CTesselEditorApp);
        int argc = 1;
        char name[] = "bench_panel_draw";
        char* argv[] = {name, nullptr};
        Started = wxEntryStart(argc, argv);
        if (!Started)
            return;
        SetEditorHost(&wxGetApp());
        wxInitAllImageHandlers();
        Started = CLCDFont::Load(wxString(TESSEL_BENCH_RESOURCES) + "/Font.png");
        Template.reset(wxGetApp().CreateTemplate());
        Template->SetDefaults();
        ShowcaseTemplate::Fill(*Template);
        Panel = std::make_unique<CTesselPanel>();
        Panel->SetTemplate(Template.get());
        Buffer.Create(Panel->GetWidth(), Panel->GetHeight());
        // Two selected controls, as while editing.
        Panel->SelectControlByID(2, true);
        Panel->SelectControlByID(19, true);
    }

    bool Started = false;
    std::unique_ptr<CEditorTemplate> Template;
    std::unique_ptr<CTesselPanel> Panel;
    wxBitmap Buffer;
};

// The shared panel, or null (and the benchmark skipped) when it could not
// be made.
SPanelBench* Bench(benchmark::State& state)
{
    static SPanelBench bench;
    if (bench.Started)
        return &bench;
    state.SkipWithError("no display or no font");
    return nullptr;
}

void BM_FullRepaint(benchmark::State& state)
{
    SPanelBench* bench = Bench(state);
    if (!bench)
        return;
    wxMemoryDC dc(bench->Buffer);
    for (auto _ : state)
        bench->Panel->Draw(dc);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_HoverRepaint(benchmark::State& state)
{
    SPanelBench* bench = Bench(state);
    if (!bench)
        return;
    wxMemoryDC dc(bench->Buffer);
    const wxPoint points[] = {bench->Panel->GetControlCentre(0), bench->Panel->GetControlCentre(1)};
    int i = 0;
    for (auto _ : state)
    {
        // The mouse comes onto another control, which asks for a repaint.
        if (bench->Panel->OnMouseMove(points[i++ % 2]))
            bench->Panel->Draw(dc);
    }
}
BENCHMARK(BM_HoverRepaint)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
