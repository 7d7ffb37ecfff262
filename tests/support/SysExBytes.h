#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// Raw bytes for System Exclusive fixtures, written by hand in tests.
namespace SysExBytes
{
using Bytes = std::vector<unsigned char>;

// A well-formed message of the given length: F0, a counting body below 80
// starting at seed, F7.
inline Bytes Message(std::size_t length, unsigned char seed = 0)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<unsigned char>((seed + i) & 0x7F);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A fixed-width name field: the text, cut or padded with blanks.
inline void AppendText(Bytes& out, const std::string& text, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
}

inline Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t length)
{
    return Bytes(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + length));
}
}
