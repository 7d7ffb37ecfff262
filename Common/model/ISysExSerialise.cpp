#include "Common/model/ISysExSerialise.h"

#include "Common/model/SysExStream.h"

void ISysExSerialise::AppendTo(CSysExStream& out) const
{
    out.AppendStream(ToSysEx());
}
