// What a control record holds, and what the control state holds of it: a
// state read from a record is exactly what the record holds, whatever the
// state held before; and a type change leaves a state that the record of its
// new type holds exactly, so that what the settings window shows is what a
// save and a reopen give.

#include "Common/formats/SarnixControlRecord.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/SysExStream.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/TestHost.h"
#include "tests/support/UnheldBits.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using SarnixDumpBytes::Bytes;
using SarnixDumpBytes::kRecordLength;
using SarnixDumpBytes::kRecords;

// The record of the state, read into a copy of it: the fields that no
// record holds stay as they were.
CBaseControlState ThroughRecord(const CBaseControlState& state)
{
    CSysExStream out;
    SarnixControlToSysEx(state, out);
    CBaseControlState read = state;
    int pos = 0;
    SarnixControlFromSysEx(read, out, &pos);
    return read;
}

CBaseControlState ReadInto(CBaseControlState state, const Bytes& record)
{
    int pos = 0;
    SarnixControlFromSysEx(state, UnheldBits::Stream(record), &pos);
    return state;
}

// Every field of the two states that differs, by name; "" when none does.
std::string Differing(const CBaseControlState& a, const CBaseControlState& b)
{
    std::ostringstream text;
    const auto check = [&](const char* name, auto x, auto y) {
        if (!(x == y))
            text << " " << name << " " << x << " / " << y << ";";
    };
    check("type", a.ControlType, b.ControlType);
    check("name", a.Name.utf8_string(), b.Name.utf8_string());
    check("low", a.OffValue, b.OffValue);
    check("high", a.OnValue, b.OnValue);
    check("snapshot", a.SnapshotValue, b.SnapshotValue);
    check("action", a.Action, b.Action);
    check("step", int{a.MultiStep}, int{b.MultiStep});
    check("format", a.DisplayFormat, b.DisplayFormat);
    check("MMC command", a.MMCControlType, b.MMCControlType);
    check("channel or device", a.MIDIChannelOrMMCDeviceNum, b.MIDIChannelOrMMCDeviceNum);
    check("channel group", a.MIDIChanGroup, b.MIDIChanGroup);
    check("raw channel flag", a.RawChannelFlag, b.RawChannelFlag);
    check("port group", a.MIDIPortGroup, b.MIDIPortGroup);
    check("LSB", int{a.MIDIControllerLSBNum}, int{b.MIDIControllerLSBNum});
    check("MSB", int{a.MIDIControllerMSBNum}, int{b.MIDIControllerMSBNum});
    check("invert", a.InvertData, b.InvertData);
    check("one controller number", a.SendOnlyOneControllerNum, b.SendOnlyOneControllerNum);
    check("SysEx", FormatSysExControlData(a.SysExData).utf8_string(), FormatSysExControlData(b.SysExData).utf8_string());
    check("raw bytes", int{a.RawRecordBytes[0]} << 16 | int{a.RawRecordBytes[1]} << 8 | a.RawRecordBytes[2],
          int{b.RawRecordBytes[0]} << 16 | int{b.RawRecordBytes[1]} << 8 | b.RawRecordBytes[2]);
    if (text.str().empty() && !(a == b))
        text << " some other field";
    return text.str();
}

// The records of a dump with every kind of control at every record
// position, plain and with every bit set that the reader does not hold.
std::vector<Bytes> Records()
{
    std::vector<Bytes> records;
    for (const Bytes& dump : {UnheldBits::VariedDump(), UnheldBits::SaturatedDump()})
    {
        for (std::size_t k = 0; k < UnheldBits::kRecordCount; ++k)
            records.push_back(UnheldBits::Slice(dump, kRecords + k * kRecordLength, kRecords + (k + 1) * kRecordLength));
    }
    return records;
}

// Whatever the record's type does not hold is not read: a record read and
// written back reads as it did.
TEST(SarnixControlRecord, WhatIsReadIsWrittenBackAsItWasRead)
{
    CTestHost host;
    const std::vector<Bytes> records = Records();
    for (std::size_t k = 0; k < records.size(); ++k)
    {
        const CBaseControlState read = ReadInto(CBaseControlState(), records[k]);
        const std::string differing = Differing(read, ThroughRecord(read));
        EXPECT_EQ(differing, "") << "record " << k << " of type " << int{records[k][8]};
    }
}

