#pragma once

#include "tests/support/DumpEdits.h"
#include "tests/support/PavrekDumpBytes.h"
#include "tests/support/SysExBytes.h"

#include <cstddef>
#include <vector>

// The Mirozan's 1808-byte template dump, written out by hand from its byte
// tables, for tests that must not trust the writer.
namespace MirozanDumpBytes
{
using SysExBytes::Bytes;

constexpr std::size_t kLength = 1808;
constexpr std::size_t kSettings = 13;
constexpr std::size_t kGap = 50;
constexpr std::size_t kRecords = 185;
constexpr std::size_t kRecordLength = 30;
// The last three records belong to no control; -1 stands for them.
constexpr int kNoID = -1;

// The control ID of each of the 54 records, in dump order.
inline std::vector<int> RecordIDs()
{
    std::vector<int> ids;
    for (int id = 0; id <= 43; ++id)
        ids.push_back(id);
    for (int id : {44, 45, 46, 48, 47, 49, 50, kNoID, kNoID, kNoID})
        ids.push_back(id);
    return ids;
}

inline std::size_t RecordOffset(int id)
{
    return DumpEdits::RecordOffset(RecordIDs(), id, kRecords, kRecordLength);
}

// The record of a control in its reset state: the Pavrek's record up to
// its SysEx message, then step count 1.
inline Bytes ResetRecord()
{
    const Bytes pavrek = PavrekDumpBytes::ResetRecord();
    Bytes r(pavrek.begin(), pavrek.begin() + 26);
    r.push_back(0x00); // step count 1
    r.insert(r.end(), 3, 0);
    return r;
}

inline Bytes FactoryDump()
{
    Bytes d{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x05, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01};
    SysExBytes::AppendText(d, "Untitled", 16);
    d.insert(d.end(), {0x00, 0x00, 0x00}); // 16, device values 1 and 2
    d.push_back(0x00);                     // keyboard channel 1
    d.push_back(0x30);                     // USB and MIDI port 1
    d.insert(d.end(), {0x00, 0x00, 0x02, 0x04});
    d.push_back(0x00);                     // device value 3
    d.insert(d.end(), {0x00, 0x00, 0x00}); // override, pad springs
    d.insert(d.end(), {0x00, 0x00});       // device values 4 and 5
    d.insert(d.end(), {0x00, 0x00});       // synth by control, by MIDI
    d.insert(d.end(), {0x00, 0x00});       // device values 6 and 7
    d.push_back(0x40);                     // no transpose
    d.push_back(0x00);                     // not hybrid
    d.insert(d.end(), 135, 0);
    for (std::size_t k = 0; k < RecordIDs().size(); ++k)
    {
        const Bytes record = ResetRecord();
        d.insert(d.end(), record.begin(), record.end());
    }
    d.insert(d.end(), {0x12, 0x34, 0xF7});
    return d;
}
}
