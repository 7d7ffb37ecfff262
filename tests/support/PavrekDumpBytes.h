#pragma once

#include "tests/support/KalvoDumpBytes.h"

#include <cstddef>
#include <vector>

// The Pavrek's 8208-byte template dump, written out by hand from its byte
// tables, for tests that must not trust the writer.
namespace PavrekDumpBytes
{
using SysExBytes::Bytes;

constexpr std::size_t kLength = 8208;
constexpr std::size_t kSettings = 13;
constexpr std::size_t kAudio = 53;
constexpr std::size_t kFX1 = 69;
constexpr std::size_t kFX2 = 133;
constexpr std::size_t kTemplateByte = 197;
constexpr std::size_t kZonesFlag = 198;
constexpr std::size_t kZones = 199;
constexpr std::size_t kGap = 239;
constexpr std::size_t kRecords = 405;
constexpr std::size_t kRecordLength = 52;
// The last record belongs to no control; -1 stands for it.
constexpr int kNoID = -1;

// The control ID of each of the 150 records, in dump order.
inline std::vector<int> RecordIDs()
{
    std::vector<int> ids;
    auto add = [&](int first, int last) {
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
    };
    add(0, 0), add(93, 93), add(1, 7), add(94, 94), add(8, 9), add(95, 95), add(10, 16), add(96, 96);
    add(17, 18), add(97, 97), add(19, 25), add(98, 98), add(26, 27), add(99, 99), add(28, 34), add(100, 100);
    add(35, 36), add(101, 101), add(37, 43), add(102, 102), add(44, 45), add(103, 103), add(46, 51);
    add(104, 106), add(52, 57), add(107, 109), add(58, 59), add(110, 111), add(60, 61), add(112, 113);
    add(62, 63), add(114, 115), add(64, 71), add(116, 124), add(72, 79), add(125, 133), add(80, 80);
    add(134, 135), add(81, 81), add(136, 137), add(82, 82), add(138, 139), add(83, 83), add(140, 141);
    add(84, 84), add(142, 142), add(85, 85), add(143, 143), add(86, 89), add(91, 91), add(90, 90);
    add(92, 92), add(144, 148);
    ids.push_back(kNoID);
    return ids;
}

inline std::size_t RecordOffset(int id)
{
    return DumpEdits::RecordOffset(RecordIDs(), id, kRecords, kRecordLength);
}

// The record of a control in its reset state: no name, disabled, off 0,
// on 127, MIDI port 1 and USB, seen catch-up, channel 1, the empty SysEx
// message (length byte 1), step count 1.
inline Bytes ResetRecord()
{
    Bytes r;
    SysExBytes::AppendText(r, "", 16);
    r.push_back(0x00);               // disabled
    r.insert(r.end(), {0x00, 0x7F}); // off 0, on 127
    r.push_back(0x30);               // USB and MIDI port 1
    r.push_back(0x00);               // send flags
    r.push_back(0x40);               // display format 0, seen catch-up
    r.insert(r.end(), {0x00, 0x00}); // MSB, LSB
    r.push_back(0x00);               // channel 1
    r.push_back(0x00);               // snapshot 0
    r.insert(r.end(), {0x00, 0x01, 0x00});
    r.insert(r.end(), 18, 0);
    r.push_back(0x00); // step count 1
    r.insert(r.end(), 4, 0);
    return r;
}

inline Bytes FactoryDump()
{
    Bytes d{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x00, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01};
    SysExBytes::AppendText(d, "Untitled", 16);
    d.push_back(0x00);
    SysExBytes::AppendText(d, "Unknown", 13);
    d.push_back(0x00);                           // 30
    d.push_back(0x70);                           // channel 1, USB, MIDI ports 1 and 2
    d.insert(d.end(), {0x00, 0x00, 0x02, 0x04}); // 32, 33, velocity curve, octave
    d.push_back(0x02);                           // not a synth template, aftertouch on
    d.insert(d.end(), {0x00, 0x00, 0x00});       // override, pad springs
    // Audio values 1-13 with the unread bytes 1, 14 and 15.
    d.insert(d.end(), {0, 0, 64, 0, 0, 0, 64, 127, 0, 0, 64, 127, 0, 0, 0, 0});
    for (int block = 0; block < 2; ++block)
    {
        Bytes fx(64, 0);
        fx[0] = 0, fx[1] = 64, fx[2] = 64, fx[3] = 127, fx[4] = 0;
        fx[11] = 3, fx[10] = 0, fx[12] = 90, fx[21] = 0, fx[20] = 0, fx[22] = 20, fx[23] = 64, fx[24] = 64;
        fx[30] = 0, fx[31] = 64, fx[36] = 127, fx[32] = 0, fx[33] = 64, fx[42] = 0, fx[44] = 64, fx[43] = 100;
        fx[48] = 64, fx[50] = 64, fx[49] = 64;
        d.insert(d.end(), fx.begin(), fx.end());
    }
    d.insert(d.end(), {0x00, 0x00}); // template byte, zones off
    for (int zone = 0; zone < 4; ++zone)
    {
        const Bytes record = KalvoDumpBytes::ZoneRecord(zone == 0);
        d.insert(d.end(), record.begin(), record.end());
    }
    d.insert(d.end(), 166, 0);
    for (std::size_t k = 0; k < RecordIDs().size(); ++k)
    {
        const Bytes record = ResetRecord();
        d.insert(d.end(), record.begin(), record.end());
    }
    d.insert(d.end(), {0x12, 0x34, 0xF7});
    return d;
}
}
