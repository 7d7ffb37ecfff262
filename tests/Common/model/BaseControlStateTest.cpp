#include "Common/model/BaseControlState.h"

#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Change = std::function<void(CBaseControlState&)>;

// Sets every field, ControlPendingMIDIChannel included, away from its reset value.
void ChangeEveryField(CBaseControlState& s)
{
    s.RawPortByte = 9;
    s.RawRecordBytes = {1, 2, 3};
    s.RawChannelFlag = true;
    s.Name = "Name";
    s.LongName = "Long name";
    s.ControlType = kControlTypeNRPN;
    s.SnapshotValue = 33;
    s.Send2SettingBytes = true;
    s.SendLSSettingByteFirst = true;
    s.EnableMIDIPort1 = false;
    s.EnableMIDIPort2 = true;
    s.EnableMIDIUSBPort = false;
    s.EnableMIDIUSBPort2 = true;
    s.EnableMIDIUSBPort3 = true;
    s.MIDIPortGroup = kGroupCommon;
    s.MIDIChanGroup = kGroupKeyboard;
    s.SendOnlyOneControllerNum = true;
    s.SendLSBControllerNumFirst = true;
    s.InvertData = true;
    s.SendOnSnapshot = false;
    s.PotCatchup = kCatchupOn;
    s.ControlPendingMIDIChannel = true;
    s.MIDIControllerLSBNum = 10;
    s.MIDIControllerMSBNum = 11;
    s.MIDIChannelOrMMCDeviceNum = 12;
    s.MMCControlType = kMMCEject;
    s.DisplayFormat = kDisplayFormatRel1;
    s.SeenCatchup = false;
    s.JunkBits = 0x60;
    s.OffValue = 5;
    s.OnValue = 90;
    s.MultiStep = 4;
    s.Action = kButtonActionStep;
    s.DrumAutoOffTime = 700;
    s.DrumOffSync = 3;
    s.SysExData.Length = 3;
    s.SysExData.Data[0] = 0x43;
    s.SysExData.Data[17] = 0x21;
    s.Param = CPluginData::Param("Long", "Short", 4);
    s.PotKind = true;
}

