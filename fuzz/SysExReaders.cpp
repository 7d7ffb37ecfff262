// Feeds arbitrary bytes to every reader of System Exclusive input: as a file
// to the file readers, as a stream to the block readers, to model detection
// and the import, and to every template reader that detection can reach.
#include "Common/formats/KalvoControlRecord.h"
#include "Common/formats/KalvoTemplate.h"
#include "Common/formats/MirozanControlRecord.h"
#include "Common/formats/MirozanTemplate.h"
#include "Common/formats/PavrekControlRecord.h"
#include "Common/formats/PavrekTemplate.h"
#include "Common/formats/QuenloTemplate.h"
#include "Common/formats/SarnixControlRecord.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateFactory.h"
#include "Common/formats/TemplateImport.h"
#include "Common/model/DeviceOS.h"
#include "Common/model/SysExHeader.h"
#include "Common/model/SysExMetaStream.h"
#include "Common/model/SysExStream.h"
#include "Common/model/TemplateFileRecord.h"
#include "Common/transfer/BankFile.h"
#include "product/TesselBulkDump.h"
#include "tests/support/TestHost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/filename.h>
#include <wx/init.h>

namespace
{
struct SSetup
{
    wxInitializer wx;
    CTestHost host;
    std::string path;
    // Made once: its 33 entries take a while to build.
    std::unique_ptr<CTesselBulkDump> bank;
};

SSetup* g_setup = nullptr;

struct SInput
{
    const std::uint8_t* data;
    std::size_t size;
    const wxFileName& file;
    const CSysExStream& stream;
};

void ReadFirstMessage(const SInput& in)
{
    CSysExStream message;
    unsigned next = 0;
    if (message.ReadFromFile(in.file, 0, &next) && next > in.size)
        std::abort();
}

void ReadMetaStream(const SInput& in)
{
    CSysExMetaStream messages;
    messages.ReadFromFile(in.file);
    std::size_t total = 0;
    for (const CSysExStream& message : messages.GetMessages())
        total += message.size();
    // Each byte of the file belongs to at most one message.
    if (total > in.size)
        std::abort();
}

void ReadDeviceOS(const SInput& in)
{
    CDeviceOS image;
    if (image.ReadFromFile(in.file))
        image.GetVersion();
    image.HasVersion();
}

void ReadHeaderAt(const CSysExStream& stream, int pos)
{
    CSysExHeader header(CSysExHeader::kModelKalvo);
    const int start = pos;
    header.FromSysEx(stream, &pos);
    if (pos != start && pos != start + CSysExHeader::kLength)
        std::abort();
    header.GetTemplateModel();
    header.GetOSVersion();
}

// Every position around the stream, and one taken from the input's first bytes.
void ReadHeaders(const SInput& in)
{
    const int length = in.stream.GetLength();
    for (int pos = -1; pos <= length + 1; ++pos)
        ReadHeaderAt(in.stream, pos);
    if (in.size >= sizeof(std::int32_t))
    {
        std::int32_t pos;
        std::memcpy(&pos, in.data, sizeof pos);
        ReadHeaderAt(in.stream, pos);
    }
}

// A position inside or around the stream, taken from the input's first bytes.
int PositionFrom(const SInput& in)
{
    if (in.size < 2)
        return 0;
    return (in.data[0] | (in.data[1] << 8)) - 8;
}

// What a template writes back of the dump it read, before any edit or
// repair: the dump byte for byte, but for a byte with bit 7 set inside it,
// which leaves as the model reads it and without bit 7, and for the last
// byte, which always ends the message.
bool WrittenBackAsRead(const CSysExStream& out, const CSysExStream& loaded)
{
    const std::size_t size = loaded.size();
    if (out.size() != size)
        return false;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (i > 0 && i + 1 == size)
        {
            if (out[i] != CSysExStream::kEnd)
                return false;
        }
        else if (i > 0 && (loaded[i] & 0x80))
        {
            if (out[i] & 0x80)
                return false;
        }
        else if (out[i] != loaded[i])
        {
            return false;
        }
    }
    return true;
}

// A template that read a dump, and has not been repaired, writes it back.
void CheckRoundTrip(const CEditorTemplate& templ)
{
    const CSysExStream out = templ.ToSysEx();
    if (out.size() == templ.GetLoadedDump().size() && !WrittenBackAsRead(out, templ.GetLoadedDump()))
        std::abort();
}

