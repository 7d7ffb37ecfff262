#include "Common/formats/PavrekAudioSettings.h"

#include "Common/model/SysExStream.h"

namespace
{
// Value 1 sits alone at offset 0; values 2 to 13 follow from offset 2.
constexpr int kOffsetOfValue2 = 2;
} // namespace

bool CPavrekAudioSettings::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!data.HasBytesAt(*pos, kLength))
        return false;
    const unsigned char* b = data.data() + *pos;
    Values[0] = b[0];
    for (int i = 1; i < kValueCount; ++i)
        Values[static_cast<std::size_t>(i)] = b[kOffsetOfValue2 + i - 1];
    *pos += kLength;
    return true;
}

CSysExStream CPavrekAudioSettings::ToSysEx() const
{
    CSysExStream out;
    out.Append(Values[0]);
    out.Append(0x00);
    for (int i = 1; i < kValueCount; ++i)
        out.Append(Values[static_cast<std::size_t>(i)]);
    out.AppendZeros(2);
    return out;
}
