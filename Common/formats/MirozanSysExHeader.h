#pragma once

#include "Common/model/SysExHeader.h"

// The header of the Mirozan's dump: model byte 05, and a validity test of
// its own.
class CMirozanSysExHeader : public CSysExHeader
{
public:
    CMirozanSysExHeader() : CSysExHeader(kModelMirozan) {}

    // The maker's ID, then 02 05; byte 6 is not looked at.
    bool IsValid() const override;
};