void ExpectResetValues(const CBaseControlState& s)
{
    EXPECT_EQ(s.RawPortByte, 0);
    EXPECT_EQ(s.RawRecordBytes, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_FALSE(s.RawChannelFlag);
    EXPECT_EQ(s.Name, "");
    EXPECT_EQ(s.LongName, "");
    EXPECT_EQ(s.ControlType, kControlTypeDisabled);
    EXPECT_EQ(s.SnapshotValue, 0);
    EXPECT_FALSE(s.Send2SettingBytes);
    EXPECT_FALSE(s.SendLSSettingByteFirst);
    EXPECT_TRUE(s.EnableMIDIPort1);
    EXPECT_FALSE(s.EnableMIDIPort2);
    EXPECT_TRUE(s.EnableMIDIUSBPort);
    EXPECT_FALSE(s.EnableMIDIUSBPort2);
    EXPECT_FALSE(s.EnableMIDIUSBPort3);
    EXPECT_EQ(s.MIDIPortGroup, kGroupOwn);
    EXPECT_EQ(s.MIDIChanGroup, kGroupOwn);
    EXPECT_FALSE(s.SendOnlyOneControllerNum);
    EXPECT_FALSE(s.SendLSBControllerNumFirst);
    EXPECT_FALSE(s.InvertData);
    EXPECT_TRUE(s.SendOnSnapshot);
    EXPECT_EQ(s.PotCatchup, kCatchupDefault);
    EXPECT_EQ(s.MIDIControllerLSBNum, 0);
    EXPECT_EQ(s.MIDIControllerMSBNum, 0);
    EXPECT_EQ(s.MIDIChannelOrMMCDeviceNum, 1);
    EXPECT_EQ(s.MMCControlType, kMMCStop);
    EXPECT_EQ(s.DisplayFormat, kDisplayFormat0To127);
    EXPECT_TRUE(s.SeenCatchup);
    EXPECT_EQ(s.JunkBits, 0);
    EXPECT_EQ(s.OffValue, 0);
    EXPECT_EQ(s.OnValue, 127);
    EXPECT_EQ(s.MultiStep, 1);
    EXPECT_EQ(s.Action, kButtonActionNormal);
    EXPECT_EQ(s.DrumAutoOffTime, 0);
    EXPECT_EQ(s.DrumOffSync, 0);
    EXPECT_EQ(s.SysExData.Length, 1);
    EXPECT_EQ(s.SysExData.ValuePosition, 0);
    EXPECT_EQ(s.SysExData.Data, (std::array<uint8_t, 18>{}));
    EXPECT_EQ(s.Param.LongName, "");
    EXPECT_EQ(s.Param.ShortName, "");
    EXPECT_EQ(s.Param.Index, -1);
    EXPECT_FALSE(s.PotKind);
}

TEST(BaseControlState, NewStateHasTheResetValues)
{
    const CBaseControlState s;
    ExpectResetValues(s);
    EXPECT_FALSE(s.ControlPendingMIDIChannel);
}

TEST(BaseControlState, ResetRestoresEveryFieldButThePendingChannelFlag)
{
    CBaseControlState s;
    ChangeEveryField(s);
    s.Reset();
    ExpectResetValues(s);
    EXPECT_TRUE(s.ControlPendingMIDIChannel);
}

TEST(BaseControlState, CopyTakesEveryField)
{
    CBaseControlState source;
    ChangeEveryField(source);
    const CBaseControlState copy(source);
    CBaseControlState assigned;
    assigned = source;
    for (const CBaseControlState* s : {&copy, static_cast<const CBaseControlState*>(&assigned)})
    {
        EXPECT_TRUE(*s == source);
        EXPECT_EQ(s->RawRecordBytes, source.RawRecordBytes);
        EXPECT_TRUE(s->RawChannelFlag);
        EXPECT_EQ(s->LongName, "Long name");
        EXPECT_EQ(s->SnapshotValue, 33);
        EXPECT_TRUE(s->ControlPendingMIDIChannel);
        EXPECT_EQ(s->DrumAutoOffTime, 700);
        EXPECT_EQ(s->DrumOffSync, 3);
        EXPECT_EQ(s->SysExData.Data[17], 0x21);
        EXPECT_EQ(s->Param.ShortName, "Short");
        EXPECT_TRUE(s->PotKind);
    }
}

struct EqualityCase
{
    const char* Field;
    Change Apply;
    bool StillEqual;
};

TEST(BaseControlState, EqualityComparesWhatTheControlSendsAndIsCalled)
{
    const EqualityCase cases[] = {
        {"Name", [](auto& s) { s.Name = "x"; }, false},
        {"ControlType", [](auto& s) { s.ControlType = kControlTypeCC; }, false},
        {"Send2SettingBytes", [](auto& s) { s.Send2SettingBytes = true; }, false},
        {"SendLSSettingByteFirst", [](auto& s) { s.SendLSSettingByteFirst = true; }, false},
        {"EnableMIDIPort1", [](auto& s) { s.EnableMIDIPort1 = false; }, false},
        {"EnableMIDIPort2", [](auto& s) { s.EnableMIDIPort2 = true; }, false},
        {"EnableMIDIUSBPort", [](auto& s) { s.EnableMIDIUSBPort = false; }, false},
        {"EnableMIDIUSBPort2", [](auto& s) { s.EnableMIDIUSBPort2 = true; }, false},
        {"EnableMIDIUSBPort3", [](auto& s) { s.EnableMIDIUSBPort3 = true; }, false},
        {"MIDIPortGroup", [](auto& s) { s.MIDIPortGroup = kGroupCommon; }, false},
        {"MIDIChanGroup", [](auto& s) { s.MIDIChanGroup = kGroupKeyboard; }, false},
        {"SendOnlyOneControllerNum", [](auto& s) { s.SendOnlyOneControllerNum = true; }, false},
        {"SendLSBControllerNumFirst", [](auto& s) { s.SendLSBControllerNumFirst = true; }, false},
        {"InvertData", [](auto& s) { s.InvertData = true; }, false},
        {"SendOnSnapshot", [](auto& s) { s.SendOnSnapshot = false; }, false},
        {"PotCatchup", [](auto& s) { s.PotCatchup = kCatchupOff; }, false},
        {"MIDIControllerLSBNum", [](auto& s) { s.MIDIControllerLSBNum = 1; }, false},
        {"MIDIControllerMSBNum", [](auto& s) { s.MIDIControllerMSBNum = 1; }, false},
        {"MIDIChannelOrMMCDeviceNum", [](auto& s) { s.MIDIChannelOrMMCDeviceNum = 2; }, false},
        {"MMCControlType", [](auto& s) { s.MMCControlType = kMMCPlay; }, false},
        {"DisplayFormat", [](auto& s) { s.DisplayFormat = kDisplayFormatOnOff; }, false},
        {"SeenCatchup", [](auto& s) { s.SeenCatchup = false; }, false},
        {"OffValue", [](auto& s) { s.OffValue = 1; }, false},
        {"OnValue", [](auto& s) { s.OnValue = 1; }, false},
        {"Action", [](auto& s) { s.Action = kButtonActionToggle; }, false},
        {"MultiStep", [](auto& s) { s.MultiStep = 2; }, false},
        {"JunkBits", [](auto& s) { s.JunkBits = 0x20; }, false},
        {"SysExData", [](auto& s) { s.SysExData.Data[0] = 1; }, false},
        {"Param long name", [](auto& s) { s.Param.LongName = "x"; }, false},
        {"Param index", [](auto& s) { s.Param.Index = 0; }, false},
        {"RawPortByte", [](auto& s) { s.RawPortByte = 1; }, false},
        {"SnapshotValue", [](auto& s) { s.SnapshotValue = 64; }, true},
        {"LongName", [](auto& s) { s.LongName = "x"; }, true},
        {"ControlPendingMIDIChannel", [](auto& s) { s.ControlPendingMIDIChannel = true; }, true},
        {"DrumAutoOffTime", [](auto& s) { s.DrumAutoOffTime = 9; }, true},
        {"DrumOffSync", [](auto& s) { s.DrumOffSync = 9; }, true},
        {"RawRecordBytes", [](auto& s) { s.RawRecordBytes[1] = 9; }, true},
        {"RawChannelFlag", [](auto& s) { s.RawChannelFlag = true; }, true},
        {"PotKind", [](auto& s) { s.PotKind = true; }, true},
        {"Param short name", [](auto& s) { s.Param.ShortName = "x"; }, true},
        {"SysEx byte past the working length", [](auto& s) { s.SysExData.Data[12] = 1; }, true},
    };
    for (const EqualityCase& c : cases)
    {
        SCOPED_TRACE(c.Field);
        const CBaseControlState a;
        CBaseControlState b;
        c.Apply(b);
        EXPECT_EQ(a == b, c.StillEqual);
        EXPECT_EQ(a != b, !c.StillEqual);
    }
}

TEST(BaseControlState, ControlTypeSetsDisplayFormatAndControllerNumbers)
{
    struct
    {
        eDisplayFormat Before;
        eMIDIControlType Type;
        eDisplayFormat After;
        bool OneControllerNumber;
    } const cases[] = {
        {kDisplayFormat14Bit, kControlTypeMMC, kDisplayFormatMMC, true},
        {kDisplayFormatMMC, kControlTypeCC, kDisplayFormat0To127, true},
        {kDisplayFormat14Bit, kControlTypeCC, kDisplayFormat14Bit, true},
        {kDisplayFormatMMC, kControlTypeMMC, kDisplayFormatMMC, true},
        {kDisplayFormatOnOff, kControlTypeNRPN, kDisplayFormatOnOff, false},
        {kDisplayFormatMMC, kControlTypeRPN, kDisplayFormat0To127, false},
        {static_cast<eDisplayFormat>(5), kControlTypeSysEx, static_cast<eDisplayFormat>(5), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Before << " -> type " << c.Type);
        CBaseControlState s;
        s.DisplayFormat = c.Before;
        s.SetControlType(c.Type, false);
        EXPECT_EQ(s.GetControlType(), c.Type);
        EXPECT_EQ(s.GetDisplayFormat(), c.After);
        EXPECT_EQ(s.GetSendOnlyOneControllerNum(), c.OneControllerNumber);
    }
}

TEST(BaseControlState, ControlTypeClampsOnlyWhenAsked)
{
    CTestHost host;
    CBaseControlState s;
    s.OffValue = 10;
    s.SnapshotValue = 64;
    s.SetControlType(kControlTypeCC, false);
    EXPECT_EQ(s.SnapshotValue, 64);
    EXPECT_EQ(host.SnapshotNotifications, 0);
    s.SetControlType(kControlTypeCC, true);
    EXPECT_EQ(s.SnapshotValue, 10);
    EXPECT_EQ(host.SnapshotNotifications, 1);
}

// Values kept from a pot's 14-bit format, or from any control of the type
// before: a type change made in editing keeps each value inside what the
// new type's fields take, 0 to 127, or 0 to 16383 on a pot in the 14-bit
// format; a drum note's auto-off time 0 to 127. A read keeps them as they
// are.
TEST(BaseControlState, ATypeChangeKeepsValuesInsideTheNewTypesFields)
{
    CTestHost host;
    const struct
    {
        eMIDIControlType To;
        eDisplayFormat Format;
        bool PotKind;
        int Low, High, AutoOff;
    } cases[] = {
        {kControlTypeNRPN, kDisplayFormat0To127, true, 127, 127, 5000},
        {kControlTypePitchBend, kDisplayFormat0To127, true, 127, 127, 5000},
        {kControlTypeNRPN, kDisplayFormat14Bit, true, 9000, 16383, 5000},
        {kControlTypeSysEx, kDisplayFormat14Bit, true, 9000, 16383, 5000},
        // A button's fields take 7 bits whatever its format.
        {kControlTypeProgramChange, kDisplayFormat0To127, false, 127, 127, 5000},
        {kControlTypeRPN, kDisplayFormat14Bit, false, 127, 127, 5000},
        // A note's velocity, a drum note's note and curve.
        {kControlTypeNoteOnOff, kDisplayFormat14Bit, false, 127, 127, 5000},
        {kControlTypeDrumNote, kDisplayFormat0To127, false, 127, 127, 127},
        {kControlTypeDrumNote, kDisplayFormat14Bit, false, 127, 127, 127},
        // An MMC control holds no low value.
        {kControlTypeMMC, kDisplayFormat0To127, false, 0, 127, 5000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.To << ", format " << c.Format << (c.PotKind ? " on a pot" : ""));
        CBaseControlState s;
        s.ControlType = kControlTypeCC;
        s.PotKind = c.PotKind;
        s.DisplayFormat = c.Format;
        s.SetOffValue(9000, false);
        s.SetOnValue(16383, false);
        s.SetDrumAutoOffTime(5000);
        CBaseControlState read = s;
        read.SetControlType(c.To, false);
        EXPECT_EQ(read.GetOffValue(), 9000);
        EXPECT_EQ(read.GetOnValue(), 16383);
        s.SetControlType(c.To, true);
        EXPECT_EQ(s.GetOffValue(), c.Low);
        EXPECT_EQ(s.GetOnValue(), c.High);
        EXPECT_EQ(s.GetDrumAutoOffTime(), c.AutoOff);
    }
}

// The field holds an MMC device number up to 127 or a channel 1 to 16: a
// type change made in editing brings it into the new type's range; a read
// keeps it as it is.
TEST(BaseControlState, ControlTypeBringsTheChannelIntoRangeWhenAsked)
{
    CTestHost host;
    const struct
    {
        eMIDIControlType From, To;
        int Before;
        bool Validate;
        int After;
    } cases[] = {
        {kControlTypeMMC, kControlTypeCC, 100, true, 16},
        {kControlTypeMMC, kControlTypeNoteOnOff, 17, true, 16},
        {kControlTypeMMC, kControlTypeDisabled, 0, true, 1},
        {kControlTypeMMC, kControlTypeCC, 100, false, 100},
        {kControlTypeCC, kControlTypeMMC, 5, true, 5},
        {kControlTypeMMC, kControlTypeMMC, 127, true, 127},
        {kControlTypeCC, kControlTypeNRPN, 16, true, 16},
    };
    for (const auto& c : cases)
    {
        CBaseControlState s;
        s.SetControlType(c.From, false);
        s.SetMIDIChannelOrMMCDeviceNum(c.Before);
        s.SetControlType(c.To, c.Validate);
        EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), c.After) << c.From << " to " << c.To << " from " << c.Before;
    }
}

