#pragma once

#include "Common/model/DumpByteLayout.h"
#include "Common/model/ISysExSerialise.h"
#include "Common/model/KeyboardZone.h"

// One keyboard zone as the Tessel's dump stores it: 10 bytes.
class CSarnixKeyboardZone : public CKeyboardZone, public ISysExSerialise
{
public:
    static constexpr int kLength = 10;

    CSarnixKeyboardZone() = default;
    CSarnixKeyboardZone(const CSarnixKeyboardZone&) = default;
    CSarnixKeyboardZone& operator=(const CSarnixKeyboardZone&) = default;
    // The zone's settings from any zone.
    CSarnixKeyboardZone& operator=(const CKeyboardZone& zone)
    {
        CKeyboardZone::operator=(zone);
        return *this;
    }

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;
    void AppendTo(CSysExStream& out) const override;

    // How the block writes its byte, offsets within the block.
    static CDumpByteLayout ByteLayout(int byte);
};
