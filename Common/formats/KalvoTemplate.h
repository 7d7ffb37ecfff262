#pragma once

#include "Common/formats/KalvoKeyboardZone.h"
#include "Common/formats/KalvoLocals.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SysExHeader.h"

#include <array>
#include <cstdint>
#include <vector>

// A template of the Kalvo controller: the 2832-byte dump with control IDs
// 0 to 60 (0-30 pot-kind, 31-60 button-kind) and four keyboard zones. It
// is only read, to be converted into the product's own template; it writes
// its dump back so that the bits it does not hold can be found.
class CKalvoTemplate : public CEditorTemplate
{
public:
    static constexpr int kDumpLength = 2832;
    static constexpr int kMaxControlID = 60;
    static constexpr int kLastPotID = 30;
    static constexpr int kZoneCount = 4;
    static constexpr int kControlCount = kMaxControlID + 1;
    static constexpr uint8_t kTrailingByte1 = 0x12;
    static constexpr uint8_t kTrailingByte2 = 0x34;

    CKalvoTemplate();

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
    CBaseControlState* GetControl(int id) override;
    // Reads a dump of either layout; one of the old layout is read as the
    // current one would hold it.
    bool ParseSysEx(const CSysExStream& data, int* pos) override;
    // Always the current layout.
    CSysExStream BuildSysEx() const override;

    // Null for an ID of the other kind.
    virtual CBaseControlState* GetPotControl(int id);
    virtual CBaseControlState* GetButtonControl(int id);

    // The control ID of each record of the dump, in dump order.
    static const std::array<int, kControlCount>& RecordOrder();

    CSysExHeader Header{CSysExHeader::kModelKalvo};
    CKalvoLocals Locals;
    uint8_t TrailingByte1 = kTrailingByte1;
    uint8_t TrailingByte2 = kTrailingByte2;
    uint8_t TemplateByte84 = 0;
    bool ZonesEnabledFlag = false;
    std::array<CBaseControlState, kControlCount> Controls;
    std::array<CKalvoKeyboardZone, kZoneCount> Zones;
};

// Brings a dump that starts at start in bytes to the current layout: unless
// its layout marker says it is current already, the 71 bytes from start + 52
// move three places up and the marker is set. Returns whether it did; false
// also when the bytes cannot hold the dump's first 127 bytes.
bool KalvoUpgradeOldLayout(std::vector<unsigned char>& bytes, int start);

// After an upgrade the first three button controls share their step count's
// old place with a settings field: a step control keeps its step count and
// the field is cleared, any other control gets a step count of 1.
void KalvoFixUpgradedControls(CKalvoTemplate& templ);
