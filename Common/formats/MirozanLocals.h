#pragma once

#include "Common/formats/TemplateLocals.h"

#include <array>
#include <cstdint>

// The 37-byte settings block of the Mirozan's dump: the common settings
// and seven device values carried as read.
class CMirozanLocals : public CTemplateLocals
{
public:
    static constexpr int kLength = 37;
    static constexpr int kDeviceValueCount = 7;

    void SetDefaults() override;

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;

    // Mirozan device values 1 to 7.
    std::array<uint8_t, kDeviceValueCount> DeviceValues{};
};
