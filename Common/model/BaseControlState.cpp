#include "Common/model/BaseControlState.h"

#include "Common/model/ClampBetween.h"
#include "Common/model/IEditorHost.h"

#include <algorithm>

void CBaseControlState::Reset()
{
    // The member initialisers are the reset values.
    const bool pending = ControlPendingMIDIChannel;
    *this = CBaseControlState();
    ControlPendingMIDIChannel = pending;
}

CControlDescription CBaseControlState::GetDescription() const
{
    CControlDescription d;
    d.Name = Name;
    d.Type = GetControlTypeName(ControlType);
    switch (ControlType)
    {
    case kControlTypeDisabled:
    case kControlTypeAftertouch:
        break;
    case kControlTypeCC:
        d.Detail1 = wxString::Format("CC#: %d", MIDIControllerLSBNum);
        break;
    case kControlTypeNRPN:
    case kControlTypeRPN:
        d.Detail1 = wxString::Format("LSB: %d", MIDIControllerLSBNum);
        d.Detail2 = wxString::Format("MSB: %d", MIDIControllerMSBNum);
        break;
    case kControlTypeSysEx:
    {
        // The length byte comes from a file: print no more bytes than exist.
        const int count = std::min(SysExData.Length - 1, CSysExControlData::kMaxDataBytes);
        for (int i = 0; i < count; ++i)
        {
            const uint8_t b = SysExData.Data[i];
            d.Detail1 += b == 0x7F ? wxString("DV ") : wxString::Format("%2.2X ", b);
        }
        break;
    }
    case kControlTypeMMC:
        d.Name = GetMMCCommandName(MMCControlType);
        d.Detail1 = wxString::Format("Device: %d", MIDIChannelOrMMCDeviceNum);
        d.Detail2 = "Command: " + GetMMCCommandName(MMCControlType);
        break;
    case kControlTypeNoteOnOff:
    case kControlTypeNoteOnOffAlt:
        d.Detail1 = "Note: " + GetNoteName(MIDIControllerLSBNum);
        d.Detail2 = wxString::Format("Velocity: %d", OffValue);
        break;
    case kControlTypeProgramChange:
        d.Detail1 = wxString::Format("PG: %d", OffValue);
        break;
    case kControlTypeDrumNote:
        d.Detail1 = "Note: " + GetNoteName(OffValue);
        break;
    default:
        d.High = wxString::Format("High: %d", OnValue);
        d.Low = wxString::Format("Low: %d", OffValue);
        break;
    }
    if (ControlType != kControlTypeDisabled && ControlType != kControlTypeSysEx &&
        ControlType != kControlTypeMMC)
        d.Channel = wxString::Format("Channel: %d", MIDIChannelOrMMCDeviceNum);
    return d;
}

wxString CBaseControlState::GetDisplayName() const
{
    if (ControlType == kControlTypeMMC)
        return GetMMCCommandName(MMCControlType);
    const wxString longName = GetLongName();
    if (longName != Name)
        return Name + " (" + longName + ")";
    return Name;
}

bool CBaseControlState::HasValueRange() const
{
    switch (ControlType)
    {
    case kControlTypeMMC:
    case kControlTypeNoteOnOff:
    case kControlTypeNoteOnOffAlt:
    case kControlTypeProgramChange:
        return false;
    default:
        return true;
    }
}

void CBaseControlState::SetControlType(eMIDIControlType type, bool validate)
{
    ControlType = type;
    if (type == kControlTypeMMC)
        DisplayFormat = kDisplayFormatMMC;
    else if (DisplayFormat == kDisplayFormatMMC)
        DisplayFormat = kDisplayFormat0To127;
    SendOnlyOneControllerNum = type != kControlTypeNRPN && type != kControlTypeRPN;
    if (validate)
    {
        // The field holds an MMC device number up to 127: any other type
        // would send it as a channel, which the dump cannot hold.
        if (type != kControlTypeMMC)
            ClampBetween(1, 16, &MIDIChannelOrMMCDeviceNum);
        // Values kept from another type or format would show in fields that
        // cannot take them.
        FitValuesToFields();
        // What the new type's record does not hold would come back otherwise
        // from a save: an MMC control has no low value and no action.
        GetEditorHost().FitToDump(*this);
        // A normal button's snapshot value follows its low value.
        if (!FitActionToType())
            ClampSnapshotValue();
    }
}

void CBaseControlState::SetName(const wxString& name)
{
    Name = name;
    Param.ShortName = name;
}

void CBaseControlState::AssignName(const wchar_t* chars, std::size_t length)
{
    Name.assign(chars, length);
    Param.ShortName.assign(chars, length);
}