struct ClampCase
{
    const char* What;
    eMIDIControlType Type;
    eButtonAction Action;
    bool PotKind;
    int Off, On, Before;
    int After;
    bool Changed;
    bool Notified;
};

TEST(BaseControlState, SnapshotClamp)
{
    const ClampCase cases[] = {
        {"disabled is left alone", kControlTypeDisabled, kButtonActionNormal, false, 0, 127, 200, 200, false, false},
        {"drum note is left alone", kControlTypeDrumNote, kButtonActionMomentary, true, 0, 127, 200, 200, false, false},
        {"plain button takes its off value", kControlTypeCC, kButtonActionNormal, false, 10, 127, 64, 10, true, true},
        {"plain button already at off", kControlTypeCC, kButtonActionNormal, false, 10, 127, 10, 10, false, true},
        {"plain note button takes its off value", kControlTypeNoteOnOff, kButtonActionNormal, false, 30, 127, 64, 30, true, true},
        {"pot above a reversed range", kControlTypeCC, kButtonActionNormal, true, 10, 5, 64, 10, true, true},
        {"pot below a reversed range", kControlTypeCC, kButtonActionNormal, true, 10, 5, 0, 5, true, true},
        {"pot inside its range", kControlTypeCC, kButtonActionNormal, true, 0, 127, 64, 64, false, true},
        {"momentary note goes to 0", kControlTypeNoteOnOff, kButtonActionMomentary, false, 20, 100, 64, 0, true, true},
        {"second note value uses the range", kControlTypeNoteOnOffAlt, kButtonActionMomentary, false, 10, 20, 64, 20, true, true},
        {"toggle button uses the range", kControlTypeCC, kButtonActionToggle, false, 0, 100, 120, 100, true, true},
        {"pitch bend pot", kControlTypePitchBend, kButtonActionNormal, true, 0, 16383, 20000, 16383, true, true},
    };
    for (const ClampCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        CTestHost host;
        CBaseControlState s;
        s.ControlType = c.Type;
        s.Action = c.Action;
        s.PotKind = c.PotKind;
        s.OffValue = c.Off;
        s.OnValue = c.On;
        s.SnapshotValue = c.Before;
        EXPECT_EQ(s.ClampSnapshotValue(), c.Changed);
        EXPECT_EQ(s.SnapshotValue, c.After);
        EXPECT_EQ(host.SnapshotNotifications, c.Notified ? 1 : 0);
    }
}

