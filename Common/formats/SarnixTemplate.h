#pragma once

#include "Common/formats/ModelTemplate.h"
#include "Common/formats/SarnixKeyboardZone.h"
#include "Common/formats/SarnixLocals.h"
#include "Common/model/SysExHeader.h"

#include <array>
#include <cstdint>

// The Tessel's continuous controls (pots, encoders, sliders, expression
// pedal, wheels, pad axes and the further drum-pad controls) and its
// buttons (button rows, transport, sustain pedal, drum pads).
bool IsSarnixPotID(int id);
bool IsSarnixButtonID(int id);

// A template of the Tessel's own format: the 4112-byte Sarnix dump with
// control IDs 0 to 85 and four keyboard zones. A new template is a factory
// template. States 86 to 89 hold the dump's last four records, which belong
// to no control and are only kept.
class CSarnixTemplate : public CModelTemplate<CSarnixSysExHeader, CSarnixLocals, 90, CSarnixKeyboardZone, 4>
{
public:
    static constexpr int kMaxControlID = 85;
    static constexpr int kFirstDrumPadID = 70;
    static constexpr int kDrumPadCount = 8;
    // What byte 109 always holds: a load puts it back.
    static constexpr int kByte109 = 7;
    static constexpr std::array<uint8_t, 8> kBytes179Defaults{0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00};

    CSarnixTemplate();
    // A copy through the other's dump: the same dump bytes, with an empty
    // history, modified, without a file or imported controls.
    CSarnixTemplate(const CSarnixTemplate& other) : CModelTemplate(other) { Assign(other); }
    CSarnixTemplate& operator=(const CSarnixTemplate& other)
    {
        Assign(other);
        return *this;
    }

    using CModelTemplate::GetControl;

    void SetDefaults() override;
    CTemplateGroupData* GetGroups() override { return &Locals.Groups; }
    bool IsIDAvailable(int id) const override { return id <= kMaxControlID; }
    // The clamping of every template, then the repair of the fixed fields;
    // a repair leaves the template modified.
    void Validate() override;
    // IDs from 86 on name the imported controls.
    CBaseControlState* GetControl(int id) override;
    CDumpByteLayout GetByteLayout(int offset) const override;
    // Byte 154 and the four records without a control.
    bool ResetKeepsByte(int offset) const override;
    // The same record, as the Tessel holds it.
    bool IsSameControl(const CBaseControlState& a, const CBaseControlState& b) const override;

    bool Byte110Bit2 = false;
    int Byte109 = kByte109;
    int Byte4109 = 18;
    int Byte4110 = 52;
    uint8_t Byte153 = 0;
    uint8_t Byte154 = 0;
    std::array<uint8_t, 8> Bytes179 = kBytes179Defaults;

protected:
    // Model byte 03 only.
    bool AcceptsHeader(const CSarnixSysExHeader& header) const override;
    void ReadBody(const CSysExStream& data, int* pos) override;
    void WriteBody(CSysExStream& out) const override;

private:
    // The factory wheels: pitch bend, and the mod wheel sending CC 1.
    void SetWheels();
};
