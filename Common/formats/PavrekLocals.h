#pragma once

#include "Common/formats/TemplateLocals.h"

// The 40-byte settings block of the Pavrek's dump.
class CPavrekLocals : public CTemplateLocals
{
public:
    static constexpr int kLength = 40;

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;
};
