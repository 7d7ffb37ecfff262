#pragma once

#include "Common/model/ISysExSerialise.h"

#include <array>
#include <cstdint>

// The audio settings block of the Pavrek's dump: thirteen values in 16
// bytes, carried as read.
class CPavrekAudioSettings : public ISysExSerialise
{
public:
    static constexpr int kLength = 16;
    static constexpr int kValueCount = 13;
    static constexpr std::array<uint8_t, kValueCount> kDefaults{0, 64, 0, 0, 0, 64, 127, 0, 0, 64, 127, 0, 0};

    void SetDefaults() { Values = kDefaults; }

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;

    // Audio values 1 to 13.
    std::array<uint8_t, kValueCount> Values = kDefaults;
};