TEST(BaseControlState, SnapshotClampWorksThroughAConstState)
{
    CBaseControlState s;
    s.ControlType = kControlTypeCC;
    s.OffValue = 7;
    const CBaseControlState& view = s;
    view.SetSnapshotValue(99);
    EXPECT_TRUE(view.ClampSnapshotValue());
    EXPECT_EQ(view.GetSnapshotValue(), 7);
}

TEST(BaseControlState, OnAndOffValuesSetInvertData)
{
    CTestHost host;
    CBaseControlState s;
    s.ControlType = kControlTypeCC;
    s.SnapshotValue = 64;
    s.SetOffValue(100, false);
    EXPECT_FALSE(s.InvertData);
    s.SetOnValue(20, false);
    EXPECT_TRUE(s.InvertData);
    s.SetOffValue(10, false);
    EXPECT_FALSE(s.InvertData);
    EXPECT_EQ(s.SnapshotValue, 64);
    EXPECT_EQ(host.SnapshotNotifications, 0);

    s.SetOffValue(30, true); // a plain button: snapshot = off value
    EXPECT_TRUE(s.InvertData);
    EXPECT_EQ(s.SnapshotValue, 30);
    s.SetOnValue(40, true);
    EXPECT_EQ(host.SnapshotNotifications, 2);
}

