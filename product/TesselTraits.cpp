#include "product/TesselTraits.h"

#include "Common/formats/SarnixControlRecord.h"
#include "Common/formats/SarnixTemplate.h"
#include "product/TesselBulkDump.h"
#include "product/TesselLayout.h"

#include "Common/model/BaseControlState.h"
#include "Common/model/DeviceOS.h"
#include "Common/model/OSVersion.h"
#include "Common/model/PlacedControl.h"
#include "Common/model/SysExStream.h"

namespace
{
bool InRange(int id, int first, int last)
{
    return id >= first && id <= last;
}
}

wxString CTesselTraits::GetEditorName() const { return "Tessel Editor"; }
wxString CTesselTraits::GetProductName() const { return "Tessel"; }

wxString CTesselTraits::GetAboutText() const
{
    return "Tessel Editor 0.1.0\n\n"
           "Edits the control templates of the Tessel MIDI controller: what every knob, "
           "slider, button, pad, pedal, wheel and keyboard zone sends. Opens and saves "
           "template files, sends templates to the Tessel and receives them from it, "
           "exchanges banks of 33 templates and converts the templates of older models.";
}

wxString CTesselTraits::GetOSUpdateInstructions() const
{
    return "To ensure your Tessel is ready to receive the OS update:\n"
           "\n"
           "Press \"global\", then use the left-hand up (^) arrow next to the displayto navigate to "
           "the \"Template dump and operating system control\" screen.\n"
           "\n"
           "If you have selected \"Tessel MIDI\" as the MIDI output for this program,\n"
           "Press \"USBa Receive\" and then click \"OK\".\n"
           "\n"
           "If you have selected \"Tessel MIDI [2]\",\n"
           "Press \"USBb Receive\" and then click \"OK\"\n"
           "\n"
           "If your Tessel is not connected via USB, ensure you have selected the MIDI\n"
           "interface it is connected to and press \"MIDI O/S Receive\" and then click \"OK\".\n"
           "\n"
           "To change the MIDI output for this program, press \"Cancel\" and click on\n"
           "\"Select MIDI devices...\".";
}

int CTesselTraits::GetMaxControlNameLength() const { return 8; }
int CTesselTraits::GetDisplayNameLength() const { return TesselLayout::kDisplayNameLength; }
int CTesselTraits::GetTemplateModel() const { return 2; }
int CTesselTraits::GetMaxTemplateNameLength() const { return 34; }
int CTesselTraits::GetMaxSysExControlLength() const { return 12; }
bool CTesselTraits::HasSysExControls() const { return true; }
bool CTesselTraits::HasSynthTemplateOption() const { return false; }
bool CTesselTraits::HasAudioFXSettings() const { return false; }
bool CTesselTraits::HasExpandPanesOption() const { return false; }
bool CTesselTraits::HasMIDIPort2() const { return true; }
bool CTesselTraits::HasUSBPort2() const { return true; }
bool CTesselTraits::HasUSBPort3() const { return true; }
bool CTesselTraits::HasPortGroups() const { return true; }
bool CTesselTraits::HasAutoSnapshot() const { return false; }
bool CTesselTraits::HasManufacturerName() const { return true; }
bool CTesselTraits::HasKeyboard() const { return true; }
bool CTesselTraits::HasKeyboardZones() const { return true; }
bool CTesselTraits::HasAftertouch() const { return true; }
bool CTesselTraits::HasPotPickupStrategies() const { return true; }
bool CTesselTraits::HasPatchLibrarian() const { return false; }
bool CTesselTraits::HasSynthSettings() const { return false; }
bool CTesselTraits::HasBulkDumps() const { return true; }
bool CTesselTraits::HasTemplateOSVersion() const { return true; }
bool CTesselTraits::HasGroupPages() const { return true; }
bool CTesselTraits::HasXYPad() const { return true; }
bool CTesselTraits::HasPadSpringRight() const { return true; }
bool CTesselTraits::CanUpdateOS() const { return false; }
bool CTesselTraits::CanNameMMCControls() const { return false; }
int CTesselTraits::GetMMCRangeMax() const { return 127; }
bool CTesselTraits::HasOnOffDisplayFormat() const { return true; }
bool CTesselTraits::HasRelativeDisplayFormats() const { return true; }
wxString CTesselTraits::GetMIDIPort1Name() const { return "MIDI Port 1"; }
wxString CTesselTraits::GetMIDIPort2Name() const { return "MIDI Port 2"; }
wxString CTesselTraits::GetUSBPort1Name() const { return "USB Port 1"; }
wxString CTesselTraits::GetUSBPort2Name() const { return "USB Port 2"; }
wxString CTesselTraits::GetUSBPort3Name() const { return "USB Port 3"; }
bool CTesselTraits::HasViewMenu() const { return false; }

