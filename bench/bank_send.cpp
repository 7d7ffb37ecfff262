// The time a whole bank takes to reach the device, against its floor: a
// pause after each of the 33 entries and every byte at the device's rate
// (31250 baud, 3125 bytes a second). Runs the real application and the bulk
// dump dialog on the current display, with a virtual device that takes each
// entry in the time its bytes need at that rate:
//   xvfb-run -a build/release/bench/bench_bank_send
#include "Common/app/ChooseFile.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/TemplateModel.h"
#include "Common/transfer/BankFile.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "Common/transfer/TransferPacing.h"
#include "midi/MIDIClient.h"
#include "midi/VirtualService.h"
#include "product/TesselBulkDump.h"
#include "product/TesselEditorApp.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <wx/init.h>
#include <wx/xrc/xmlres.h>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double kDeviceBytesPerSecond = 3125.0;
constexpr int kEntryLength = 4112;

void BM_BankSend(benchmark::State& state)
{
    for (auto _ : state)
    {
        setenv("TESSEL_RESOURCES", TESSEL_BENCH_RESOURCES, 0);
        const CTempFolder home;
        setenv("HOME", home.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        std::ofstream(home.Path("Tessel Editor.conf")) << "StartupAction=1\n";
        CEditorApp::SetMessageBoxHandler([](const wxString&, const wxString&, long) { return wxOK; });

        auto midi = std::make_shared<MIDI::VirtualService>();
        const auto tessel = midi->AddDevice("Tessel MIDI");
        // The device has an entry once its bytes have crossed the wire.
        const auto wireTime = std::chrono::milliseconds(
            static_cast<long>(std::lround(kEntryLength * 1000.0 / kDeviceBytesPerSecond)));
        midi->SetCompletion(tessel, MIDI::VirtualService::Completion::Delayed, wireTime);
        MIDI::SetService(midi);

        auto* app = new CTesselEditorApp;
        wxApp::SetInstance(app);
        int argc = 1;
        char name[] = "TesselEditor";
        char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv) || !app->CallOnInit())
        {
            state.SkipWithError("the editor did not start (display? resources?)");
            return;
        }

        const wxString bankPath = home.Path("bank.blk").string();
        CTesselBulkDump bank;
        SaveBankFile(bank, bankPath);
        SetFileDialogHandler([&](const CFileDialogRequest&) -> std::optional<wxString> { return bankPath; });
        std::optional<double> seconds;
        {
            CBulkDumpDialog dialog(app->GetMainWindow(), true, 10038, "Bulk dump");
            wxCommandEvent open(wxEVT_BUTTON, XRCID("Open_Dump"));
            dialog.ProcessWindowEvent(open);

            const Clock::time_point start = Clock::now();
            wxCommandEvent send(wxEVT_BUTTON, XRCID("Upload_Dump"));
            dialog.ProcessWindowEvent(send);
            // The program's own idle loop: a tick each pass.
            while (dialog.IsBusy() && Clock::now() - start < std::chrono::minutes(3))
            {
                app->ProcessPendingEvents();
                app->ProcessIdle();
            }
            if (!dialog.IsBusy())
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        const std::size_t bytes = midi->Sent(tessel).size();
        SetFileDialogHandler(nullptr);
        app->OnExit();
        wxEntryCleanup();
        MIDI::SetService(nullptr);
        if (!seconds || bytes != 33u * kEntryLength)
        {
            state.SkipWithError("the bank did not reach the device");
            return;
        }
        const double floor =
            PacedSendFloorSeconds(33, bytes, GetBulkSendPause(true, kTemplateModelSarnix), kDeviceBytesPerSecond);
        state.SetIterationTime(*seconds);
        state.counters["total_s"] = *seconds;
        state.counters["floor_s"] = floor;
        state.counters["over_floor_percent"] = 100.0 * (*seconds - floor) / floor;
    }
}
BENCHMARK(BM_BankSend)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

BENCHMARK_MAIN();