TEST(BaseControlState, SetActionTellsTheObservers)
{
    CTestHost host;
    CBaseControlState s;
    s.SetAction(kButtonActionToggle);
    EXPECT_EQ(s.Action, kButtonActionToggle);
    EXPECT_EQ(host.ActionNotifications, 1);
}

TEST(BaseControlState, SetNameRenamesTheParameterToo)
{
    CBaseControlState s;
    s.Param = CPluginData::Param("Filter Cutoff", "FltCut", 2);
    s.SetName("Cutoff");
    EXPECT_EQ(s.GetName(), "Cutoff");
    EXPECT_EQ(s.Param.ShortName, "Cutoff");
    EXPECT_EQ(s.Param.LongName, "Filter Cutoff");
}

TEST(BaseControlState, AssignParamNamesACCControl)
{
    CBaseControlState s;
    s.MIDIControllerLSBNum = 20;
    s.AssignParam(CPluginData::Param("Filter Cutoff", "FltCut", 3));
    EXPECT_EQ(s.Name, "FltCut");
    EXPECT_EQ(s.LongName, "Filter Cutoff");
    EXPECT_EQ(s.ControlType, kControlTypeCC);
    EXPECT_EQ(s.MIDIControllerLSBNum, 0);
    EXPECT_EQ(s.Param.Index, 3);
}

