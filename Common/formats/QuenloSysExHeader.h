#pragma once

#include "Common/model/SysExHeader.h"

// The Quenlo's dump header: only the first six bytes (F0 00 3E 71 02 04)
// travel in its dump; the rest of the thirteen stay in the object.
class CQuenloSysExHeader : public CSysExHeader
{
public:
    static constexpr int kDumpLength = 6;

    CQuenloSysExHeader() : CSysExHeader(kModelQuenlo) {}

    // Fails without reading when fewer than six bytes remain from *pos;
    // otherwise takes them into bytes 0 to 5, advances *pos and returns
    // IsValid.
    bool FromSysEx(const CSysExStream& data, int* pos) override;
    // Bytes 0 to 5.
    CSysExStream ToSysEx() const override;
    // The maker's ID and 02 04; byte 0 is not looked at.
    bool IsValid() const override;
};
