// Writes the fuzzers' seed corpus from the tests' hand-built dumps: every
// model's new dump and dumps that use more of it, dumps the import repairs
// or converts, a short bank, and the malformed dumps the readers refuse.
//   tessel_make_fuzz_seeds DIR          writes the seeds into DIR
//   tessel_make_fuzz_seeds --check DIR  fails unless DIR holds exactly them
#include "tests/support/DumpEdits.h"
#include "tests/support/KalvoDumpBytes.h"
#include "tests/support/MirozanDumpBytes.h"
#include "tests/support/PavrekDumpBytes.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/SarnixDumpBytes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace DumpEdits;
namespace fs = std::filesystem;

using Seed = std::pair<std::string, Bytes>;

// A Tessel dump whose fixed fields are broken and whose first control's
// snapshot value lies above its range: the import repairs all of it.
Bytes SarnixToRepair()
{
    Bytes d = SarnixDumpBytes::FactoryDump();
    d[13 + 55] = 0x00;  // NUMCMN
    d[13 + 56] = 0x00;  // PGCNSIZE
    d[13 + 70] = 0x7F;  // a row-select default
    d[109] = 0x00;
    const std::size_t at = SarnixDumpBytes::RecordOffset(0);
    d[at + 8] = 0x01;                     // CC
    Put(d, at + 9, {0x00, 0x0A, 0x00, 0x14}); // off 10, on 20
    Put(d, at + 20, {0x00, 0x64});        // snapshot 100
    return d;
}

// A Tessel dump with bits the template does not hold, and controls of
// several types with names.
Bytes SarnixWithUnheldBits()
{
    Bytes d = SarnixDumpBytes::FactoryDump();
    PutText(d, 13, "Seed");
    d[13 + 87] = 0x67;  // bit 5 of the keyboard ports
    d[13 + 94] = 0x48;  // settings byte 94, bits 3 and 6
    d[110] = 0x03;      // zones on, and bit 1
    d[111 + 8] = 0x55;  // a skipped zone byte
    d[300] = 0xF7;      // the gap
    const std::size_t note = SarnixDumpBytes::RecordOffset(8);
    PutText(d, note, "Kick");
    d[note + 8] = 0x07; // the second note type
    d[note + 10] = 0x24;
    const std::size_t format = SarnixDumpBytes::RecordOffset(9);
    PutText(d, format, "Cutoff");
    d[format + 8] = 0x01;
    d[format + 15] = 12;   // a display format without a name
    d[format + 17] = 74;
    const std::size_t button = SarnixDumpBytes::RecordOffset(30);
    PutText(d, button, "Toggle");
    d[button + 8] = 0x01;
    d[button + 13] = 0x0C; // two action bits
    d[button + 18] = 0x65; // two group bits
    return d;
}

// Twenty-four CC controls, one with a snapshot value above its range, then an
// MMC control whose command is also its off value: a conversion clamps.
Bytes ToConvert(Bytes dump, std::size_t (*recordOffset)(int), std::size_t type, std::size_t off, std::size_t on,
                std::size_t snapshot)
{
    for (int id = 0; id < 24; ++id)
    {
        const std::size_t at = recordOffset(id);
        // Appended: GCC 12 misreports "C" + string at -O3.
        std::string name = "C";
        name += std::to_string(id);
        PutText(dump, at, name);
        dump[at + type] = 0x01;
    }
    const std::size_t cc = recordOffset(5);
    dump[cc + off] = 10;
    dump[cc + on] = 20;
    dump[cc + snapshot] = 100;
    const std::size_t mmc = recordOffset(24);
    PutText(dump, mmc, "Play");
    dump[mmc + type] = 0x05;
    dump[mmc + off] = 0x02;
    dump[mmc + snapshot] = 0x02;
    return dump;
}

Bytes KalvoOldLayout()
{
    Bytes d = KalvoDumpBytes::FactoryDump();
    PutText(d, 13, "Old One");
    d[126] = 0x00;
    d[82] = 0x01;
    return d;
}

Bytes QuenloWithControls()
{
    using QuenloDumpBytes::Record;
    return QuenloDumpBytes::Dump(QuenloDumpBytes::Settings{.name = "Seed", .port = 0x07},
                                 {{0, Record{0x01, 0x4A, 0x00, 0x05, 0x01, 0x00, 0x7F, 0x00, 0x01, 0x40, "Cutoff"}},
                                  {18, Record{0x04, 0x01, 0x7F, 0x00, 0x02, 0x02, 0x7F, 0x03, 0x02, 0x00, "Play"}},
                                  {22, Record{0x05, 0x24, 0x64, 0x00, 0x05, 0x00, 0x7F, 0x09, 0x00, 0x00, "Kick"}}});
}