// A state that held another control reads a record as a new state does.
TEST(SarnixControlRecord, ARecordReadsAloneWhateverTheStateHeld)
{
    CTestHost host;
    const std::vector<Bytes> records = Records();
    CBaseControlState everything;
    everything.SetControlType(kControlTypeCC, false);
    everything.SetOffValue(42, false);
    everything.SetOnValue(100, false);
    everything.Action = kButtonActionToggle;
    everything.SetMMCControlType(kMMCRecordPause);
    everything.SetMIDIChanGroup(kGroupCommon);
    everything.RawChannelFlag = true;
    everything.SetDisplayFormat(kDisplayFormatOnOff);
    for (std::size_t k = 0; k < records.size(); ++k)
    {
        const CBaseControlState fresh = ReadInto(CBaseControlState(), records[k]);
        for (const CBaseControlState& before :
             {everything, ReadInto(CBaseControlState(), records[(k + 1) % records.size()]),
              ReadInto(CBaseControlState(), records[(k + 37) % records.size()])})
        {
            const std::string differing = Differing(fresh, ReadInto(before, records[k]));
            EXPECT_EQ(differing, "") << "record " << k << " of type " << int{records[k][8]};
        }
    }
}

// A control as a panel leaves it: every value a panel edits set.
CBaseControlState Edited(eMIDIControlType type, bool fourteenBits)
{
    CBaseControlState s;
    s.SetControlType(type, false);
    s.SetName("Edited");
    s.SetOffValue(fourteenBits ? 300 : 42, false);
    s.SetOnValue(fourteenBits ? 16000 : 100, false);
    s.SetSnapshotValue(64);
    s.Action = kButtonActionStep;
    s.SetMultiStep(4);
    s.SetMIDIControllerLSBNum(60);
    s.SetMIDIControllerMSBNum(61);
    s.SetMIDIChanGroup(kGroupCommon);
    s.SetMIDIChannelOrMMCDeviceNum(type == kControlTypeMMC ? 99 : 5);
    s.SetMMCControlType(kMMCRecord);
    s.SetDisplayFormat(type == kControlTypeMMC ? kDisplayFormatMMC
                       : fourteenBits          ? kDisplayFormat14Bit
                                               : kDisplayFormatMinus64To63);
    s.SetPotCatchup(kCatchupOn);
    return s;
}

// A type change fits the whole state to what the record of the new type
// holds: the state saved and read again is the state the type change left.
TEST(SarnixControlRecord, ATypeChangeReadsBackAsItLeftTheControl)
{
    CTestHost host;
    const eMIDIControlType types[] = {kControlTypeDisabled,      kControlTypeCC,          kControlTypeNRPN,
                                      kControlTypeRPN,           kControlTypeSysEx,       kControlTypeMMC,
                                      kControlTypeNoteOnOff,     kControlTypeProgramChange, kControlTypePitchBend,
                                      kControlTypeDrumNote};
    std::vector<CBaseControlState> before;
    for (const Bytes& record : Records())
        before.push_back(ReadInto(CBaseControlState(), record));
    for (eMIDIControlType type : types)
    {
        before.push_back(Edited(type, false));
        before.push_back(Edited(type, true));
    }
    for (std::size_t k = 0; k < before.size(); ++k)
    {
        for (const bool potKind : {false, true})
        {
            // As the record of its own type holds it.
            CBaseControlState from = ThroughRecord(before[k]);
            from.PotKind = potKind;
            for (eMIDIControlType type : types)
            {
                CBaseControlState changed = from;
                changed.SetControlType(type, true);
                const std::string differing = Differing(changed, ThroughRecord(changed));
                EXPECT_EQ(differing, "") << "state " << k << " of type " << from.ControlType << (potKind ? " on a pot" : "")
                                         << " changed to type " << type;
            }
        }
    }
}

// What a control shows and sends, as the settings window and the record
// have it.
struct SShown
{
    eMIDIControlType Type;
    int Low, High, Snapshot;
    eButtonAction Action;
    int Step, LSB, MSB;
    eDisplayFormat Format;
    eMMCControl Command;
    int ChannelOrDevice;
    eMIDIGroup ChannelGroup;
};

