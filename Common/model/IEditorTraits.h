#pragma once

#include <wx/string.h>

class CEditorTemplate;
class IBulkDump;
class IBulkEntry;
class CDeviceOS;
class COSVersion;
class CPlacedControl;
class CBaseControlState;
enum eMIDIControlType : int;

// The product's answers to every product-specific question. The
// application object answers them; code without a window asks them through
// GetEditorHost(). Factories return heap objects that the caller owns.
class IEditorTraits
{
public:
    virtual ~IEditorTraits() = default;

    virtual wxString GetEditorName() const = 0;
    virtual wxString GetProductName() const = 0;
    virtual wxString GetAboutText() const = 0;
    virtual wxString GetOSUpdateInstructions() const = 0;
    virtual int GetMaxControlNameLength() const = 0;
    virtual int GetDisplayNameLength() const = 0;
    virtual int GetTemplateModel() const = 0;
    virtual int GetMaxTemplateNameLength() const = 0;
    virtual int GetMaxSysExControlLength() const = 0;
    virtual bool HasSysExControls() const = 0;
    virtual bool HasSynthTemplateOption() const = 0;
    virtual bool HasAudioFXSettings() const = 0;
    virtual bool HasExpandPanesOption() const = 0;
    virtual bool HasMIDIPort2() const = 0;
    virtual bool HasUSBPort2() const = 0;
    virtual bool HasUSBPort3() const = 0;
    virtual bool HasPortGroups() const = 0;
    virtual bool HasAutoSnapshot() const = 0;
    virtual bool HasManufacturerName() const = 0;
    virtual bool HasKeyboard() const = 0;
    virtual bool HasKeyboardZones() const = 0;
    virtual bool HasAftertouch() const = 0;
    virtual bool HasPotPickupStrategies() const = 0;
    virtual bool HasPatchLibrarian() const = 0;
    virtual bool HasSynthSettings() const = 0;
    virtual bool HasBulkDumps() const = 0;
    virtual bool HasTemplateOSVersion() const = 0;
    virtual bool HasGroupPages() const = 0;
    virtual bool HasXYPad() const = 0;
    virtual bool HasPadSpringRight() const = 0;
    virtual bool CanUpdateOS() const = 0;
    virtual bool CanNameMMCControls() const = 0;
    virtual int GetMMCRangeMax() const { return 99; }
    virtual bool HasOnOffDisplayFormat() const = 0;
    virtual bool HasRelativeDisplayFormats() const = 0;
    virtual bool HasTranspose() const { return false; }
    virtual wxString GetMIDIPort1Name() const = 0;
    virtual wxString GetMIDIPort2Name() const = 0;
    virtual wxString GetUSBPort1Name() const = 0;
    virtual wxString GetUSBPort2Name() const = 0;
    virtual wxString GetUSBPort3Name() const = 0;
    virtual bool HasViewMenu() const = 0;
    virtual COSVersion GetMinimumOSVersion() const = 0;
    virtual CEditorTemplate* CreateTemplate() const = 0;
    virtual IBulkDump* CreateBulkDump() const = 0;
    virtual IBulkEntry* CreatePatch() const = 0;
    virtual IBulkDump* CreatePatchBank() const = 0;
    virtual CDeviceOS* CreateDeviceOS() const = 0;
    virtual bool HasSingleMessageBulkDump() const = 0;
    virtual bool CanSendPitchBend(int id) const = 0;
    virtual bool CanSendAftertouch(int id) const = 0;
    virtual bool CanSend14Bit(int id) const = 0;
    virtual bool IsPickupControl(int id) const = 0;
    virtual bool HasSnapshotValue(int id) const = 0;
    virtual bool IsWheel(int id) const = 0;
    virtual bool IsXYPadAxis(int id) const = 0;
    virtual bool IsDrumPad(int id) const = 0;
    virtual bool IsFixedControl(int id) const = 0;
    virtual bool CanTakeState(const CPlacedControl* target, const CBaseControlState* state) const = 0;
    // The state as the product's dump holds it: every field its record of
    // the state's type does not hold as reading such a record gives it.
    virtual void FitToDump(CBaseControlState&) const {}
    virtual bool IsControlTypeSupported(eMIDIControlType type) const = 0;
    virtual bool IsContinuousID(int id) const = 0;
    virtual bool IsButtonID(int id) const = 0;
    virtual wxString GetDefaultMIDIPortName() const = 0;
    virtual wxString GetResourceName() const = 0;
};
