#include "Common/formats/PavrekFXSettings.h"

#include "Common/model/SysExStream.h"

bool CPavrekFXSettings::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        Parameters[i] = b[kOffsets[i]];
    *pos += kLength;
    return true;
}

CSysExStream CPavrekFXSettings::ToSysEx() const
{
    std::array<uint8_t, kLength> block{};
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        block[kOffsets[i]] = Parameters[i];
    CSysExStream out;
    for (uint8_t byte : block)
        out.Append(byte);
    return out;
}