// Whether the repair that follows every read changes what a dump of the
// product's own model writes.
bool RepairChanges(const CSysExStream& dump)
{
    const std::unique_ptr<CEditorTemplate> templ(GetEditorHost().CreateTemplate());
    int pos = 0;
    if (!templ->FromSysEx(dump, &pos))
        return true;
    const CSysExStream before = templ->ToSysEx();
    templ->Validate();
    return templ->ToSysEx() != before;
}

// An imported dump that needed no repair writes back as it came. Any
// imported message, repaired or converted, is repaired once: what it writes
// reads back with no repair, stays saved and writes back unchanged. (A dump
// with a byte of 80 or above inside is no message: neither a file nor the
// device hands one to the import, and values read from such bytes may lie
// beyond what the writer can hold.)
void CheckImported(const CSysExStream& dump, const CEditorTemplate& imported, bool converted)
{
    const CSysExStream written = imported.ToSysEx();
    if (!converted && !WrittenBackAsRead(written, dump) && !RepairChanges(dump))
        std::abort();
    if (!dump.IsValid())
        return;
    const std::size_t messages = g_setup->host.Messages.size();
    const std::unique_ptr<CEditorTemplate> again(GetEditorHost().CreateTemplate());
    bool convertedAgain = true;
    if (!ImportTemplate(written, again.get(), &convertedAgain) || convertedAgain)
        std::abort();
    if (g_setup->host.Messages.size() != messages || !again->IsSaved() || again->ToSysEx() != written)
        std::abort();
}

void DetectAndImport(const SInput& in)
{
    DetectTemplateModel(in.stream);
    GetTemplateModelName(in.stream);
    const std::unique_ptr<CEditorTemplate> destination(GetEditorHost().CreateTemplate());
    bool converted = false;
    if (ImportTemplate(in.stream, destination.get(), &converted))
        CheckImported(in.stream, *destination, converted);
}

// Every model's reader, at the start and at a position from the input.
void ReadEveryModel(const SInput& in)
{
    for (int model = kTemplateModelKalvo; model < kTemplateModelNone; ++model)
    {
        for (int start : {0, PositionFrom(in)})
        {
            const std::unique_ptr<CEditorTemplate> templ = CreateTemplateOfModel(static_cast<eTemplateModel>(model));
            if (!templ)
                break;
            int pos = start;
            if (templ->FromSysEx(in.stream, &pos))
            {
                CheckRoundTrip(*templ);
                templ->Validate();
                templ->ToSysEx();
            }
        }
    }
}

// The input laid over a valid Tessel dump after its header, so that every
// settings, zone and record byte is arbitrary and the dump is still read.
void ReadSarnixBody(const SInput& in)
{
    static const CSysExStream factory = CSarnixTemplate().ToSysEx();
    std::vector<unsigned char> bytes = factory.Bytes();
    for (std::size_t i = 0; i < in.size && CSysExHeader::kLength + i < bytes.size(); ++i)
        bytes[CSysExHeader::kLength + i] = in.data[i];
    const CSysExStream dump(std::span<const unsigned char>(bytes.data(), bytes.size()));
    CSarnixTemplate templ;
    int pos = 0;
    if (!templ.FromSysEx(dump, &pos))
        std::abort();
    // Whatever the body holds, what is saved and sent is one whole message.
    const CSysExStream written = templ.ToSysEx();
    if (!WrittenBackAsRead(written, dump) || !written.IsValid())
        std::abort();
    templ.Validate();
    templ.ToSysEx();

    // The same dump through detection, the import, the repair and the
    // data-error report.
    const std::unique_ptr<CEditorTemplate> destination(GetEditorHost().CreateTemplate());
    bool converted = true;
    if (!ImportTemplate(dump, destination.get(), &converted) || converted)
        std::abort();
    CheckImported(dump, *destination, converted);
}

// The dump's blocks on their own, wherever the input puts them.
void ReadSarnixBlocks(const SInput& in)
{
    const int start = PositionFrom(in);
    CSarnixLocals locals;
    CSarnixKeyboardZone zone;
    CBaseControlState state;
    for (int pos : {0, start})
    {
        int p = pos;
        if (locals.FromSysEx(in.stream, &p) && p != pos + CSarnixLocals::kLength)
            std::abort();
        p = pos;
        if (zone.FromSysEx(in.stream, &p) && p != pos + CSarnixKeyboardZone::kLength)
            std::abort();
        p = pos;
        if (SarnixControlFromSysEx(state, in.stream, &p) && p != pos + kSarnixControlRecordLength)
            std::abort();
    }
}

