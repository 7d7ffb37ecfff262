#pragma once

#include "Common/formats/TemplateLocals.h"

#include <cstdint>

// The 24-byte settings block of the Quenlo's dump: the template name, the
// velocity curve, the channels, the port byte, the pad's spring modes and
// the octave.
class CQuenloLocals : public CTemplateLocals
{
public:
    static constexpr int kLength = 24;
    static constexpr int kNameLength = 16;

    CQuenloLocals() = default;

    void SetDefaults() override;

    // Fails without reading when fewer than 24 bytes remain from *pos.
    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;

    // The port byte as last read, written back while both ports are on.
    uint8_t RawPortByte = 0;
};
