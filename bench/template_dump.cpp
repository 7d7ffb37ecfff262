// The Tessel's template dump: reading, repairing and writing one dump,
// filling a bank of 33 from bytes and from a bank file (clean, with other
// messages between the dumps, or one that does not load for what follows
// them), and reading a long file of high bytes.
//   build/release/bench/bench_template_dump
#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateImport.h"
#include "Common/transfer/BankFile.h"
#include "product/TesselBulkDump.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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

// Writes a bank file of the 33 sample dumps, each after the bytes between,
// and then the bytes after; its path, or empty when it could not be written.
wxString WriteBankFile(const CTempFolder& folder, const std::vector<unsigned char>& between,
                       const std::vector<unsigned char>& after = {})
{
    CSysExStream bytes;
    for (int i = 0; i < CTesselBulkDump::kEntryCount; ++i)
    {
        bytes.AppendBytes(between);
        bytes.AppendStream(SampleDump(i));
    }
    bytes.AppendBytes(after);
    const wxFileName file = folder.File("bank.blk");
    if (folder.Path().empty() || !bytes.WriteToFile(file, false))
        return {};
    return file.GetFullPath();
}

// Reads a bank file as the bank window does.
void ReadBankFile(benchmark::State& state, const std::vector<unsigned char>& between)
{
    const CTempFolder folder;
    const wxString path = WriteBankFile(folder, between);
    if (path.empty())
    {
        state.SkipWithError("the bank file was not written");
        return;
    }
    CTesselBulkDump bank;
    for (auto _ : state)
    {
        if (!LoadBankFile(bank, path))
            state.SkipWithError("the bank did not load");
    }
}

void LoadBankFromFile(benchmark::State& state)
{
    ReadBankFile(state, {});
}
BENCHMARK(LoadBankFromFile)->Unit(benchmark::kMillisecond);

// A bank as a recorder keeps it: short messages and another maker's
// message between the dumps, each entry read from where the last ended.
void LoadRecordedBankFromFile(benchmark::State& state)
{
    ReadBankFile(state, {0xB0, 0x07, 0x40, 0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7});
}
BENCHMARK(LoadRecordedBankFromFile)->Unit(benchmark::kMillisecond);

// A bank file that does not load for what follows its 33 dumps: megabytes of
// another maker's message, and then a dump too many. The file is read once,
// to its end, and why is told from that one read.
void LoadBankFileThatDoesNotLoad(benchmark::State& state)
{
    const CTempFolder folder;
    std::vector<unsigned char> after(static_cast<std::size_t>(state.range(0)) << 20, 0x11);
    after.front() = 0xF0;
    after[1] = 0x43;
    after.back() = 0xF7;
    const std::vector<unsigned char> extra = SampleDump(0).Bytes();
    after.insert(after.end(), extra.begin(), extra.end());
    const wxString path = WriteBankFile(folder, {}, after);
    if (path.empty())
    {
        state.SkipWithError("the bank file was not written");
        return;
    }
    CTesselBulkDump bank;
    for (auto _ : state)
    {
        CBankReadFailure failure;
        if (LoadBankFile(bank, path, &failure) || failure.Kind != CBankReadFailure::eKind::TooMany)
            state.SkipWithError("the bank loaded, or for another cause");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(after.size()));
}
BENCHMARK(LoadBankFileThatDoesNotLoad)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

// A file of high bytes after an F0, as an image padded with FF chosen under
// "All files": what a read keeps stays within the bound however long the
// file ("kept": bytes and cleared-byte records held after the read).
void ReadPaddedImage(benchmark::State& state)
{
    const CTempFolder folder;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(state.range(0)) << 20, 0xFF);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    const wxFileName file = folder.File("image.syx");
    if (folder.Path().empty() || !CSysExStream::FromRawBytes(std::move(bytes)).WriteToFile(file, false))
    {
        state.SkipWithError("the file was not written");
        return;
    }
    CSysExStream read;
    for (auto _ : state)
    {
        unsigned next = 0;
        benchmark::DoNotOptimize(read.ReadFromFile(file, 0, &next));
    }
    state.counters["kept"] = static_cast<double>(read.size() + read.GetClearedBytes().size() *
                                                                    sizeof(CSysExStream::CClearedByte));
    state.SetBytesProcessed(state.iterations() * state.range(0) * (1 << 20));
}
BENCHMARK(ReadPaddedImage)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

void NewBank(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_unique<CTesselBulkDump>());
}
BENCHMARK(NewBank)->Unit(benchmark::kMillisecond);
} // namespace
