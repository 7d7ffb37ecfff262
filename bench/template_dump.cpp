// The Tessel's template dump: reading, repairing and writing one dump, and
// filling a bank of 33 from bytes and from a bank file.
//   build/release/bench/bench_template_dump
#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateImport.h"
#include "product/TesselBulkDump.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>


namespace
{
// A dump with named controls and a few bits the template does not hold.
CSysExStream SampleDump(int number)
{
    CSarnixTemplate templ;
    templ.SetName(wxString::Format("Bench %d", number));
    for (int id = 0; id <= CSarnixTemplate::kMaxControlID; ++id)
    {
        CBaseControlState* state = templ.GetControl(id);
        state->SetControlType(kControlTypeCC, false);
        state->SetMIDIControllerLSBNum(static_cast<uint8_t>(id));
        state->SetName(wxString::Format("Ctl %d", id));
    }
    templ.SetTemplateNumber(number);
    templ.SetBankFlag(true);
    std::vector<unsigned char> bytes = templ.ToSysEx().Bytes();
    bytes[110] |= 0x02;
    bytes[300] = 0x11;
    return CSysExStream(std::span<const unsigned char>(bytes));
}

void ParseRepairWrite(benchmark::State& state)
{
    const CSysExStream dump = SampleDump(0);
    CSarnixTemplate templ;
    for (auto _ : state)
    {
        int pos = 0;
        if (!templ.FromSysEx(dump, &pos))
            state.SkipWithError("dump refused");
        templ.Validate();
        benchmark::DoNotOptimize(templ.ToSysEx());
    }
}
BENCHMARK(ParseRepairWrite);

// Saving a template read from a dump with bits it does not hold, after
// edits in bytes that hold them: the merge of the loaded bytes.
void SaveEditedTemplate(benchmark::State& state)
{
    std::vector<unsigned char> bytes = SampleDump(0).Bytes();
    // Unheld bits in the name, a zone's channel byte and every record.
    bytes[13 + 5] = 0x00;
    bytes[111] = 0x55;
    for (int record = 0; record < 90; ++record)
        bytes[static_cast<std::size_t>(419 + 41 * record + 13)] |= 0x20;
    CSarnixTemplate templ;
    int pos = 0;
    if (!templ.FromSysEx(CSysExStream(std::span<const unsigned char>(bytes)), &pos))
        state.SkipWithError("dump refused");
    templ.SetName("Renamed");
    templ.GetKeyboardZone(0)->Channel = 3;
    for (int id = 0; id <= CSarnixTemplate::kMaxControlID; id += 2)
        templ.GetControl(id)->SetSend2SettingBytes(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(templ.ToSysEx());
}
BENCHMARK(SaveEditedTemplate);

// Detection, the trial read, the read and the repair, without a data error.
void ImportOneDump(benchmark::State& state)
{
    CSarnixTemplate clean;
    const CSysExStream dump = clean.ToSysEx();
    CSarnixTemplate destination;
    for (auto _ : state)
    {
        bool converted = false;
        benchmark::DoNotOptimize(ImportTemplate(dump, &destination, &converted));
    }
}
BENCHMARK(ImportOneDump);

void LoadBankFromBytes(benchmark::State& state)
{
    std::vector<CSysExStream> entries;
    for (int i = 0; i < CTesselBulkDump::kEntryCount; ++i)
        entries.push_back(SampleDump(i));
    CTesselBulkDump bank;
    for (auto _ : state)
    {
        for (int i = 0; i < bank.GetCount(); ++i)
        {
            int pos = 0;
            if (!bank.GetEntry(i)->FromSysEx(entries[static_cast<std::size_t>(i)], &pos))
                state.SkipWithError("entry refused");
        }
    }
}
BENCHMARK(LoadBankFromBytes)->Unit(benchmark::kMillisecond);

void LoadBankFromFile(benchmark::State& state)
{
    const CTempFolder folder;
    CSysExStream entries;
    for (int i = 0; i < CTesselBulkDump::kEntryCount; ++i)
        entries.AppendStream(SampleDump(i));
    const wxFileName file = folder.File("bank.blk");
    if (folder.Path().empty() || !entries.WriteToFile(file, false))
    {
        state.SkipWithError("the bank file was not written");
        return;
    }
    const wxString path = file.GetFullPath();
    CTesselBulkDump bank;
    for (auto _ : state)
    {
        int offset = 0;
        for (int i = 0; i < bank.GetCount(); ++i)
        {
            if (!bank.LoadEntry(i, path, &offset))
                state.SkipWithError("entry refused");
        }
    }
}
BENCHMARK(LoadBankFromFile)->Unit(benchmark::kMillisecond);

void NewBank(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_unique<CTesselBulkDump>());
}
BENCHMARK(NewBank)->Unit(benchmark::kMillisecond);
} // namespace
