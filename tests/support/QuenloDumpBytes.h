#pragma once

#include "tests/support/SysExBytes.h"

#include <cstddef>
#include <string>
#include <vector>

// The Quenlo's 1,305-byte template dump, written out by hand from its byte
// tables, for tests that must not trust the writer.
namespace QuenloDumpBytes
{
using SysExBytes::Bytes;

constexpr std::size_t kLength = 1305;
constexpr std::size_t kHeaderLength = 6;
constexpr std::size_t kSettings = 6;
constexpr std::size_t kSettingsLength = 24;
constexpr std::size_t kRecords = 30;
constexpr std::size_t kRecordLength = 26;
constexpr std::size_t kRecordCount = 49;

inline Bytes Header()
{
    return {0xF0, 0x00, 0x3E, 0x71, 0x02, 0x04};
}

// The control ID of each of the 49 records, in dump order.
inline std::vector<int> RecordIDs()
{
    std::vector<int> ids;
    for (int id = 0; id <= 35; ++id)
        ids.push_back(id);
    for (int id : {38, 37, 36})
        ids.push_back(id);
    for (int id = 39; id <= 48; ++id)
        ids.push_back(id);
    return ids;
}

// Where the record of a control ID starts in a whole dump.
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

// A settings block; the defaults are those a new template writes: "Untitled",
// velocity curve 2, no override channel, keyboard channel 0, both ports (02),
// no spring, octave 4.
struct Settings
{
    std::string name = "Untitled";
    unsigned char velocity = 0x02;
    unsigned char overrideChannel = 0x00;
    unsigned char keyboardChannel = 0x00;
    unsigned char port = 0x02;
    unsigned char padX = 0x00;
    unsigned char padY = 0x00;
    unsigned char octave = 0x04;
    unsigned char last = 0x00;

    Bytes ToBytes() const
    {
        Bytes b;
        AppendText(b, name, 16);
        b.insert(b.end(), {velocity, overrideChannel, keyboardChannel, port, padX, padY, octave, last});
        return b;
    }
};

// A control record, byte by byte; the defaults are those of a reset control:
// disabled, numbers 0, step 1 and display 0 (byte 3 = 00), byte 4 = 00, off
// 0, on 127, channel 1 (byte 7 = 00), both ports (02), snapshot 0, no name.
struct Record
{
    unsigned char type = 0x00;
    unsigned char b1 = 0x00;
    unsigned char b2 = 0x00;
    unsigned char b3 = 0x00;
    unsigned char b4 = 0x00;
    unsigned char b5 = 0x00;
    unsigned char on = 0x7F;
    unsigned char b7 = 0x00;
    unsigned char port = 0x02;
    unsigned char snapshot = 0x00;
    std::string name;

    Bytes ToBytes() const
    {
        Bytes b{type, b1, b2, b3, b4, b5, on, b7, port, snapshot};
        AppendText(b, name, 16);
        return b;
    }
};

// The settings block and the 49 records, in dump order, with the records
// given by control ID; the others are reset records.
inline Bytes Body(const Settings& settings, const std::vector<std::pair<int, Record>>& records = {})
{
    Bytes body = settings.ToBytes();
    for (int id : RecordIDs())
    {
        Record record;
        for (const auto& [recordID, given] : records)
        {
            if (recordID == id)
                record = given;
        }
        const Bytes bytes = record.ToBytes();
        body.insert(body.end(), bytes.begin(), bytes.end());
    }
    return body;
}

inline Bytes Dump(const Settings& settings, const std::vector<std::pair<int, Record>>& records = {})
{
    return SysExBytes::Concat({Header(), Body(settings, records), Bytes{0xF7}});
}

// What a new template writes.
inline Bytes FactoryDump()
{
    return Dump(Settings{});
}
}
