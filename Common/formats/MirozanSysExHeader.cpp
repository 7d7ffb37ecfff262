#include "Common/formats/MirozanSysExHeader.h"

bool CMirozanSysExHeader::IsValid() const
{
    return HasMakerID() && m_bytes[4] == 0x02 && m_bytes[5] == kModelMirozan;
}