void CBaseControlState::SetAction(eButtonAction action)
{
    Action = action;
    GetEditorHost().NotifyActionObservers();
}

void CBaseControlState::SetOnValue(int value, bool validate)
{
    OnValue = value;
    InvertData = value < OffValue;
    if (validate)
        ClampSnapshotValue();
}

void CBaseControlState::SetOffValue(int value, bool validate)
{
    OffValue = value;
    InvertData = OnValue < value;
    if (validate)
        ClampSnapshotValue();
}

bool CBaseControlState::FitActionToType()
{
    const bool note = ControlType == kControlTypeNoteOnOff || ControlType == kControlTypeNoteOnOffAlt;
    if (!note || Action != kButtonActionStep)
        return false;
    SetAction(kButtonActionNormal);
    // A normal button sends its low value on a snapshot.
    ClampSnapshotValue();
    return true;
}

void CBaseControlState::FitValuesToFields()
{
    constexpr int kSevenBits = 127;
    constexpr int kFourteenBits = 16383;
    // Only a pot's value fields take 14 bits, and only in that format; a
    // note's and a drum note's take a note, a velocity or a curve.
    const bool note = ControlType == kControlTypeNoteOnOff || ControlType == kControlTypeNoteOnOffAlt;
    const bool drum = ControlType == kControlTypeDrumNote;
    const int highest =
        PotKind && !note && !drum && DisplayFormat == kDisplayFormat14Bit ? kFourteenBits : kSevenBits;
    ClampBetween(0, highest, &OffValue);
    ClampBetween(0, highest, &OnValue);
    if (drum)
        SetDrumAutoOffTime(std::clamp(GetDrumAutoOffTime(), 0, kSevenBits));
}

bool CBaseControlState::ClampSnapshotValue() const
{
    if (ControlType == kControlTypeDisabled || ControlType == kControlTypeDrumNote)
        return false;

    const int before = SnapshotValue;
    if (Action == kButtonActionNormal && !PotKind)
    {
        // A plain button sends its release value on a snapshot.
        SnapshotValue = OffValue;
    }
    else if (ControlType == kControlTypeNoteOnOff)
    {
        SnapshotValue = 0;
    }
    else
    {
        ClampBetween(OnValue, OffValue, &SnapshotValue);
    }
    GetEditorHost().NotifySnapshotObserver();
    return SnapshotValue != before;
}

void CBaseControlState::AssignParam(const CPluginData::Param& param)
{
    Param = param;
    if (param.Index == -1)
    {
        Name.clear();
        LongName.clear();
        SetControlType(kControlTypeDisabled, true);
    }
    else
    {
        Name = param.ShortName;
        LongName = param.LongName;
        SetControlType(kControlTypeCC, true);
    }
    MIDIControllerLSBNum = 0;
}

bool CBaseControlState::operator==(const CBaseControlState& o) const
{
    return Name == o.Name && ControlType == o.ControlType && Send2SettingBytes == o.Send2SettingBytes &&
           SendLSSettingByteFirst == o.SendLSSettingByteFirst && EnableMIDIPort1 == o.EnableMIDIPort1 &&
           EnableMIDIPort2 == o.EnableMIDIPort2 && EnableMIDIUSBPort == o.EnableMIDIUSBPort &&
           EnableMIDIUSBPort2 == o.EnableMIDIUSBPort2 && EnableMIDIUSBPort3 == o.EnableMIDIUSBPort3 &&
           MIDIPortGroup == o.MIDIPortGroup && MIDIChanGroup == o.MIDIChanGroup &&
           SendOnlyOneControllerNum == o.SendOnlyOneControllerNum &&
           SendLSBControllerNumFirst == o.SendLSBControllerNumFirst && InvertData == o.InvertData &&
           SendOnSnapshot == o.SendOnSnapshot && PotCatchup == o.PotCatchup &&
           MIDIControllerLSBNum == o.MIDIControllerLSBNum && MIDIControllerMSBNum == o.MIDIControllerMSBNum &&
           MIDIChannelOrMMCDeviceNum == o.MIDIChannelOrMMCDeviceNum && MMCControlType == o.MMCControlType &&
           DisplayFormat == o.DisplayFormat && SeenCatchup == o.SeenCatchup && OffValue == o.OffValue &&
           OnValue == o.OnValue && Action == o.Action && MultiStep == o.MultiStep && JunkBits == o.JunkBits &&
           SysExData == o.SysExData && Param.LongName == o.Param.LongName && Param.Index == o.Param.Index &&
           RawPortByte == o.RawPortByte;
}
