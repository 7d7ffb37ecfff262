#include "Common/formats/QuenloSysExHeader.h"

#include "Common/model/SysExStream.h"

#include <algorithm>

bool CQuenloSysExHeader::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!pos || !data.HasBytesAt(*pos, kDumpLength))
        return false;
    std::copy_n(data.begin() + *pos, kDumpLength, m_bytes.begin());
    *pos += kDumpLength;
    return IsValid();
}

CSysExStream CQuenloSysExHeader::ToSysEx() const
{
    CSysExStream out;
    for (int i = 0; i < kDumpLength; ++i)
        out.Append(m_bytes[static_cast<std::size_t>(i)]);
    return out;
}

bool CQuenloSysExHeader::IsValid() const
{
    return HasMakerID() && m_bytes[4] == 0x02 && m_bytes[5] == kModelQuenlo;
}
