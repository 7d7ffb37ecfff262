#pragma once

#include "tests/support/DumpEdits.h"
#include "tests/support/SysExBytes.h"

#include <cstddef>
#include <vector>

// The Kalvo's 2832-byte template dump, written out by hand from its byte
// tables, for tests that must not trust the writer.
namespace KalvoDumpBytes
{
using SysExBytes::Bytes;

constexpr std::size_t kLength = 2832;
constexpr std::size_t kSettings = 13;
constexpr std::size_t kMultiStep = 54;
constexpr std::size_t kTemplateByte = 84;
constexpr std::size_t kZonesFlag = 85;
constexpr std::size_t kZones = 86;
constexpr std::size_t kMarker = 126;
constexpr std::size_t kRecords = 145;
constexpr std::size_t kRecordLength = 44;

// The control ID of each of the 61 records, in dump order.
inline std::vector<int> RecordIDs()
{
    std::vector<int> ids;
    for (int id = 0; id <= 23; ++id)
        ids.push_back(id);
    for (int id = 31; id <= 54; ++id)
        ids.push_back(id);
    for (int id : {24, 60, 26, 25, 27, 29, 55, 56, 57, 58, 59, 28, 30})
        ids.push_back(id);
    return ids;
}

inline std::size_t RecordOffset(int id)
{
    return DumpEdits::RecordOffset(RecordIDs(), id, kRecords, kRecordLength);
}

// The record of a control in its reset state: no name, disabled, off 0,
// on 127, MIDI port 1 and USB, channel 1, seen catch-up.
inline Bytes ResetRecord()
{
    Bytes r;
    SysExBytes::AppendText(r, "", 16);
    r.insert(r.end(), {0x00, 0x7F}); // off 0, on 127
    r.push_back(0x00);               // disabled
    r.push_back(0x30);               // USB and MIDI port 1
    r.push_back(0x00);               // send flags
    r.push_back(0x00);               // snapshot 0
    r.insert(r.end(), {0x00, 0x00}); // MSB, LSB
    r.push_back(0x00);               // channel 1
    r.insert(r.end(), 18, 0);
    r.push_back(0x40); // display format 0, seen catch-up
    return r;
}

// A new zone record: channel 1, vel offset 2, the whole keyboard, no
// transpose, pitch bend, mod wheel and aftertouch; enabled ones send on
// both MIDI ports and USB.
inline Bytes ZoneRecord(bool enabled)
{
    return {static_cast<unsigned char>(enabled ? 0x70 : 0x00), 0x02, 0x00, 0x7F, 0x40, 0x07, 0x00, 0x00, 0x00, 0x00};
}

// A new template's dump.
inline Bytes FactoryDump()
{
    Bytes d{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x00, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01};
    SysExBytes::AppendText(d, "Untitled", 16);
    d.push_back(0x00);                                       // 16
    d.push_back(0x70);                                       // channel 1, USB, MIDI ports 1 and 2
    d.insert(d.end(), {0x00, 0x00, 0x02, 0x04});             // 18, 19, velocity curve, octave
    d.push_back(0x00);                                       // aftertouch on
    d.insert(d.end(), {0x00, 0x00});                         // 23, 24
    SysExBytes::AppendText(d, "Unknown", 13);
    d.insert(d.end(), {0x00, 0x00, 0x00});                   // override, pad springs
    d.insert(d.end(), 30, 0);                                // step counts 1
    d.insert(d.end(), {0x00, 0x00});                         // template byte, zones off
    for (int zone = 0; zone < 4; ++zone)
    {
        const Bytes record = ZoneRecord(zone == 0);
        d.insert(d.end(), record.begin(), record.end());
    }
    d.push_back(0x01); // the current layout
    d.insert(d.end(), 18, 0);
    for (std::size_t k = 0; k < RecordIDs().size(); ++k)
    {
        const Bytes record = ResetRecord();
        d.insert(d.end(), record.begin(), record.end());
    }
    d.insert(d.end(), {0x12, 0x34, 0xF7});
    return d;
}
}
