#include "Common/model/OSVersion.h"

COSVersion::COSVersion(unsigned char first, unsigned char second)
    : Major((first >> 3) & 31), Minor(first & 7), Build(second)
{
}

wxString COSVersion::ToString() const
{
    return wxString::Format("%d.%d.%2.2d", Major, Minor, Build);
}
