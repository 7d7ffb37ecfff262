#pragma once

#include "Common/model/ISysExSerialise.h"
#include "Common/model/OSVersion.h"
#include "Common/model/TemplateModel.h"

#include <array>

class CSysExStream;

// The 13-byte header at the start of every template dump of the maker's
// devices: F0, the maker's ID 00 3E 71, 02, the model byte, 7F, the bank
// flag (byte 7), the device OS version (bytes 9 and 10) and the template's
// number in a bank (byte 12).
class CSysExHeader : public ISysExSerialise
{
public:
    static constexpr int kLength = 13;

    // Model bytes of the maker's template formats.
    static constexpr unsigned char kModelKalvo = 0x00; // also the Pavrek, told apart by byte 4
    static constexpr unsigned char kModelSarnix = 0x03;
    static constexpr unsigned char kModelQuenlo = 0x04;
    static constexpr unsigned char kModelMirozan = 0x05;

    explicit CSysExHeader(unsigned char model);

    // Fails without reading when pos is outside the data or fewer than 13
    // bytes remain from it; otherwise takes the 13 bytes, advances *pos and
    // returns IsValid.
    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;
    // Maker's ID, byte 4 = 02, model byte 00 or 03, byte 6 = 7F.
    virtual bool IsValid() const;

    // Bytes 1 to 3 are 00 3E 71.
    bool HasMakerID() const;
    eTemplateModel GetTemplateModel() const;

    void SetTemplateNumber(int number);
    int GetTemplateNumber() const { return m_bytes[12]; }
    void SetBankFlag(bool bank);
    bool GetBankFlag() const { return m_bytes[7] != 0; }
    COSVersion GetOSVersion() const;

    unsigned char GetByte(int index) const { return m_bytes.at(static_cast<std::size_t>(index)); }

protected:
    std::array<unsigned char, kLength> m_bytes;
};

// The header of the Tessel's own format.
class CSarnixSysExHeader : public CSysExHeader
{
public:
    CSarnixSysExHeader() : CSysExHeader(kModelSarnix) {}
};

// The header of the Kalvo's dump, which the Pavrek's shares.
class CKalvoSysExHeader : public CSysExHeader
{
public:
    CKalvoSysExHeader() : CSysExHeader(kModelKalvo) {}
};
