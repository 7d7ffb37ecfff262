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
TEST(SarnixControlRecord, ATypeChangeLeavesWhatTheNewTypesRecordHolds)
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
