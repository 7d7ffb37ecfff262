#pragma once

#include "Common/model/ISysExSerialise.h"
#include "Common/model/KeyboardZone.h"

// One keyboard zone as the Kalvo's dump stores it: 10 bytes. The zone's
// channel and port groups and its USB ports 2 and 3 are not in the record
// and keep their values.
class CKalvoKeyboardZone : public CKeyboardZone, public ISysExSerialise
{
public:
    static constexpr int kLength = 10;

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;
};

// The Pavrek's dump stores its zones the Kalvo's way.
class CPavrekKeyboardZone : public CKalvoKeyboardZone
{
};