TEST(BaseControlState, AssignParamWithoutIndexDisablesTheControl)
{
    CBaseControlState s;
    s.Name = "Old";
    s.LongName = "Old long";
    s.ControlType = kControlTypeCC;
    s.MIDIControllerLSBNum = 20;
    s.AssignParam(CPluginData::Param("Long", "Short", -1));
    EXPECT_EQ(s.Name, "");
    EXPECT_EQ(s.LongName, "");
    EXPECT_EQ(s.ControlType, kControlTypeDisabled);
    EXPECT_EQ(s.MIDIControllerLSBNum, 0);
    EXPECT_EQ(s.Param.ShortName, "Short");
}

TEST(BaseControlState, LongNameFallsBackToTheName)
{
    CBaseControlState s;
    s.Name = "Cutoff";
    EXPECT_EQ(s.GetLongName(), "Cutoff");
    s.SetLongName("Filter Cutoff");
    EXPECT_EQ(s.GetLongName(), "Filter Cutoff");
}

TEST(BaseControlState, DisplayName)
{
    struct
    {
        eMIDIControlType Type;
        const char* Name;
        const char* Long;
        const char* Shown;
    } const cases[] = {
        {kControlTypeCC, "Cutoff", "", "Cutoff"},
        {kControlTypeCC, "Cutoff", "Cutoff", "Cutoff"},
        {kControlTypeCC, "FltCut", "Filter Cutoff", "FltCut (Filter Cutoff)"},
        {kControlTypeCC, "", "", ""},
        {kControlTypeMMC, "Whatever", "Long", "Play"},
    };
    for (const auto& c : cases)
    {
        CBaseControlState s;
        s.ControlType = c.Type;
        s.MMCControlType = kMMCPlay;
        s.Name = c.Name;
        s.LongName = c.Long;
        EXPECT_EQ(s.GetDisplayName(), c.Shown) << c.Name << "/" << c.Long;
    }
}

TEST(BaseControlState, ValueRangeOfEachType)
{
    for (int type = -1; type <= 13; ++type)
    {
        CBaseControlState s;
        s.ControlType = static_cast<eMIDIControlType>(type);
        const bool expected = !(type == 5 || type == 6 || type == 7 || type == 9);
        EXPECT_EQ(s.HasValueRange(), expected) << type;
    }
}

struct DescriptionCase
{
    int Type;
    const char* Name;
    const char* TypeText;
    const char* Channel;
    const char* Detail1;
    const char* Detail2;
    const char* High;
    const char* Low;
};

