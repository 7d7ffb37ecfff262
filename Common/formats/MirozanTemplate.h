#pragma once

#include "Common/formats/MirozanLocals.h"
#include "Common/formats/MirozanSysExHeader.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"

#include <array>
#include <cstdint>

// A template of the Mirozan synthesizer: the 1808-byte dump with control
// IDs 0 to 50 (pot-kind 0-21 and 44-49, button-kind 22-43 and 50), without
// keyboard zones or a manufacturer name. It is only read, to be converted
// into the product's own template; it writes its dump back so that the
// bits it does not hold can be found.
class CMirozanTemplate : public CEditorTemplate
{
public:
    static constexpr int kDumpLength = 1808;
    static constexpr int kMaxControlID = 50;
    // One state per control ID, and three for the dump's last records,
    // which belong to no control and are only kept.
    static constexpr int kStateCount = 54;
    static constexpr uint8_t kTrailingByte1 = 0x12;
    static constexpr uint8_t kTrailingByte2 = 0x34;
    // The device value that the repair clears.
    static constexpr int kRepairedDeviceValue = 2;

    CMirozanTemplate();

    using CEditorTemplate::GetControl;
    using CEditorTemplate::GetLocals;

    // The template name alone.
    wxString GetName() const override;
    void SetName(const wxString& name) override;
    int GetLength() const override { return kDumpLength; }
    void SetDefaults() override;
    const CSysExHeader& GetHeader() const override { return Header; }
    CSysExHeader& GetHeader() override { return Header; }
    bool ZonesEnabled() const override { return false; }
    void EnableZones(bool) override {}
    CTemplateLocalData* GetLocals() override { return &Locals; }
    CTemplateGroupData* GetGroups() override { return nullptr; }
    int GetMaxControlID() const override { return kMaxControlID; }
    // The clamping of every template, then the repair of what the Mirozan
    // cannot send.
    void Validate() override;
    CBaseControlState* GetControl(int id) override;
    bool ParseSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream BuildSysEx() const override;

    // Null for an ID of the other kind.
    virtual CBaseControlState* GetPotControl(int id);
    virtual CBaseControlState* GetButtonControl(int id);

    static bool IsPotKindID(int id);
    // The state index of each record of the dump, in dump order: the
    // control IDs, and last the three spare states.
    static const std::array<int, kStateCount>& RecordOrder();

    CMirozanSysExHeader Header;
    CMirozanLocals Locals;
    std::array<CBaseControlState, kStateCount> Controls;
    uint8_t TrailingByte1 = kTrailingByte1;
    uint8_t TrailingByte2 = kTrailingByte2;
};
