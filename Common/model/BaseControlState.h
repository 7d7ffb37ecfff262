#pragma once

#include "Common/model/ControlDescription.h"
#include "Common/model/ControlTypes.h"
#include "Common/model/SysExControlData.h"
#include "Common/plugins/PluginData.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

// The settings of one physical control: what it sends and how it behaves.
// A plain value held by its template (or copied into a command, the
// clipboard or the imported-controls list).
//
// The fields are public: MultiStep, Action, the raw fields, Param and
// PotKind have no accessors and are read directly. Setters with a side
// effect are the ones to use where one is listed.
class CBaseControlState
{
public:
    // Every field at its reset value.
    CBaseControlState() = default;
    virtual ~CBaseControlState() = default;
    CBaseControlState(const CBaseControlState&) = default;
    CBaseControlState& operator=(const CBaseControlState&) = default;

    virtual CControlDescription GetDescription() const;
    // The MMC command's text for an MMC control; otherwise the name, with
    // the long name in parentheses when it differs.
    virtual wxString GetDisplayName() const;
    // False for MMC, note and program change controls.
    virtual bool HasValueRange() const;

    virtual eMIDIControlType GetControlType() const { return ControlType; }
    virtual wxString GetName() const { return Name; }
    // The name when there is no long name.
    virtual wxString GetLongName() const { return LongName.empty() ? Name : LongName; }
    virtual int GetSnapshotValue() const { return SnapshotValue; }
    virtual bool GetSend2SettingBytes() const { return Send2SettingBytes; }
    virtual bool GetSendLSSettingByteFirst() const { return SendLSSettingByteFirst; }
    virtual bool GetControlPendingMIDIChannel() const { return ControlPendingMIDIChannel; }
    virtual bool GetEnableMIDIPort1() const { return EnableMIDIPort1; }
    virtual bool GetEnableMIDIPort2() const { return EnableMIDIPort2; }
    virtual bool GetEnableMIDIUSBPort() const { return EnableMIDIUSBPort; }
    virtual bool GetEnableMIDIUSBPort2() const { return EnableMIDIUSBPort2; }
    virtual bool GetEnableMIDIUSBPort3() const { return EnableMIDIUSBPort3; }
    virtual eMIDIGroup GetMIDIPortGroup() const { return MIDIPortGroup; }
    virtual eMIDIGroup GetMIDIChanGroup() const { return MIDIChanGroup; }
    virtual bool GetSendOnlyOneControllerNum() const { return SendOnlyOneControllerNum; }
    virtual bool GetSendLSBControllerNumFirst() const { return SendLSBControllerNumFirst; }
    virtual bool GetInvertData() const { return InvertData; }
    virtual bool GetSendOnSnapshot() const { return SendOnSnapshot; }
    virtual eCatchupType GetPotCatchup() const { return PotCatchup; }
    virtual uint8_t GetMIDIControllerLSBNum() const { return MIDIControllerLSBNum; }
    virtual uint8_t GetMIDIControllerMSBNum() const { return MIDIControllerMSBNum; }
    virtual int GetMIDIChannelOrMMCDeviceNum() const { return MIDIChannelOrMMCDeviceNum; }
    virtual eMMCControl GetMMCControlType() const { return MMCControlType; }
    virtual int GetOffValue() const { return OffValue; }
    virtual int GetOnValue() const { return OnValue; }
    virtual int GetDrumAutoOffTime() const { return DrumAutoOffTime; }
    virtual int GetDrumOffSync() const { return DrumOffSync; }
    virtual uint8_t GetJunkBits() const { return JunkBits; }
    virtual eDisplayFormat GetDisplayFormat() const { return DisplayFormat; }
    virtual bool GetSeenCatchup() const { return SeenCatchup; }
    virtual CSysExControlData GetSysExData() const { return SysExData; }

    // Every field to its reset value, except ControlPendingMIDIChannel.
    virtual void Reset();

    // Stores the type; an MMC control gets the MMC display format, which no
    // other type keeps; only NRPN and RPN send two controller numbers.
    // validate (a type change in editing): bring the channel into 1 to 16
    // for a type other than MMC, keep only what the product's dump holds for
    // the new type, set a note's step action to normal and clamp the
    // snapshot value.
    virtual void SetControlType(eMIDIControlType type, bool validate);