TEST(BaseControlState, DescriptionOfEachType)
{
    const DescriptionCase cases[] = {
        {0, "Knob", "Disabled", "", "", "", "", ""},
        {1, "Knob", "CC", "Channel: 5", "CC#: 7", "", "", ""},
        {2, "Knob", "NRPN", "Channel: 5", "LSB: 7", "MSB: 3", "", ""},
        {3, "Knob", "RPN", "Channel: 5", "LSB: 7", "MSB: 3", "", ""},
        {4, "Knob", "SysEx", "", "43 DV 10 ", "", "", ""},
        {5, "Play", "MMC", "", "Device: 5", "Command: Play", "", ""},
        {6, "Knob", "Note On/Off", "Channel: 5", "Note: G-2", "Velocity: 60", "", ""},
        {7, "Knob", "Note On/Off", "Channel: 5", "Note: G-2", "Velocity: 60", "", ""},
        {8, "Knob", "Bank Select", "Channel: 5", "", "", "High: 100", "Low: 60"},
        {9, "Knob", "Program Change", "Channel: 5", "PG: 60", "", "", ""},
        {10, "Knob", "Pitch Bend", "Channel: 5", "", "", "High: 100", "Low: 60"},
        {11, "Knob", "Drum Note", "Channel: 5", "Note: C3", "", "", ""},
        {12, "Knob", "Aftertouch", "Channel: 5", "", "", "", ""},
        {13, "Knob", "Unknown!", "Channel: 5", "", "", "High: 100", "Low: 60"},
        {-1, "Knob", "Unknown!", "Channel: 5", "", "", "High: 100", "Low: 60"},
    };
    for (const DescriptionCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.Type);
        CBaseControlState s;
        s.Name = "Knob";
        s.ControlType = static_cast<eMIDIControlType>(c.Type);
        s.MIDIControllerLSBNum = 7;
        s.MIDIControllerMSBNum = 3;
        s.MIDIChannelOrMMCDeviceNum = 5;
        s.MMCControlType = kMMCPlay;
        s.OffValue = 60;
        s.OnValue = 100;
        s.SysExData.Length = 4;
        s.SysExData.ValuePosition = 2;
        s.SysExData.Data[0] = 0x43;
        s.SysExData.Data[1] = 0x7F;
        s.SysExData.Data[2] = 0x10;
        const CControlDescription d = s.GetDescription();
        EXPECT_EQ(d.Name, c.Name);
        EXPECT_EQ(d.Type, c.TypeText);
        EXPECT_EQ(d.Channel, c.Channel);
        EXPECT_EQ(d.Detail1, c.Detail1);
        EXPECT_EQ(d.Detail2, c.Detail2);
        EXPECT_EQ(d.High, c.High);
        EXPECT_EQ(d.Low, c.Low);
    }
}

TEST(BaseControlState, SysExDescriptionPrintsOnlyBytesThatExist)
{
    struct
    {
        int Length;
        size_t Entries;
    } const cases[] = {{0, 0}, {1, 0}, {2, 1}, {13, 12}, {19, 18}, {20, 18}, {255, 18}};
    for (const auto& c : cases)
    {
        CBaseControlState s;
        s.ControlType = kControlTypeSysEx;
        s.SysExData.Length = static_cast<uint8_t>(c.Length);
        s.SysExData.Data.fill(0x01);
        const wxString detail = s.GetDescription().Detail1;
        EXPECT_EQ(detail.length(), c.Entries * 3) << c.Length;
        EXPECT_EQ(detail.Freq('1'), c.Entries) << c.Length;
    }
}

TEST(ControlTypes, ControlTypeTexts)
{
    const char* const texts[] = {"Unknown!",    "Disabled",    "CC",          "NRPN",       "RPN",
                                 "SysEx",       "MMC",         "Note On/Off", "Note On/Off", "Bank Select",
                                 "Program Change", "Pitch Bend", "Drum Note", "Aftertouch",  "Unknown!"};
    for (int type = -1; type <= 13; ++type)
        EXPECT_EQ(GetControlTypeName(static_cast<eMIDIControlType>(type)), texts[type + 1]) << type;
}

TEST(ControlTypes, MMCCommandTexts)
{
    const char* const texts[] = {"Unknown!", "Stop",         "Play",  "Def. Play", "Forward",    "Rewind",    "Record",
                                 "Record Exit", "Record Pause", "Pause", "Eject",  "Chase",      "Err. Reset", "MMC Reset",
                                 "Unknown!"};
    for (int command = 0; command <= 14; ++command)
        EXPECT_EQ(GetMMCCommandName(static_cast<eMMCControl>(command)), texts[command]) << command;
    EXPECT_EQ(GetMMCCommandName(static_cast<eMMCControl>(-1)), "Unknown!");
}

TEST(ControlTypes, NoteNames)
{
    const std::pair<int, const char*> cases[] = {
        {60, "C3"},  {0, "C-2"}, {127, "G8"}, {1, "C#-2"}, {11, "B-2"}, {12, "C-1"}, {23, "B-1"},
        {24, "C0"},  {61, "C#3"}, {63, "Eb3"}, {66, "F#3"}, {68, "Ab3"}, {70, "Bb3"}, {48, "C2"},
    };
    for (const auto& [note, name] : cases)
        EXPECT_EQ(GetNoteName(note), name) << note;
}

TEST(ControlTypes, NegativeNoteStillGetsALetter)
{
    EXPECT_EQ(GetNoteName(-1), "B-2");
}
} // namespace