SShown ShownOf(const CBaseControlState& s)
{
    return {s.ControlType,
            s.OffValue,
            s.OnValue,
            s.SnapshotValue,
            s.Action,
            int{s.MultiStep},
            int{s.MIDIControllerLSBNum},
            int{s.MIDIControllerMSBNum},
            s.DisplayFormat,
            s.MMCControlType,
            s.MIDIChannelOrMMCDeviceNum,
            s.MIDIChanGroup};
}

std::string Text(const SShown& s)
{
    std::ostringstream text;
    text << "type " << s.Type << ", low " << s.Low << ", high " << s.High << ", snapshot " << s.Snapshot << ", action "
         << s.Action << ", step " << s.Step << ", LSB " << s.LSB << ", MSB " << s.MSB << ", format " << s.Format
         << ", command " << s.Command << ", channel or device " << s.ChannelOrDevice << ", channel group "
         << s.ChannelGroup;
    return text.str();
}

CBaseControlState Holding(const SShown& shown, bool potKind)
{
    CBaseControlState s;
    s.SetControlType(shown.Type, false);
    s.SetName("Edited");
    s.SetOffValue(shown.Low, false);
    s.SetOnValue(shown.High, false);
    s.SnapshotValue = shown.Snapshot;
    s.Action = shown.Action;
    s.MultiStep = static_cast<uint8_t>(shown.Step);
    s.MIDIControllerLSBNum = static_cast<uint8_t>(shown.LSB);
    s.MIDIControllerMSBNum = static_cast<uint8_t>(shown.MSB);
    s.DisplayFormat = shown.Format;
    s.MMCControlType = shown.Command;
    s.MIDIChannelOrMMCDeviceNum = shown.ChannelOrDevice;
    s.MIDIChanGroup = shown.ChannelGroup;
    s.PotKind = potKind;
    return s;
}

