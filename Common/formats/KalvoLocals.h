#pragma once

#include "Common/formats/TemplateLocals.h"

// The 41-byte settings block of the Kalvo's dump.
class CKalvoLocals : public CTemplateLocals
{
public:
    static constexpr int kLength = 41;

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;
};