// 0.0.00: no received template is ever older than this.
COSVersion CTesselTraits::GetMinimumOSVersion() const { return COSVersion(0, 0); }

CEditorTemplate* CTesselTraits::CreateTemplate() const { return new CSarnixTemplate; }
IBulkDump* CTesselTraits::CreateBulkDump() const { return new CTesselBulkDump; }

CDeviceOS* CTesselTraits::CreateDeviceOS() const { return new CDeviceOS; }

// The Tessel has no patch librarian.
IBulkEntry* CTesselTraits::CreatePatch() const { return nullptr; }
IBulkDump* CTesselTraits::CreatePatchBank() const { return nullptr; }

bool CTesselTraits::HasSingleMessageBulkDump() const { return false; }
bool CTesselTraits::CanSendPitchBend(int id) const { return id == 64 || IsXYPadAxis(id); }
bool CTesselTraits::CanSendAftertouch(int) const { return false; }
bool CTesselTraits::CanSend14Bit(int id) const { return InRange(id, 8, 15); }
bool CTesselTraits::IsPickupControl(int id) const { return InRange(id, 0, 7) || InRange(id, 16, 23); }
bool CTesselTraits::HasSnapshotValue(int) const { return true; }
bool CTesselTraits::IsWheel(int id) const { return id == 64 || id == 65; }
bool CTesselTraits::IsXYPadAxis(int id) const { return InRange(id, 66, 69); }
bool CTesselTraits::IsDrumPad(int id) const { return InRange(id, 70, 85); }
bool CTesselTraits::IsFixedControl(int id) const { return id > 85; }

bool CTesselTraits::CanTakeState(const CPlacedControl* target, const CBaseControlState* state) const
{
    if (!target || !state)
        return false;
    const int id = target->GetID();
    if (IsFixedControl(id))
        return false;
    if (state->GetDisplayFormat() == kDisplayFormat14Bit && !CanSend14Bit(id))
        return false;

    // Continuous controls take what a pot can send; buttons, pads and
    // pedals what a button can.
    const bool continuous = IsContinuousID(id);
    switch (state->GetControlType())
    {
    case kControlTypeDisabled:
    case kControlTypeCC:
    case kControlTypeNRPN:
    case kControlTypeRPN:
    case kControlTypeSysEx:
        return true;
    case kControlTypePitchBend:
        return continuous && CanSendPitchBend(id);
    case kControlTypeMMC:
    case kControlTypeNoteOnOff:
    case kControlTypeProgramChange:
        return !continuous;
    case kControlTypeDrumNote:
        return !continuous && IsDrumPad(id);
    default:
        return false;
    }
}

void CTesselTraits::FitToDump(CBaseControlState& state) const
{
    // The record's own writer and reader: what one writes, the other reads.
    // The plug-in parameter is no part of the record, though reading the
    // name renames it.
    const CPluginData::Param param = state.Param;
    CSysExStream record;
    SarnixControlToSysEx(state, record);
    int pos = 0;
    SarnixControlFromSysEx(state, record, &pos);
    state.Param = param;
}

bool CTesselTraits::IsControlTypeSupported(eMIDIControlType type) const
{
    const unsigned t = static_cast<unsigned>(static_cast<int>(type));
    return t <= 11 && ((0xE7Fu >> t) & 1u) != 0;
}

// The format's own tests, so that the application and the dump agree.
bool CTesselTraits::IsContinuousID(int id) const { return IsSarnixPotID(id); }
bool CTesselTraits::IsButtonID(int id) const { return IsSarnixButtonID(id); }

wxString CTesselTraits::GetDefaultMIDIPortName() const { return "Tessel MIDI"; }
wxString CTesselTraits::GetResourceName() const { return "TesselEditor"; }