// A block reader at a position: on success it has read exactly its length.
template <typename Read>
void ReadBlockAt(int pos, int length, Read read)
{
    int p = pos;
    if (read(&p) && p != pos + length)
        std::abort();
}

// The Kalvo, Pavrek and Mirozan formats: the input laid over each model's
// new dump after its header (so that the body is arbitrary and the dump is
// still read, and converted into a Tessel template), and each block of
// these dumps on its own, wherever the input puts it.
void ReadOlderModels(const SInput& in)
{
    // One model per input, by its length, to keep the runs quick.
    constexpr eTemplateModel kModels[] = {kTemplateModelKalvo, kTemplateModelPavrek, kTemplateModelMirozan};
    {
        const eTemplateModel model = kModels[in.size % std::size(kModels)];
        const std::unique_ptr<CEditorTemplate> templ = CreateTemplateOfModel(model);
        std::vector<unsigned char> bytes = templ->ToSysEx().Bytes();
        for (std::size_t i = 0; i < in.size && CSysExHeader::kLength + i + 1 < bytes.size(); ++i)
            bytes[CSysExHeader::kLength + i] = in.data[i];
        const CSysExStream dump(std::span<const unsigned char>(bytes.data(), bytes.size()));
        int pos = 0;
        if (!templ->FromSysEx(dump, &pos) || !WrittenBackAsRead(templ->ToSysEx(), dump))
            std::abort();
        templ->Validate();

        const std::unique_ptr<CEditorTemplate> destination(GetEditorHost().CreateTemplate());
        bool converted = false;
        if (!ImportTemplate(dump, destination.get(), &converted) || !converted)
            std::abort();
        CheckImported(dump, *destination, converted);
    }

    std::vector<unsigned char> upgraded(in.data, in.data + in.size);
    KalvoUpgradeOldLayout(upgraded, PositionFrom(in));

    CKalvoLocals kalvoLocals;
    CPavrekLocals pavrekLocals;
    CMirozanLocals mirozanLocals;
    CKalvoKeyboardZone zone;
    CPavrekAudioSettings audio;
    CPavrekFXSettings fx;
    CBaseControlState state;
    const CSysExStream& s = in.stream;
    for (int pos : {0, PositionFrom(in)})
    {
        ReadBlockAt(pos, CKalvoLocals::kLength, [&](int* p) { return kalvoLocals.FromSysEx(s, p); });
        ReadBlockAt(pos, CPavrekLocals::kLength, [&](int* p) { return pavrekLocals.FromSysEx(s, p); });
        ReadBlockAt(pos, CMirozanLocals::kLength, [&](int* p) { return mirozanLocals.FromSysEx(s, p); });
        ReadBlockAt(pos, CKalvoKeyboardZone::kLength, [&](int* p) { return zone.FromSysEx(s, p); });
        ReadBlockAt(pos, CPavrekAudioSettings::kLength, [&](int* p) { return audio.FromSysEx(s, p); });
        ReadBlockAt(pos, CPavrekFXSettings::kLength, [&](int* p) { return fx.FromSysEx(s, p); });
        for (bool potKind : {false, true})
        {
            ReadBlockAt(pos, kKalvoControlRecordLength,
                        [&](int* p) { return KalvoControlFromSysEx(state, potKind, s, p); });
            ReadBlockAt(pos, kPavrekControlRecordLength,
                        [&](int* p) { return PavrekControlFromSysEx(state, potKind, s, p); });
            ReadBlockAt(pos, kMirozanControlRecordLength,
                        [&](int* p) { return MirozanControlFromSysEx(state, potKind, s, p); });
        }
    }
}

