#pragma once

#include "Common/model/DumpByteLayout.h"
#include "Common/model/ISysExSerialise.h"
#include "Common/model/TemplateGroupData.h"
#include "Common/model/TemplateLocalData.h"

#include <array>
#include <cstdint>

// The 4-byte port and channel groups block of the Tessel's dump.
class CSarnixGroups : public CTemplateGroupData, public ISysExSerialise
{
public:
    static constexpr int kLength = 4;

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;
    void AppendTo(CSysExStream& out) const override;
};

// The 96-byte settings block of the Tessel's dump: the settings common to
// every model plus the device bytes this format keeps as read.
class CSarnixLocals : public CTemplateLocalData, public ISysExSerialise
{
public:
    static constexpr int kLength = 96;
    static constexpr int kNameLength = 35;
    static constexpr int kMfrNameLength = 13;
    // The number and the length of the control records of the dump.
    static constexpr uint8_t kRecordCount = 90;
    static constexpr uint8_t kRecordLength = 41;
    static constexpr std::array<uint8_t, 16> kRowSelectDefaults{
        0x00, 0x19, 0x00, 0x01, 0x00, 0x21, 0x00, 0x09, 0x00, 0x39, 0x00, 0x11, 0x00, 0x29, 0x00, 0x31};

    CSarnixLocals() = default;

    void SetDefaults() override;

    bool FromSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream ToSysEx() const override;
    void AppendTo(CSysExStream& out) const override;

    // How the block writes its byte, the groups' included, offsets within
    // the block.
    static CDumpByteLayout ByteLayout(int byte);

    uint8_t LocalsByte49 = 0;
    uint8_t LocalsByte50 = 0;
    uint8_t LocalsByte51 = 0;
    uint8_t LocalsByte54 = 0;
    uint8_t NUMCMN = kRecordCount;
    uint8_t PGCNSIZE = kRecordLength;
    uint8_t LocalsByte57 = 0;
    std::array<uint8_t, 10> LocalsBytes58{};
    std::array<uint8_t, 16> RowSelectDefaults = kRowSelectDefaults;
    uint8_t LocalsByte84 = 3;
    uint8_t LocalsByte85 = 5;
    CSarnixGroups Groups;
    uint8_t LocalsByte95 = 0;
};
