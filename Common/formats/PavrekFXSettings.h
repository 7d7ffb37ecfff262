#pragma once

#include "Common/model/ISysExSerialise.h"

#include <array>
#include <cstdint>

// One effects block of the Pavrek's dump: 24 parameters spread over 64
// bytes, carried as read.
class CPavrekFXSettings : public ISysExSerialise
{
public:
    static constexpr int kLength = 64;
    static constexpr int kParameterCount = 24;
    // Where each parameter sits in the block.
    static constexpr std::array<uint8_t, kParameterCount> kOffsets{
        0, 1, 2, 3, 4, 11, 10, 12, 21, 20, 22, 23, 24, 30, 31, 36, 32, 33, 42, 44, 43, 48, 50, 49};
    static constexpr std::array<uint8_t, kParameterCount> kDefaults{
        0, 64, 64, 127, 0, 3, 0, 90, 0, 0, 20, 64, 64, 0, 64, 127, 0, 64, 0, 64, 100, 64, 64, 64};

    void SetDefaults() { Parameters = kDefaults; }

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;

    // Effect parameters 1 to 24.
    std::array<uint8_t, kParameterCount> Parameters = kDefaults;
};