    // Also renames the plug-in parameter's short name.
    virtual void SetName(const wxString& name);
    // SetName from characters, without a string to copy from.
    void AssignName(const wchar_t* chars, std::size_t length);
    virtual void SetLongName(const wxString& name) { LongName = name; }
    // Const: the snapshot value follows the range even through a const state.
    virtual void SetSnapshotValue(int value) const { SnapshotValue = value; }
    virtual void SetSend2SettingBytes(bool on) { Send2SettingBytes = on; }
    virtual void SetSendLSSettingByteFirst(bool on) { SendLSSettingByteFirst = on; }
    virtual void SetControlPendingMIDIChannel(bool on) { ControlPendingMIDIChannel = on; }
    virtual void SetEnableMIDIPort1(bool on) { EnableMIDIPort1 = on; }
    virtual void SetEnableMIDIPort2(bool on) { EnableMIDIPort2 = on; }
    virtual void SetEnableMIDIUSBPort(bool on) { EnableMIDIUSBPort = on; }
    virtual void SetEnableMIDIUSBPort2(bool on) { EnableMIDIUSBPort2 = on; }
    virtual void SetEnableMIDIUSBPort3(bool on) { EnableMIDIUSBPort3 = on; }
    virtual void SetMIDIPortGroup(eMIDIGroup group) { MIDIPortGroup = group; }
    virtual void SetMIDIChanGroup(eMIDIGroup group) { MIDIChanGroup = group; }
    virtual void SetSendOnlyOneControllerNum(bool on) { SendOnlyOneControllerNum = on; }
    virtual void SetSendLSBControllerNumFirst(bool on) { SendLSBControllerNumFirst = on; }
    virtual void SetInvertData(bool on) { InvertData = on; }
    virtual void SetSendOnSnapshot(bool on) { SendOnSnapshot = on; }
    virtual void SetPotCatchup(eCatchupType type) { PotCatchup = type; }
    virtual void SetMIDIControllerLSBNum(uint8_t number) { MIDIControllerLSBNum = number; }
    virtual void SetMIDIControllerMSBNum(uint8_t number) { MIDIControllerMSBNum = number; }
    virtual void SetMIDIChannelOrMMCDeviceNum(int number) { MIDIChannelOrMMCDeviceNum = number; }
    virtual void SetMMCControlType(eMMCControl command) { MMCControlType = command; }
    // Tells the main window's action observers.
    virtual void SetAction(eButtonAction action);
    virtual void SetMultiStep(uint8_t step) { MultiStep = step; }
    virtual void SetDisplayFormat(eDisplayFormat format) { DisplayFormat = format; }
    virtual void SetSeenCatchup(bool on) { SeenCatchup = on; }
    virtual void SetJunkBits(uint8_t bits) { JunkBits = bits; }
    virtual void SetSysExData(const CSysExControlData& data) { SysExData = data; }
    // Both keep InvertData true exactly when the on value is below the off
    // value. validate: clamp the snapshot value afterwards.
    virtual void SetOnValue(int value, bool validate);
    virtual void SetOffValue(int value, bool validate);
    virtual void SetDrumAutoOffTime(int time) { DrumAutoOffTime = time; }
    virtual void SetDrumOffSync(int sync) { DrumOffSync = sync; }

    // A note control plays its note and cannot step through values: a step
    // action becomes normal (through SetAction), and the snapshot value
    // follows it. Returns whether the action changed.
    bool FitActionToType();

    // Keeps the low and high values inside what the fields of the control's
    // type take: 0 to 16383 on a pot in the 14-bit format, 0 to 127
    // anywhere else; a drum note's auto-off time 0 to 127.
    void FitValuesToFields();

    // Keeps the snapshot value inside what the control can send; tells the
    // snapshot observer unless the control is disabled or a drum note.
    // Returns whether the value changed.
    bool ClampSnapshotValue() const;

    // Names the control after a plug-in parameter (a CC control), or clears
    // it (disabled) for the empty parameter.
    void AssignParam(const CPluginData::Param& param);

    // Compares what the control sends and how it is named; ignores the
    // snapshot value, the long name, the drum times, the pending-channel
    // flag, the raw record bytes and flag, PotKind and the parameter's
    // short name.
    bool operator==(const CBaseControlState& other) const;
    bool operator!=(const CBaseControlState& other) const { return !(*this == other); }

    // Kept as read by the older compact format's control record.
    uint8_t RawPortByte = 0;
    // Bytes 23 to 25 and bit 4 of the channel byte of the current format's
    // control record, kept as read.
    std::array<uint8_t, 3> RawRecordBytes{};
    bool RawChannelFlag = false;
    wxString Name;
    wxString LongName;
    eMIDIControlType ControlType = kControlTypeDisabled;
    mutable int SnapshotValue = 0;
    bool Send2SettingBytes = false;
    bool SendLSSettingByteFirst = false;
    bool EnableMIDIPort1 = true;
    bool EnableMIDIPort2 = false;
    bool EnableMIDIUSBPort = true;
    bool EnableMIDIUSBPort2 = false;
    bool EnableMIDIUSBPort3 = false;
    eMIDIGroup MIDIPortGroup = kGroupOwn;
    eMIDIGroup MIDIChanGroup = kGroupOwn;
    bool SendOnlyOneControllerNum = false;
    bool SendLSBControllerNumFirst = false;
    bool InvertData = false;
    bool SendOnSnapshot = true;
    eCatchupType PotCatchup = kCatchupDefault;
    // Stored only by some older formats; Reset leaves it alone.
    bool ControlPendingMIDIChannel = false;
    // CC number, note number, or parameter LSB.
    uint8_t MIDIControllerLSBNum = 0;
    uint8_t MIDIControllerMSBNum = 0;
    // MIDI channel 1..16, or the MMC device number of an MMC control.
    int MIDIChannelOrMMCDeviceNum = 1;
    eMMCControl MMCControlType = kMMCStop;
    eDisplayFormat DisplayFormat = kDisplayFormat0To127;
    bool SeenCatchup = true;
    // Upper bits of the older formats' channel byte, kept as read.
    uint8_t JunkBits = 0;
    // Low (off, release) value; the velocity shown for a note control.
    int OffValue = 0;
    // High (on, press) value.
    int OnValue = 127;
    uint8_t MultiStep = 1;
    eButtonAction Action = kButtonActionNormal;
    int DrumAutoOffTime = 0;
    int DrumOffSync = 0;
    CSysExControlData SysExData;
    // The plug-in parameter the control was named after.
    CPluginData::Param Param;
    // The control's ID is continuous (pot-like); set where the state is
    // placed on a control.
    bool PotKind = false;
};
