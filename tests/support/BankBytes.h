#pragma once

#include "tests/support/SarnixDumpBytes.h"

#include <string>
#include <vector>

// Tessel bank entries and bank files, written out by hand from the factory
// dump: header byte 7 is the bank flag, byte 12 the location, bytes 13 to
// 47 the template's name.
namespace BankBytes
{
using Bytes = std::vector<unsigned char>;

constexpr int kEntryCount = 33;
constexpr std::size_t kEntryLength = 4112;

// The factory dump as entry number of a bank, with its name.
inline Bytes EntryDump(int number, const std::string& name = "Untitled", bool bankFlag = true)
{
    Bytes dump = SarnixDumpBytes::FactoryDump();
    dump[7] = bankFlag ? 0x01 : 0x00;
    dump[12] = static_cast<unsigned char>(number);
    for (std::size_t i = 0; i < 35; ++i)
        dump[13 + i] = i < name.size() ? static_cast<unsigned char>(name[i]) : ' ';
    return dump;
}

// What the list shows for an entry of that name.
inline std::string ListName(const std::string& name)
{
    return "Unknown - " + name;
}

// The names prefix 1 to prefix 33.
inline std::vector<std::string> Names(const std::string& prefix)
{
    std::vector<std::string> names;
    for (int i = 1; i <= kEntryCount; ++i)
        names.push_back(prefix + " " + std::to_string(i));
    return names;
}

// The entries with these names, numbered by place.
inline std::vector<Bytes> Entries(const std::vector<std::string>& names)
{
    std::vector<Bytes> entries;
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back(EntryDump(static_cast<int>(i), names[i]));
    return entries;
}

// Those entries back to back.
inline Bytes BankFile(const std::vector<std::string>& names)
{
    Bytes file;
    for (const Bytes& entry : Entries(names))
        file.insert(file.end(), entry.begin(), entry.end());
    return file;
}

// Entry i of a bank file.
inline Bytes Entry(const Bytes& file, int index)
{
    const auto start = file.begin() + static_cast<std::ptrdiff_t>(index * kEntryLength);
    return Bytes(start, start + static_cast<std::ptrdiff_t>(kEntryLength));
}
}
