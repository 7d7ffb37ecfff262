#pragma once

#include "tests/support/SysExBytes.h"

#include <cstddef>
#include <string>

// The Tessel's 4112-byte template dump, written out by hand from its byte
// tables, for tests that must not trust the writer.
namespace SarnixDumpBytes
{
using SysExBytes::Bytes;

constexpr std::size_t kLength = 4112;
constexpr std::size_t kSettings = 13;
constexpr std::size_t kZones = 111;
constexpr std::size_t kRecords = 419;
constexpr std::size_t kRecordLength = 41;

// The control ID of each of the 90 records, in dump order (86 to 89 are the
// spare records).
inline std::vector<int> RecordIDs()
{
    std::vector<int> ids;
    auto add = [&](int first, int last) {
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
    };
    add(8, 15);
    add(0, 7);
    add(16, 23);
    add(24, 55);
    add(70, 77);
    for (int id : {63, 62, 65, 64, 66, 68, 67, 69})
        ids.push_back(id);
    add(56, 61);
    add(78, 85);
    add(86, 89);
    return ids;
}

// Where the record of a control ID starts.
inline std::size_t RecordOffset(int id)
{
    const std::vector<int> ids = RecordIDs();
    for (std::size_t k = 0; k < ids.size(); ++k)
    {
        if (ids[k] == id)
            return kRecords + kRecordLength * k;
    }
    return 0;
}

using SysExBytes::AppendText;

// The record of a control in its reset state: no name, disabled, off 0,
// on 127, ports MIDI 1 and USB 1 of its own, channel 1.
inline Bytes ResetRecord(const std::string& name = "", unsigned char type = 0x00)
{
    Bytes r;
    AppendText(r, name, 8);
    r.push_back(type);
    r.insert(r.end(), {0x00, 0x00, 0x00, 0x7F}); // off 0, on 127
    r.push_back(0x00);                           // two flags, normal action
    // One controller number (bit 0 clear) only for types other than
    // NRPN and RPN: a reset state sends two. Seen catch-up, pick-up 2.
    r.push_back(type == 0x00 ? 0x51 : 0x50);
    r.push_back(0x00);        // display format 0
    r.push_back(0x00);        // MSB
    r.push_back(0x00);        // LSB
    r.push_back(0x45);        // MIDI port 1, USB port 1, own ports
    r.push_back(0x40);        // own channel 1
    r.insert(r.end(), 2, 0);  // snapshot 0
    r.push_back(0x00);        // step 1
    r.insert(r.end(), 3, 0);  // raw bytes
    r.insert(r.end(), {0x00, 0x00, 0x00}); // no SysEx message
    r.insert(r.end(), 12, 0);
    return r;
}

// A new template's dump.
inline Bytes FactoryDump()
{
    Bytes d{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x03, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01};
    // Settings block.
    AppendText(d, "Untitled", 35);
    AppendText(d, "Unknown", 13);
    d.insert(d.end(), {0x00, 0x00, 0x00, 0x00}); // 48-51
    d.insert(d.end(), {0x00, 0x00});             // one group page is written as none
    d.push_back(0x00);                           // 54
    d.insert(d.end(), {0x5A, 0x29});             // 90 records of 41 bytes
    d.push_back(0x00);                           // 57
    d.insert(d.end(), 10, 0);                    // 58-67
    d.insert(d.end(), {0x00, 0x19, 0x00, 0x01, 0x00, 0x21, 0x00, 0x09, 0x00, 0x39, 0x00, 0x11, 0x00, 0x29, 0x00, 0x31});
    d.insert(d.end(), {0x03, 0x05});             // 84, 85
    d.insert(d.end(), {0x00, 0x47, 0x00, 0x47}); // groups: channels 1, ports 1, 2 and USB 1
    d.insert(d.end(), {0x00, 0x00});             // 90, 91
    d.insert(d.end(), {0x02, 0x04});             // velocity curve, octave
    d.push_back(0x00);                           // no pick-up, no snapshot, aftertouch on
    d.push_back(0x00);                           // 95
    d.push_back(0x07);                           // 109
    d.push_back(0x00);                           // zones off
    // Zone 0 sends on MIDI ports 1 and 2 and USB 1; the others nowhere.
    d.insert(d.end(), {0x40, 0x47, 0x02, 0x00, 0x7F, 0x40, 0x07, 0x00, 0x00, 0x00});
    for (int zone = 1; zone < 4; ++zone)
        d.insert(d.end(), {0x40, 0x40, 0x02, 0x00, 0x7F, 0x40, 0x07, 0x00, 0x00, 0x00});
    d.insert(d.end(), {0x00, 0x00, 0x00, 0x00}); // pad springs, 153, 154
    d.insert(d.end(), 16, 0);                    // drum times
    d.insert(d.end(), 8, 0);                     // drum syncs
    d.insert(d.end(), {0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00});
    d.insert(d.end(), 232, 0);
    for (int id : RecordIDs())
    {
        Bytes record = ResetRecord();
        if (id == 64)
            record = ResetRecord("PitchBnd", 0x0A);
        if (id == 65)
        {
            record = ResetRecord("ModWheel", 0x01);
            record[17] = 0x01;
        }
        d.insert(d.end(), record.begin(), record.end());
    }
    d.insert(d.end(), {0x12, 0x34, 0xF7});
    return d;
}
}
