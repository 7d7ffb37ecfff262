#pragma once

#include "Common/model/SysExStream.h"
#include "tests/support/SysExBytes.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Hand edits of dump bytes in tests, and views of them that name the bytes
// a test compares.
namespace DumpEdits
{
using SysExBytes::Bytes;
// Bytes by index: where a record or a dump differs from another.
using ByteEdits = std::vector<std::pair<int, unsigned char>>;

inline CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

// The bytes as they come in from a file or the device: a byte the rule of
// Append clears is remembered.
inline CSysExStream ReadStream(const Bytes& bytes)
{
    CSysExStream stream;
    stream.AppendRead(bytes);
    return stream;
}

inline void Put(Bytes& bytes, std::size_t offset, const Bytes& values)
{
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<long>(offset));
}

inline void PutText(Bytes& bytes, std::size_t offset, const std::string& text)
{
    Put(bytes, offset, SysExBytes::Text(text));
}

// The name R0, R1, ... that the record tests write into record k. Appended,
// not "R" + std::to_string(k): GCC 12 warns falsely about that one.
inline std::string RecordLabel(std::size_t k)
{
    std::string label = "R";
    label.append(std::to_string(k));
    return label;
}

inline Bytes Edited(Bytes bytes, const ByteEdits& edits)
{
    for (const auto& [index, byte] : edits)
        bytes[static_cast<std::size_t>(index)] = byte;
    return bytes;
}

inline Bytes WithByte(Bytes bytes, std::size_t index, unsigned char byte)
{
    bytes[index] = byte;
    return bytes;
}

inline Bytes Resized(Bytes bytes, std::size_t length)
{
    bytes.resize(length, 0x00);
    return bytes;
}

// The non-zero bytes of a mask by index, so that a failure names them.
inline std::map<std::size_t, int> Marked(const Bytes& mask)
{
    std::map<std::size_t, int> marked;
    for (std::size_t i = 0; i < mask.size(); ++i)
    {
        if (mask[i] != 0)
            marked[i] = mask[i];
    }
    return marked;
}

// Where the record of an ID starts, given the IDs of the records in dump
// order; 0 when no record has it.
inline std::size_t RecordOffset(const std::vector<int>& ids, int id, std::size_t first, std::size_t length)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? 0 : first + length * static_cast<std::size_t>(it - ids.begin());
}
}
