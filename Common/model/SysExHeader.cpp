#include "Common/model/SysExHeader.h"

#include "Common/model/SysExStream.h"

#include <algorithm>

CSysExHeader::CSysExHeader(unsigned char model)
    : m_bytes{0xF0, 0x00, 0x3E, 0x71, 0x02, model, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01}
{
}

bool CSysExHeader::FromSysEx(const CSysExStream& data, int* pos)
{
    if (!pos || *pos < 0 || *pos > data.GetLength() || data.GetLength() - *pos < kLength)
        return false;
    std::copy_n(data.begin() + *pos, kLength, m_bytes.begin());
    *pos += kLength;
    return IsValid();
}

CSysExStream CSysExHeader::ToSysEx() const
{
    CSysExStream out;
    out.AppendBytes(m_bytes);
    return out;
}

bool CSysExHeader::IsValid() const
{
    return HasMakerID() && m_bytes[4] == 0x02 &&
           (m_bytes[5] == kModelKalvo || m_bytes[5] == kModelSarnix) && m_bytes[6] == 0x7F;
}

bool CSysExHeader::HasMakerID() const
{
    return m_bytes[1] == 0x00 && m_bytes[2] == 0x3E && m_bytes[3] == 0x71;
}

eTemplateModel CSysExHeader::GetTemplateModel() const
{
    switch (m_bytes[5])
    {
    case kModelKalvo:
        return m_bytes[4] == 0x01 ? kTemplateModelPavrek : kTemplateModelKalvo;
    case kModelSarnix:
        return kTemplateModelSarnix;
    case kModelQuenlo:
        return kTemplateModelQuenlo;
    case kModelMirozan:
        return kTemplateModelMirozan;
    default:
        return kTemplateModelNone;
    }
}

void CSysExHeader::SetTemplateNumber(int number)
{
    m_bytes[12] = static_cast<unsigned char>(number);
}

void CSysExHeader::SetBankFlag(bool bank)
{
    m_bytes[7] = bank ? 1 : 0;
}

COSVersion CSysExHeader::GetOSVersion() const
{
    return COSVersion(m_bytes[9], m_bytes[10]);
}
