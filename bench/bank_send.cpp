// The time a whole bank takes to reach the device, against its floor: a
// pause after each of the 33 entries and every byte at the device's rate
// (31250 baud, 3125 bytes a second). Runs the real application and the bulk
// dump dialog in the program's main loop on the current display, with a
// virtual device that takes each entry in the time its bytes need at that
// rate:
//   xvfb-run -a build/release/bench/bench_bank_send
#include "Common/app/ChooseFile.h"
#include "Common/model/TemplateModel.h"
#include "Common/transfer/BankFile.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "Common/transfer/TransferPacing.h"
#include "bench/RunningEditor.h"
#include "product/TesselBulkDump.h"

#include <cmath>

#include <wx/xrc/xmlres.h>

namespace
{
using Clock = CRunningEditor::Clock;

constexpr double kDeviceBytesPerSecond = 3125.0;
constexpr int kEntryLength = 4112;

CRunningEditor* s_editor = nullptr;

void BM_BankSend(benchmark::State& state)
{
    CRunningEditor& editor = *s_editor;
    MIDI::VirtualService& midi = editor.Midi();
    // The device has an entry once its bytes have crossed the wire.
    const auto wireTime =
        std::chrono::milliseconds(static_cast<long>(std::lround(kEntryLength * 1000.0 / kDeviceBytesPerSecond)));
    midi.SetCompletion(editor.Device(), MIDI::VirtualService::Completion::Delayed, wireTime);

    const CTempFolder folder;
    const wxString bankPath = folder.Path("bank.blk").string();
    CTesselBulkDump bank;
    SaveBankFile(bank, bankPath);
    SetFileDialogHandler([&](const CFileDialogRequest&) -> std::optional<wxString> { return bankPath; });

    for (auto _ : state)
    {
        const std::size_t before = midi.Sent(editor.Device()).size();
        CBulkDumpDialog dialog(editor.Editor().GetMainWindow(), true, 10038, "Bulk dump");
        dialog.Show();
        wxCommandEvent open(wxEVT_BUTTON, XRCID("Open_Dump"));
        dialog.ProcessWindowEvent(open);

        const Clock::time_point start = Clock::now();
        wxCommandEvent send(wxEVT_BUTTON, XRCID("Upload_Dump"));
        dialog.ProcessWindowEvent(send);
        editor.RunUntil([&] { return !dialog.IsBusy() || Clock::now() - start > std::chrono::minutes(3); },
                        std::chrono::milliseconds(1));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const std::size_t bytes = midi.Sent(editor.Device()).size() - before;
        if (dialog.IsBusy() || bytes != 33u * kEntryLength)
        {
            state.SkipWithError("the bank did not reach the device");
            break;
        }
        const double floor =
            PacedSendFloorSeconds(33, bytes, GetBulkSendPause(true, kTemplateModelSarnix), kDeviceBytesPerSecond);
        state.SetIterationTime(seconds);
        state.counters["total_s"] = seconds;
        state.counters["floor_s"] = floor;
        state.counters["over_floor_percent"] = 100.0 * (seconds - floor) / floor;
    }
    SetFileDialogHandler(nullptr);
}
BENCHMARK(BM_BankSend)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

int main(int argc, char** argv)
{
    return RunEditorBenchmarks(argc, argv, s_editor);
}
