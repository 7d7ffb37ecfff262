#pragma once

#include "Common/formats/SarnixKeyboardZone.h"
#include "Common/formats/SarnixLocals.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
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
// template.
class CSarnixTemplate : public CEditorTemplate
{
public:
    static constexpr int kDumpLength = 4112;
    static constexpr int kMaxControlID = 85;
    static constexpr int kZoneCount = 4;
    // One state per control ID, and four spare states for the dump's last
    // four records, which belong to no control and are only kept.
    static constexpr int kStateCount = 90;
    static constexpr int kFirstDrumPadID = 70;
    static constexpr int kDrumPadCount = 8;
    static constexpr std::array<uint8_t, 8> kBytes179Defaults{0x00, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00};

    CSarnixTemplate();
    // A copy through the other's dump: the same dump bytes, with an empty
    // history, modified, without a file or imported controls.
    CSarnixTemplate(const CSarnixTemplate& other);
    CSarnixTemplate& operator=(const CSarnixTemplate& other);

    using CEditorTemplate::GetControl;
    using CEditorTemplate::GetKeyboardZone;
    using CEditorTemplate::GetLocals;

    // The manufacturer, " - " and the template name.
    wxString GetName() const override;
    void SetName(const wxString& name) override;
    int GetLength() const override { return kDumpLength; }
    void SetDefaults() override;
    const CSysExHeader& GetHeader() const override { return Header; }
    CSysExHeader& GetHeader() override { return Header; }
    bool ZonesEnabled() const override { return ZonesEnabledFlag; }
    void EnableZones(bool enable) override { ZonesEnabledFlag = enable; }
    CKeyboardZone* GetKeyboardZone(int index) override;
    CTemplateLocalData* GetLocals() override { return &Locals; }
    CTemplateGroupData* GetGroups() override { return &Locals.Groups; }
    int GetMaxControlID() const override { return kMaxControlID; }
    bool IsIDAvailable(int id) const override { return id <= kMaxControlID; }
    // The clamping of every template, then the repair of the fixed fields.
    void Validate() override;
    // IDs from 86 on name the imported controls.
    CBaseControlState* GetControl(int id) override;
    bool ParseSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream BuildSysEx() const override;

    // Null for an ID of the other class.
    virtual CBaseControlState* GetPotControl(int id);
    virtual CBaseControlState* GetButtonControl(int id);

    // The control ID of each record of the dump, in dump order; the last
    // four are the spare states.
    static const std::array<int, kStateCount>& RecordOrder();

    CSarnixSysExHeader Header;
    CSarnixLocals Locals;
    bool ZonesEnabledFlag = false;
    bool Byte110Bit2 = false;
    int Byte109 = 7;
    int Byte4109 = 18;
    int Byte4110 = 52;
    uint8_t Byte153 = 0;
    uint8_t Byte154 = 0;
    std::array<CBaseControlState, kStateCount> Controls;
    std::array<CSarnixKeyboardZone, kZoneCount> Zones;
    std::array<uint8_t, 8> Bytes179 = kBytes179Defaults;
};
