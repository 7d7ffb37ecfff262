#pragma once

#include "Common/model/IEditorTraits.h"

// The Tessel's answer to every product question that needs no window.
// CTesselEditorApp inherits these answers; tests use them through their
// stand-in host so that model code sees the real product.
class CTesselTraits : public virtual IEditorTraits
{
public:
    wxString GetEditorName() const override;
    wxString GetProductName() const override;
    wxString GetAboutText() const override;
    wxString GetOSUpdateInstructions() const override;
    int GetMaxControlNameLength() const override;
    int GetDisplayNameLength() const override;
    int GetTemplateModel() const override;
    int GetMaxTemplateNameLength() const override;
    int GetMaxSysExControlLength() const override;
    bool HasSysExControls() const override;
    bool HasSynthTemplateOption() const override;
    bool HasAudioFXSettings() const override;
    bool HasExpandPanesOption() const override;
    bool HasMIDIPort2() const override;
    bool HasUSBPort2() const override;
    bool HasUSBPort3() const override;
    bool HasPortGroups() const override;
    bool HasAutoSnapshot() const override;
    bool HasManufacturerName() const override;
    bool HasKeyboard() const override;
    bool HasKeyboardZones() const override;
    bool HasAftertouch() const override;
    bool HasPotPickupStrategies() const override;
    bool HasPatchLibrarian() const override;
    bool HasSynthSettings() const override;
    bool HasBulkDumps() const override;
    bool HasTemplateOSVersion() const override;
    bool HasGroupPages() const override;
    bool HasXYPad() const override;
    bool HasPadSpringRight() const override;
    bool CanUpdateOS() const override;
    bool CanNameMMCControls() const override;
    int GetMMCRangeMax() const override;
    bool HasOnOffDisplayFormat() const override;
    bool HasRelativeDisplayFormats() const override;
    wxString GetMIDIPort1Name() const override;
    wxString GetMIDIPort2Name() const override;
    wxString GetUSBPort1Name() const override;
    wxString GetUSBPort2Name() const override;
    wxString GetUSBPort3Name() const override;
    bool HasViewMenu() const override;
    COSVersion GetMinimumOSVersion() const override;
    CEditorTemplate* CreateTemplate() const override;
    IBulkDump* CreateBulkDump() const override;
    IBulkEntry* CreatePatch() const override;
    IBulkDump* CreatePatchBank() const override;
    CDeviceOS* CreateDeviceOS() const override;
    bool HasSingleMessageBulkDump() const override;
    bool CanSendPitchBend(int id) const override;
    bool CanSendAftertouch(int id) const override;
    bool CanSend14Bit(int id) const override;
    bool IsPickupControl(int id) const override;
    bool HasSnapshotValue(int id) const override;
    bool IsWheel(int id) const override;
    bool IsXYPadAxis(int id) const override;
    bool IsDrumPad(int id) const override;
    bool IsFixedControl(int id) const override;
    bool CanTakeState(const CPlacedControl* target, const CBaseControlState* state) const override;
    void FitToDump(CBaseControlState& state) const override;
    bool IsControlTypeSupported(eMIDIControlType type) const override;
    bool IsContinuousID(int id) const override;
    bool IsButtonID(int id) const override;
    wxString GetDefaultMIDIPortName() const override;
    wxString GetResourceName() const override;
};