// The input laid over a Quenlo dump after its header, so that every
// settings and record byte is arbitrary; then the input as the entries of a
// bank travelling as one message, which have neither header nor F7.
void ReadQuenlo(const SInput& in)
{
    static const CSysExStream factory = CQuenloTemplate().ToSysEx();
    std::vector<unsigned char> bytes = factory.Bytes();
    for (std::size_t i = 0; i < in.size && CQuenloSysExHeader::kDumpLength + i < bytes.size(); ++i)
        bytes[CQuenloSysExHeader::kDumpLength + i] = in.data[i];
    const CSysExStream dump(std::span<const unsigned char>(bytes.data(), bytes.size()));
    CQuenloTemplate templ;
    int pos = 0;
    if (!templ.FromSysEx(dump, &pos) || pos != CQuenloTemplate::kDumpLength - 1 ||
        !WrittenBackAsRead(templ.ToSysEx(), dump))
        std::abort();
    // What the writer makes, the reader takes back unchanged.
    const CSysExStream rewritten = templ.BuildSysEx();
    CQuenloTemplate again;
    pos = 0;
    if (!again.FromSysEx(rewritten, &pos) || again.BuildSysEx() != rewritten)
        std::abort();

    IEditorHost& host = GetEditorHost();
    host.SetSingleMessageBulkDump(true);
    for (int start : {0, PositionFrom(in)})
    {
        int p = start;
        for (int entry = 0; entry < 16; ++entry)
        {
            CQuenloTemplate entryTemplate;
            const int before = p;
            if (!entryTemplate.FromSysEx(in.stream, &p))
            {
                if (p != before)
                    std::abort();
                break;
            }
            if (p != before + CQuenloTemplate::kEntryBodyLength ||
                entryTemplate.BuildSysEx().GetLength() != CQuenloTemplate::kEntryBodyLength)
                std::abort();
            entryTemplate.ToSysEx();
        }
    }
    host.SetSingleMessageBulkDump(false);
}

// A bank file as the bulk dump dialog loads it, and entry by entry.
void ReadBank(const SInput& in);
void RecordTemplateFile(const SInput& in);

// One line per reader.
void (*const kReaders[])(const SInput&) = {
    ReadFirstMessage,
    ReadMetaStream,
    ReadDeviceOS,
    ReadHeaders,
    DetectAndImport,
    ReadEveryModel,
    ReadSarnixBody,
    ReadSarnixBlocks,
    ReadOlderModels,
    ReadQuenlo,
    ReadBank,
    RecordTemplateFile,
};


void ReadBank(const SInput& in)
{
    CTesselBulkDump& bank = *g_setup->bank;
    const wxString path = in.file.GetFullPath();
    CBankReadFailure failure;
    const bool loaded = LoadBankFile(bank, path, &failure);
    if (loaded != bank.IsComplete())
        std::abort();
    // Every cause can be told.
    if (!loaded && BankReadFailureText(failure, bank.GetCount(), "template").empty())
        std::abort();
    // Entry by entry, each is read from where the one before it ended, and
    // ends inside the file.
    int offset = 0;
    for (int i = 0; i < bank.GetCount(); ++i)
    {
        const int before = offset;
        if (!bank.LoadEntry(i, path, &offset))
        {
            if (offset != before)
                std::abort();
            break;
        }
        if (offset <= before || static_cast<std::size_t>(offset) > in.size)
            std::abort();
    }
}

// Save writes over a file only when it holds one whole message and nothing
// more.
void RecordTemplateFile(const SInput& in)
{
    CTemplateFileRecord record;
    record.Take(in.file);
    const bool one = CTemplateFileRecord::IsOneMessage(std::span<const unsigned char>(in.data, in.size));
    if (record.MayWriteOver(in.file) != one || (one && (in.data[0] != 0xF0 || in.data[in.size - 1] != 0xF7)))
        std::abort();
}

void RemoveInputFile()
{
    if (g_setup)
        std::filesystem::remove(g_setup->path);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_setup = new SSetup;
    std::string pattern = (std::filesystem::temp_directory_path() / "tessel-fuzz-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0 || !g_setup->wx.IsOk())
        std::abort();
    close(fd);
    g_setup->path = pattern;
    // No data-error file can be made under a file (the run's own input
    // file): nothing reaches the user's state folder, and no run waits for
    // a synced write.
    setenv("XDG_STATE_HOME", (pattern + "/state").c_str(), 1);
    g_setup->bank = std::make_unique<CTesselBulkDump>();
    std::atexit(RemoveInputFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen(g_setup->path.c_str(), "wb");
    if (!out || (size && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0)
        std::abort();

    const wxFileName file(g_setup->path);
    const CSysExStream stream(std::span<const unsigned char>(data, size));
    const SInput input{data, size, file, stream};
    for (auto reader : kReaders)
        reader(input);
    g_setup->host.Messages.clear();
    g_setup->host.ErrorReports.clear();
    g_setup->host.HistoryUpdates.clear();
    return 0;
}
