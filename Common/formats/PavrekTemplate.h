#pragma once

#include "Common/formats/KalvoKeyboardZone.h"
#include "Common/formats/PavrekAudioSettings.h"
#include "Common/formats/PavrekFXSettings.h"
#include "Common/formats/PavrekLocals.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SysExHeader.h"

#include <array>
#include <cstdint>

// A template of the Pavrek synthesizer: the 8208-byte dump with control IDs
// 0 to 148 (0-92 pot-kind, 93-148 button-kind), four keyboard zones, an
// audio settings block and two effects blocks. It is only read, to be
// converted into the product's own template; it writes its dump back so
// that the bits it does not hold can be found.
class CPavrekTemplate : public CEditorTemplate
{
public:
    static constexpr int kDumpLength = 8208;
    static constexpr int kMaxControlID = 148;
    static constexpr int kLastPotID = 92;
    static constexpr int kZoneCount = 4;
    // One state per control ID, and one for the dump's last record, which
    // belongs to no control and is only kept.
    static constexpr int kStateCount = 150;
    static constexpr int kSpareState = 149;
    static constexpr int kFXBlockCount = 2;
    static constexpr uint8_t kTrailingByte1 = 0x12;
    static constexpr uint8_t kTrailingByte2 = 0x34;

    CPavrekTemplate();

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
    CTemplateGroupData* GetGroups() override { return nullptr; }
    int GetMaxControlID() const override { return kMaxControlID; }
    // Null for the spare state's index too: no control has it.
    CBaseControlState* GetControl(int id) override;
    bool ParseSysEx(const CSysExStream& data, int* pos) override;
    CSysExStream BuildSysEx() const override;

    // Null for an ID of the other kind.
    virtual CBaseControlState* GetPotControl(int id);
    virtual CBaseControlState* GetButtonControl(int id);

    // The state index of each record of the dump, in dump order: the
    // control IDs, and last the spare state.
    static const std::array<int, kStateCount>& RecordOrder();

    CSysExHeader Header{CSysExHeader::kModelKalvo};
    CPavrekLocals Locals;
    CPavrekAudioSettings Audio;
    std::array<CPavrekFXSettings, kFXBlockCount> FX;
    uint8_t TrailingByte1 = kTrailingByte1;
    uint8_t TrailingByte2 = kTrailingByte2;
    uint8_t TemplateByte197 = 0;
    bool ZonesEnabledFlag = false;
    std::array<CBaseControlState, kStateCount> Controls;
    std::array<CPavrekKeyboardZone, kZoneCount> Zones;
};
