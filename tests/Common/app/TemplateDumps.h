#pragma once

#include "tests/support/SarnixDumpBytes.h"

#include <string>

// Tessel template dumps for the window tests, written out by hand.
namespace TemplateDumps
{
using SysExBytes::Bytes;

constexpr std::size_t kNameOffset = SarnixDumpBytes::kSettings;
constexpr std::size_t kBankFlagOffset = 7;
constexpr std::size_t kDeviceFlagOffset = SarnixDumpBytes::kSettings + 51;

// A factory template named name (at most 35 characters).
inline Bytes Named(const std::string& name)
{
    Bytes dump = SarnixDumpBytes::FactoryDump();
    for (std::size_t i = 0; i < 35; ++i)
        dump[kNameOffset + i] = i < name.size() ? static_cast<unsigned char>(name[i]) : ' ';
    return dump;
}
}