// Two Tessel dumps back to back, numbered as a bank's entries.
Bytes ShortBank()
{
    Bytes first = SarnixDumpBytes::FactoryDump();
    first[7] = 0x01;
    first[12] = 0x00;
    Bytes second = SarnixWithUnheldBits();
    second[7] = 0x01;
    second[12] = 0x01;
    return SysExBytes::Concat({first, second});
}

// The same two dumps with what a recorder keeps between them: short and
// real-time messages, text and the end of a message whose start is missing;
// and with the second dump's header damaged by a real-time byte after its F0.
Bytes RecordedBank()
{
    const Bytes bank = ShortBank();
    const Bytes first(bank.begin(), bank.begin() + 4112);
    const Bytes second(bank.begin() + 4112, bank.end());
    return SysExBytes::Concat({first, {0xB0, 0x07, 0x40, 0xF8, 0x01, 0x02, 0xF7}, SysExBytes::Text("kit\n"), second});
}

Bytes BankWithADamagedHeader()
{
    Bytes bank = ShortBank();
    bank.insert(bank.begin() + 4112 + 1, 0xF8);
    return bank;
}

std::vector<Seed> Seeds()
{
    const Bytes sarnix = SarnixDumpBytes::FactoryDump();
    const Bytes kalvo = KalvoDumpBytes::FactoryDump();
    const Bytes pavrek = PavrekDumpBytes::FactoryDump();
    const Bytes mirozan = MirozanDumpBytes::FactoryDump();
    const Bytes quenlo = QuenloDumpBytes::FactoryDump();
    Bytes unended = sarnix;
    unended.resize(2000);
    return {
        {"sarnix-new.syx", sarnix},
        {"sarnix-unheld-bits.syx", SarnixWithUnheldBits()},
        {"sarnix-to-repair.syx", SarnixToRepair()},
        {"sarnix-in-text.syx", SysExBytes::Concat({SysExBytes::Text("abc"), sarnix, SysExBytes::Text("xyz")})},
        {"kalvo-new.syx", kalvo},
        {"kalvo-old-layout.syx", KalvoOldLayout()},
        {"kalvo-to-convert.syx", ToConvert(kalvo, KalvoDumpBytes::RecordOffset, 18, 16, 17, 21)},
        {"pavrek-new.syx", pavrek},
        {"pavrek-to-convert.syx", ToConvert(pavrek, PavrekDumpBytes::RecordOffset, 16, 17, 18, 25)},
        {"mirozan-new.syx", mirozan},
        {"mirozan-to-convert.syx", ToConvert(mirozan, MirozanDumpBytes::RecordOffset, 16, 17, 18, 25)},
        {"quenlo-new.syx", quenlo},
        {"quenlo-controls.syx", QuenloWithControls()},
        {"bank-of-two.blk", ShortBank()},
        {"bank-recorded.blk", RecordedBank()},
        {"bank-damaged-header.blk", BankWithADamagedHeader()},
        {"bad-sarnix-short.syx", Resized(sarnix, 4111)},
        {"bad-sarnix-long.syx", Resized(sarnix, 4113)},
        {"bad-sarnix-maker.syx", WithByte(sarnix, 3, 0x72)},
        {"bad-sarnix-byte6.syx", WithByte(sarnix, 6, 0x7E)},
        {"bad-sarnix-unended.syx", unended},
        {"bad-kalvo-short.syx", Resized(kalvo, 2831)},
        {"bad-quenlo-short.syx", Resized(quenlo, 1304)},
        {"bad-quenlo-model.syx", WithByte(quenlo, 5, 0x05)},
        {"bad-pavrek-byte4.syx", WithByte(pavrek, 4, 0x01)},
        {"bad-mirozan-short.syx", Resized(mirozan, 1807)},
        {"bad-mirozan-model.syx", WithByte(mirozan, 5, 0x00)},
    };
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Write(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& [name, bytes] : Seeds())
    {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
            return false;
        }
    }
    return true;
}

bool Check(const fs::path& folder)
{
    bool same = true;
    std::set<std::string> names;
    for (const auto& [name, bytes] : Seeds())
    {
        names.insert(name);
        if (ReadFile(folder / name) != bytes)
        {
            std::fprintf(stderr, "%s is missing or differs\n", name.c_str());
            same = false;
        }
    }
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    {
        if (!names.count(entry.path().filename().string()))
        {
            std::fprintf(stderr, "%s is no seed\n", entry.path().filename().c_str());
            same = false;
        }
    }
    if (!same)
        std::fprintf(stderr, "write the seeds again: tessel_make_fuzz_seeds %s\n", folder.c_str());
    return same && !ec;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        return Write(argv[1]) ? 0 : 1;
    if (argc == 3 && std::string(argv[1]) == "--check")
        return Check(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s [--check] FOLDER\n", argv[0]);
    return 2;
}