// Controls as the records of their types hold them, each changed to other
// types, and what the change leaves, worked out from the record layout:
// an MMC record keeps its command in byte 10 and its device in byte 19 and
// holds no low value and no action; a note keeps its note in the LSB
// number, its velocity in seven bits; a record of any other type keeps its
// values in fourteen bits, its own channel in byte 19 and no MMC command.
// The low and high values are what the new type's fields take, and the
// default value follows the action (a plain button sends its low value, a
// note that is not plain none, anything else lies between the values; a
// disabled control and a drum note keep theirs).
TEST(SarnixControlRecord, ATypeChangeLeavesWhatTheNewTypesRecordHolds)
{
    CTestHost host;
    constexpr auto kOwn = kGroupOwn;
    // A CC button that toggles, a CC encoder in 14 bits, an MMC button and
    // a note button that toggles.
    const SShown cc{kControlTypeCC, 42, 100, 64, kButtonActionToggle, 4, 60, 61, kDisplayFormatMinus64To63,
                    kMMCStop, 5, kOwn};
    const SShown pot{kControlTypeCC, 300, 16000, 5000, kButtonActionNormal, 1, 7, 0, kDisplayFormat14Bit,
                     kMMCStop, 3, kOwn};
    const SShown mmc{kControlTypeMMC, 0, 127, 0, kButtonActionNormal, 1, 0, 0, kDisplayFormatMMC, kMMCRecord, 99, kOwn};
    const SShown note{kControlTypeNoteOnOff, 42, 100, 0, kButtonActionToggle, 1, 60, 61, kDisplayFormat0To127,
                      kMMCStop, 5, kOwn};
    const struct
    {
        const char* What;
        SShown From;
        bool PotKind;
        SShown To;
    } cases[] = {
        {"CC button to disabled", cc, false,
         {kControlTypeDisabled, 42, 100, 64, kButtonActionToggle, 4, 60, 61, kDisplayFormatMinus64To63, kMMCStop, 5,
          kOwn}},
        {"CC button to NRPN", cc, false,
         {kControlTypeNRPN, 42, 100, 64, kButtonActionToggle, 4, 60, 61, kDisplayFormatMinus64To63, kMMCStop, 5,
          kOwn}},
        {"CC button to program change", cc, false,
         {kControlTypeProgramChange, 42, 100, 64, kButtonActionToggle, 4, 60, 61, kDisplayFormatMinus64To63,
          kMMCStop, 5, kOwn}},
        {"CC button to MMC", cc, false,
         {kControlTypeMMC, 0, 100, 0, kButtonActionNormal, 4, 60, 61, kDisplayFormatMMC, kMMCStop, 5, kOwn}},
        {"CC button to note", cc, false,
         {kControlTypeNoteOnOff, 42, 100, 0, kButtonActionToggle, 4, 60, 61, kDisplayFormatMinus64To63, kMMCStop,
          5, kOwn}},
        {"CC button to drum note", cc, false,
         {kControlTypeDrumNote, 42, 100, 64, kButtonActionToggle, 4, 60, 61, kDisplayFormatMinus64To63, kMMCStop,
          5, kOwn}},
        {"14-bit encoder to NRPN", pot, true,
         {kControlTypeNRPN, 300, 16000, 5000, kButtonActionNormal, 1, 7, 0, kDisplayFormat14Bit, kMMCStop, 3, kOwn}},
        {"14-bit encoder to pitch bend", pot, true,
         {kControlTypePitchBend, 300, 16000, 5000, kButtonActionNormal, 1, 7, 0, kDisplayFormat14Bit, kMMCStop, 3,
          kOwn}},
        {"14-bit encoder to disabled", pot, true,
         {kControlTypeDisabled, 300, 16000, 5000, kButtonActionNormal, 1, 7, 0, kDisplayFormat14Bit, kMMCStop, 3,
          kOwn}},
        {"14-bit encoder to MMC", pot, true,
         {kControlTypeMMC, 0, 127, 127, kButtonActionNormal, 1, 7, 0, kDisplayFormatMMC, kMMCStop, 3, kOwn}},
        {"14-bit encoder to note", pot, true,
         {kControlTypeNoteOnOff, 127, 127, 0, kButtonActionNormal, 1, 7, 0, kDisplayFormat14Bit, kMMCStop, 3, kOwn}},
        {"14-bit values on a button to CC", pot, false,
         {kControlTypeCC, 127, 127, 127, kButtonActionNormal, 1, 7, 0, kDisplayFormat14Bit, kMMCStop, 3, kOwn}},
        {"MMC button to CC", mmc, false,
         {kControlTypeCC, 0, 127, 0, kButtonActionNormal, 1, 0, 0, kDisplayFormat0To127, kMMCStop, 16, kOwn}},
        {"MMC button to note", mmc, false,
         {kControlTypeNoteOnOff, 0, 127, 0, kButtonActionNormal, 1, 0, 0, kDisplayFormat0To127, kMMCStop, 16, kOwn}},
        {"note button to CC", note, false,
         {kControlTypeCC, 42, 100, 42, kButtonActionToggle, 1, 60, 61, kDisplayFormat0To127, kMMCStop, 5, kOwn}},
        {"note button to MMC", note, false,
         {kControlTypeMMC, 0, 100, 0, kButtonActionNormal, 1, 60, 61, kDisplayFormatMMC, kMMCStop, 5, kOwn}},
        {"note button to drum note", note, false,
         {kControlTypeDrumNote, 42, 100, 0, kButtonActionToggle, 1, 60, 61, kDisplayFormat0To127, kMMCStop, 5,
          kOwn}},
    };
    for (const auto& c : cases)
    {
        CBaseControlState s = Holding(c.From, c.PotKind);
        s.SetControlType(c.To.Type, true);
        EXPECT_EQ(Text(ShownOf(s)), Text(c.To)) << c.What;
        EXPECT_EQ(s.GetName(), "Edited") << c.What;
    }
}

// The control of the report: a program change button with program 42 made
// an MMC control keeps no low value, no default value and no action.
TEST(SarnixControlRecord, AProgramChangeButtonMadeMMCKeepsNoLowValue)
{
    CTestHost host;
    CBaseControlState s;
    s.SetControlType(kControlTypeProgramChange, false);
    s.SetOffValue(42, true);
    s.Action = kButtonActionToggle;
    s.SetControlType(kControlTypeMMC, true);
    EXPECT_EQ(s.GetOffValue(), 0);
    EXPECT_EQ(s.GetSnapshotValue(), 0);
    EXPECT_EQ(s.Action, kButtonActionNormal);
    CSysExStream out;
    SarnixControlToSysEx(s, out);
    EXPECT_EQ(out[21], 0x00);
}
} // namespace
