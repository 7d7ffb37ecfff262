#include "Common/formats/QuenloControlRecord.h"
#include "Common/formats/QuenloPortByte.h"
#include "Common/formats/QuenloTemplate.h"
#include "Common/formats/TemplateFactory.h"
#include "tests/support/QuenloDumpBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using QuenloDumpBytes::Bytes;
using QuenloDumpBytes::Dump;
using QuenloDumpBytes::FactoryDump;
using QuenloDumpBytes::Record;
using QuenloDumpBytes::RecordOffset;
using QuenloDumpBytes::Settings;
using SysExBytes::Slice;

CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

// Reads a whole dump from position 0.
bool Read(CQuenloTemplate& templ, const Bytes& dump)
{
    int pos = 0;
    return templ.FromSysEx(Stream(dump), &pos);
}

TEST(QuenloTemplate, TheRecordsFollowTheDumpOrder)
{
    EXPECT_EQ(RecordOffset(38), 966u);
    EXPECT_EQ(RecordOffset(36), 1018u);
    EXPECT_EQ(RecordOffset(48), 1278u);
    CTestHost host;
    EXPECT_EQ(CQuenloTemplate().RecordOrder(), QuenloDumpBytes::RecordIDs());
}

// A dump that uses every field the model holds, with every control type
// the device has and the port bytes that carry no ports.
Bytes RichDump()
{
    Settings settings;
    settings.name = "Quenlo Strings  ";
    settings.velocity = 0x01;
    settings.overrideChannel = 0x03;
    settings.keyboardChannel = 0x05;
    settings.port = 0x07;
    settings.padX = 0x02;
    settings.padY = 0x03;
    settings.octave = 0x05;
    return Dump(settings,
                {
                    {0, Record{0x01, 0x10, 0x4A, 0x05, 0x01, 0x05, 0x70, 0x0F, 0x01, 0x40, "Filter Cutoff"}},
                    {20, Record{0x05, 0x3C, 0x64, 0x00, 0x02, 0x11, 0x7F, 0x02, 0x00, 0x00, "Kick"}},
                    {38, Record{0x04, 0x05, 0x7F, 0x00, 0x01, 0x02, 0x7F, 0x00, 0x03, 0x00, "Play"}},
                    {37, Record{0x01, 0x00, 0x07, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x02, 0x00, "Rec Thirty-Seven"}},
                    {36, Record{0x06, 0x0A, 0x15, 0x06, 0x03, 0x22, 0x7E, 0x09, 0x02, 0x00, "Prog"}},
                    {44, Record{0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x10, 0x40, "Bend"}},
                    {48, Record{0x02, 0x01, 0x02, 0x00, 0x00, 0x03, 0x64, 0x7F, 0x7F, 0x00, "Last"}},
                });
}

TEST(QuenloTemplate, ADumpIsReadIntoTheSettingsAndTheControls)
{
    CTestHost host;
    CQuenloTemplate templ;
    ASSERT_TRUE(Read(templ, RichDump()));

    const CTemplateLocalData& locals = *templ.GetLocals();
    EXPECT_EQ(std::string(locals.Name), "Quenlo Strings  ");
    EXPECT_EQ(templ.GetName(), "Quenlo Strings");
    EXPECT_EQ(locals.VelocityCurve, 0x01);
    EXPECT_EQ(locals.OverrideMIDIChannel, 0x03);
    EXPECT_EQ(locals.KeyboardMIDIChannel, 0x05);
    EXPECT_TRUE(locals.EnableMIDIPort1);
    EXPECT_TRUE(locals.EnableUSBPort);
    EXPECT_EQ(templ.Locals.RawPortByte, 0x07);
    EXPECT_EQ(locals.PadXType, kSpringCentre);
    EXPECT_EQ(locals.PadYType, kSpringHigh);
    EXPECT_EQ(locals.OctaveSetting, 0x05);

    const CBaseControlState& cc = *templ.GetControl(0);
    EXPECT_EQ(cc.GetControlType(), kControlTypeCC);
    EXPECT_EQ(cc.GetMIDIControllerMSBNum(), 0x10);
    EXPECT_EQ(cc.GetMIDIControllerLSBNum(), 0x4A);
    EXPECT_EQ(cc.GetDisplayFormat(), kDisplayFormatMinus64To63);
    EXPECT_EQ(cc.MultiStep, 3);
    EXPECT_EQ(cc.GetPotCatchup(), kCatchupOn);
    EXPECT_EQ(cc.GetOffValue(), 0x05);
    EXPECT_EQ(cc.GetOnValue(), 0x70);
    EXPECT_EQ(cc.GetMIDIChannelOrMMCDeviceNum(), 16);
    EXPECT_TRUE(cc.GetEnableMIDIPort1());
    EXPECT_FALSE(cc.GetEnableMIDIUSBPort());
    EXPECT_EQ(cc.GetSnapshotValue(), 0x40);
    EXPECT_EQ(cc.GetName(), "Filter Cutoff");

    const CBaseControlState& note = *templ.GetControl(20);
    EXPECT_EQ(note.GetControlType(), kControlTypeNoteOnOff);
    EXPECT_EQ(note.GetMIDIControllerLSBNum(), 0x3C);
    EXPECT_EQ(note.GetOffValue(), 0x64);
    EXPECT_EQ(note.Action, kButtonActionToggle);
    EXPECT_EQ(note.GetMIDIControllerMSBNum(), 0x11);
    EXPECT_EQ(note.GetMIDIChannelOrMMCDeviceNum(), 3);
    EXPECT_FALSE(note.GetEnableMIDIPort1());
    EXPECT_TRUE(note.GetEnableMIDIUSBPort());

    const CBaseControlState& mmc = *templ.GetControl(38);
    EXPECT_EQ(mmc.GetName(), "Play");
    EXPECT_EQ(mmc.GetControlType(), kControlTypeMMC);
    EXPECT_EQ(mmc.GetMIDIControllerLSBNum(), 0x05);
    EXPECT_EQ(mmc.GetMIDIChannelOrMMCDeviceNum(), 0x7F);
    EXPECT_EQ(mmc.GetMMCControlType(), kMMCPlay);
    EXPECT_EQ(mmc.Action, kButtonActionMomentary);
    // The record's display bit decides, whatever the type implies.
    EXPECT_EQ(mmc.GetDisplayFormat(), kDisplayFormat0To127);

    EXPECT_EQ(templ.GetControl(37)->GetName(), "Rec Thirty-Seven");

    const CBaseControlState& program = *templ.GetControl(36);
    EXPECT_EQ(program.GetName(), "Prog");
    EXPECT_EQ(program.GetControlType(), kControlTypeProgramChange);
    EXPECT_EQ(program.GetOffValue(), 0x0A);
    EXPECT_EQ(program.GetMIDIControllerLSBNum(), 0x15);
    EXPECT_EQ(program.MultiStep, 4);
    EXPECT_EQ(program.Action, kButtonActionStep);
    EXPECT_EQ(program.GetMIDIControllerMSBNum(), 0x22);
    EXPECT_EQ(program.GetOnValue(), 0x7E);
    EXPECT_EQ(program.GetMIDIChannelOrMMCDeviceNum(), 10);

    const CBaseControlState& bend = *templ.GetControl(44);
    EXPECT_EQ(bend.GetControlType(), kControlTypePitchBend);
    EXPECT_EQ(bend.GetPotCatchup(), kCatchupOff);
    EXPECT_TRUE(bend.GetEnableMIDIPort1());
    EXPECT_TRUE(bend.GetEnableMIDIUSBPort());
    EXPECT_EQ(bend.RawPortByte, 0x10);

    const CBaseControlState& nrpn = *templ.GetControl(48);
    EXPECT_EQ(nrpn.GetControlType(), kControlTypeNRPN);
    EXPECT_EQ(nrpn.GetMIDIControllerLSBNum(), 0x01);
    EXPECT_EQ(nrpn.GetMIDIControllerMSBNum(), 0x02);
    EXPECT_EQ(nrpn.GetOffValue(), 0x03);
    EXPECT_EQ(nrpn.GetOnValue(), 0x64);
    EXPECT_EQ(nrpn.GetMIDIChannelOrMMCDeviceNum(), 128);

    // What the record does not carry keeps its reset value.
    EXPECT_FALSE(nrpn.GetEnableMIDIPort2());
    EXPECT_EQ(nrpn.GetMIDIPortGroup(), kGroupOwn);
    EXPECT_TRUE(nrpn.LongName.empty());
}

TEST(QuenloTemplate, ADumpTheModelHoldsIsWrittenBackAsItWasRead)
{
    CTestHost host;
    CQuenloTemplate templ;
    ASSERT_TRUE(Read(templ, RichDump()));
    EXPECT_EQ(templ.BuildSysEx().Bytes(), RichDump());
    EXPECT_FALSE(templ.GetDataErrorMask().HasNonZeroByte());
    EXPECT_EQ(templ.ToSysEx().Bytes(), RichDump());
}

TEST(QuenloTemplate, ASecondReadKeepsNothingOfTheFirst)
{
    CTestHost host;
    CQuenloTemplate templ;
    ASSERT_TRUE(Read(templ, RichDump()));
    ASSERT_TRUE(Read(templ, FactoryDump()));
    EXPECT_EQ(templ.BuildSysEx().Bytes(), FactoryDump());
}

TEST(QuenloTemplate, TheMaskHoldsExactlyTheBitsTheModelDoesNotHold)
{
    CTestHost host;
    Bytes dump = Dump(Settings{},
                      {
                          // Byte 7 of an MMC record is not read.
                          {38, Record{0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x0C, 0x02, 0x00, ""}},
                          // A pot's pick-up is 01 or nothing.
                          {5, Record{0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x7F, 0x00, 0x02, 0x00, ""}},
                          // A button's action is 0 to 3.
                          {20, Record{0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x7F, 0x00, 0x02, 0x00, ""}},
                          // Type 09 is read as a program change, which is written 06.
                          {21, Record{0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x02, 0x00, ""}},
                          // Trailing white space of a name is dropped.
                          {22, Record{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x02, 0x00, "Tom\t"}},
                      });
    dump[6 + 23] = 0x55;
    // A NUL ends a control's name.
    const std::size_t name = RecordOffset(23) + 10;
    std::memcpy(&dump[name], "AB\0CD", 5);

    Bytes mask(dump.size(), 0);
    mask[6 + 23] = 0x55;
    mask[RecordOffset(38) + 7] = 0x0C;
    mask[RecordOffset(5) + 4] = 0x02;
    mask[RecordOffset(20) + 4] = 0x05;
    mask[RecordOffset(21)] = 0x09 ^ 0x06;
    mask[RecordOffset(22) + 10 + 3] = '\t' ^ ' ';
    mask[name + 2] = 0x00 ^ ' ';
    mask[name + 3] = 'C' ^ ' ';
    mask[name + 4] = 'D' ^ ' ';

    CQuenloTemplate templ;
    ASSERT_TRUE(Read(templ, dump));
    EXPECT_EQ(templ.GetDataErrorMask().Bytes(), mask);
    EXPECT_EQ(templ.ToSysEx().Bytes(), dump);
    EXPECT_EQ(templ.GetControl(22)->GetName(), "Tom");
    EXPECT_EQ(templ.GetControl(23)->GetName(), "AB");
}

// Refused dumps are checked for every model alike; these are read.
struct AcceptedCase
{
    const char* title;
    Bytes dump;
};

void PrintTo(const AcceptedCase& c, std::ostream* os)
{
    *os << c.title;
}

class QuenloDumpAcceptance : public testing::TestWithParam<AcceptedCase>
{
};

TEST_P(QuenloDumpAcceptance, ByLengthAndHeader)
{
    CTestHost host;
    CQuenloTemplate templ;
    EXPECT_TRUE(Read(templ, GetParam().dump));
}

Bytes Named(const std::string& name)
{
    Settings settings;
    settings.name = name;
    return Dump(settings);
}

Bytes WithByte(Bytes dump, std::size_t index, unsigned char byte)
{
    dump[index] = byte;
    return dump;
}

Bytes Resized(Bytes dump, std::size_t length)
{
    dump.resize(length, 0x33);
    return dump;
}

INSTANTIATE_TEST_SUITE_P(
    QuenloTemplate, QuenloDumpAcceptance,
    testing::Values(AcceptedCase{"a whole dump", FactoryDump()},
                    AcceptedCase{"a last byte other than F7", WithByte(FactoryDump(), 1304, 0x00)},
                    AcceptedCase{"a first byte other than F0", WithByte(FactoryDump(), 0, 0x00)},
                    AcceptedCase{"longer than a dump", Resized(FactoryDump(), 1400)}));

TEST(QuenloTemplate, ExtraBytesAreIgnored)
{
    CTestHost host;
    CQuenloTemplate templ;
    ASSERT_TRUE(Read(templ, Resized(Named("Longer"), 1310)));
    EXPECT_EQ(templ.GetName(), "Longer");
    EXPECT_EQ(templ.BuildSysEx().Bytes(), Named("Longer"));
}

TEST(QuenloTemplate, ARefusedDumpChangesNothing)
{
    CTestHost host;
    CQuenloTemplate templ;
    ASSERT_TRUE(Read(templ, Named("First")));
    EXPECT_FALSE(Read(templ, WithByte(Named("Second"), 5, 0x05)));
    EXPECT_EQ(templ.GetName(), "First");
    EXPECT_EQ(templ.GetHeader().GetByte(5), 0x04);
    EXPECT_EQ(templ.GetLoadedDump().Bytes(), Named("First"));
}

// The length is counted from where the dump starts, not from the start of
// the data.
TEST(QuenloTemplate, ADumpIsReadAtItsPositionAndOnlyWhenItIsWhole)
{
    CTestHost host;
    const Bytes data = SysExBytes::Concat({Bytes{0x11, 0x22, 0x33}, Named("Later")});
    CQuenloTemplate templ;
    int pos = 3;
    ASSERT_TRUE(templ.ParseSysEx(Stream(data), &pos));
    EXPECT_EQ(templ.GetName(), "Later");
    // Left on the final byte, which is not looked at.
    EXPECT_EQ(pos, 3 + 1304);

    for (int start : {4, 100, 1300, static_cast<int>(data.size()), -1})
    {
        int at = start;
        EXPECT_FALSE(templ.ParseSysEx(Stream(data), &at)) << start;
        EXPECT_EQ(at, start);
    }
}

TEST(QuenloTemplate, ASettingsNameOfBlanksIsKeptAsItStands)
{
    CTestHost host;
    CQuenloTemplate templ;
    ASSERT_TRUE(Read(templ, Named(std::string(16, ' '))));
    EXPECT_EQ(std::string(templ.GetLocals()->Name), std::string(16, ' '));
    EXPECT_EQ(templ.GetName(), "");
}

TEST(QuenloTemplate, TheSettingsNameIsWrittenUpToItsFirstNulThenBlanks)
{
    CTestHost host;
    CQuenloTemplate templ;
    templ.SetName("A name longer than sixteen");
    EXPECT_EQ(Slice(templ.BuildSysEx().Bytes(), 6, 16), SysExBytes::Text("A name longer th"));
    templ.SetName("Short");
    EXPECT_EQ(Slice(templ.BuildSysEx().Bytes(), 6, 16), SysExBytes::Text("Short           "));
}

TEST(QuenloTemplate, ACopyHoldsTheSameDump)
{
    CTestHost host;
    CQuenloTemplate original;
    ASSERT_TRUE(Read(original, RichDump()));
    host.SetSingleMessageBulkDump(true);
    const CQuenloTemplate copy(original);
    CQuenloTemplate assigned;
    assigned = original;
    host.SetSingleMessageBulkDump(false);
    EXPECT_EQ(copy.ToSysEx().Bytes(), RichDump());
    EXPECT_EQ(assigned.ToSysEx().Bytes(), RichDump());
    EXPECT_FALSE(copy.IsSaved());
}

// A bank as one message: the first entry's header, each entry without
// header or F7, one final F7.
TEST(QuenloTemplate, AnEntryOfASingleMessageBankHasNeitherHeaderNorF7)
{
    CTestHost host;
    const Bytes first = QuenloDumpBytes::Body(Settings{.name = "First"});
    const Bytes second = QuenloDumpBytes::Body(
        Settings{.name = "Second"}, {{7, Record{0x01, 0x00, 0x4A, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x02, 0x00, "Seven"}}});
    const Bytes bank = SysExBytes::Concat({QuenloDumpBytes::Header(), first, second, Bytes{0xF7}});
    ASSERT_EQ(first.size(), 1298u);

    CQuenloTemplate entry0;
    int pos = 0;
    ASSERT_TRUE(entry0.FromSysEx(Stream(bank), &pos));
    EXPECT_EQ(entry0.GetName(), "First");
    EXPECT_EQ(pos, 1304);

    host.SetSingleMessageBulkDump(true);
    CQuenloTemplate entry1;
    ASSERT_TRUE(entry1.FromSysEx(Stream(bank), &pos));
    EXPECT_EQ(pos, 1304 + 1298);
    EXPECT_EQ(entry1.GetName(), "Second");
    EXPECT_EQ(entry1.GetControl(7)->GetName(), "Seven");
    EXPECT_EQ(entry1.BuildSysEx().Bytes(), second);
    EXPECT_EQ(entry0.BuildSysEx().Bytes(), first);

    // One byte short of an entry after the position.
    const Bytes shortBank = Slice(bank, 0, 1304 + 1297);
    int at = 1304;
    EXPECT_FALSE(entry1.ParseSysEx(Stream(shortBank), &at));
    // The body alone, without a header to test.
    at = 0;
    EXPECT_TRUE(entry1.ParseSysEx(Stream(second), &at));

    host.SetSingleMessageBulkDump(false);
    EXPECT_EQ(entry1.BuildSysEx().Bytes(), SysExBytes::Concat({QuenloDumpBytes::Header(), second, Bytes{0xF7}}));
}

struct TypeCodeCase
{
    unsigned char code;
    eMIDIControlType type;
    unsigned char written;
};

TEST(QuenloControlRecord, TypeCodesTranslateBothWays)
{
    const TypeCodeCase cases[] = {
        {0x00, kControlTypeDisabled, 0x00},      {0x01, kControlTypeCC, 0x01},
        {0x02, kControlTypeNRPN, 0x02},          {0x03, kControlTypeRPN, 0x03},
        {0x04, kControlTypeMMC, 0x04},           {0x05, kControlTypeNoteOnOff, 0x05},
        {0x06, kControlTypeProgramChange, 0x06}, {0x07, kControlTypePitchBend, 0x07},
        {0x08, kControlTypeBankSelect, 0x08},    {0x09, kControlTypeProgramChange, 0x06},
        {0x0A, kControlTypePitchBend, 0x07},     {0x0B, kControlTypeDrumNote, 0x0B},
        {0x0C, kControlTypeAftertouch, 0x0C},    {0x7F, static_cast<eMIDIControlType>(0x7F), 0x7F},
    };
    for (const TypeCodeCase& c : cases)
    {
        EXPECT_EQ(QuenloTypeFromCode(c.code), c.type) << int(c.code);
        EXPECT_EQ(QuenloCodeFromType(c.type), c.written) << int(c.code);
    }
    // Types the device does not have are written as their number, which
    // reads back as something else.
    EXPECT_EQ(QuenloCodeFromType(kControlTypeSysEx), 0x04);
    EXPECT_EQ(QuenloCodeFromType(kControlTypeNoteOnOffAlt), 0x07);
}

struct PortReadCase
{
    unsigned char byte;
    bool midiPort1;
    bool usbPort;
};

TEST(QuenloPortByte, ReadingSetsTheFlagsOfTheFirstFourValues)
{
    const PortReadCase cases[] = {
        {0x00, false, true}, {0x01, true, false}, {0x02, true, true}, {0x03, true, true},
    };
    for (const PortReadCase& c : cases)
    {
        for (bool before : {false, true})
        {
            bool midi = before;
            bool usb = before;
            ReadQuenloPortByte(c.byte, midi, usb);
            EXPECT_EQ(midi, c.midiPort1) << int(c.byte);
            EXPECT_EQ(usb, c.usbPort) << int(c.byte);
        }
    }
    for (unsigned char byte : {0x04, 0x07, 0x10, 0x7F, 0xF7})
    {
        bool midi = false;
        bool usb = true;
        ReadQuenloPortByte(byte, midi, usb);
        EXPECT_FALSE(midi) << int(byte);
        EXPECT_TRUE(usb) << int(byte);
    }
}

struct PortWriteCase
{
    bool midiPort1;
    bool usbPort;
    unsigned char raw;
    unsigned char written;
};

TEST(QuenloPortByte, WritingKeepsARawByteAboveTwoWhileBothPortsAreOn)
{
    const PortWriteCase cases[] = {
        {true, true, 0x00, 0x02},  {true, true, 0x01, 0x02},  {true, true, 0x02, 0x02},
        {true, true, 0x03, 0x03},  {true, true, 0x07, 0x07},  {true, true, 0x7F, 0x7F},
        {false, true, 0x07, 0x00}, {true, false, 0x07, 0x01}, {false, false, 0x07, 0x00},
    };
    for (const PortWriteCase& c : cases)
    {
        EXPECT_EQ(QuenloPortByte(c.midiPort1, c.usbPort, c.raw), c.written)
            << c.midiPort1 << c.usbPort << " " << int(c.raw);
    }
}

// Every port byte a reset settings block or control reads is written back.
TEST(QuenloPortByte, EveryByteReadIsWrittenBack)
{
    CTestHost host;
    for (int byte = 0x00; byte <= 0x7F; ++byte)
    {
        Settings settings;
        settings.port = static_cast<unsigned char>(byte);
        Record record;
        record.port = static_cast<unsigned char>(byte);
        const Bytes dump = Dump(settings, {{3, record}, {30, record}});
        CQuenloTemplate templ;
        ASSERT_TRUE(Read(templ, dump));
        EXPECT_EQ(templ.BuildSysEx().Bytes(), dump) << byte;
    }
}

// Reads one record into a reset state.
CBaseControlState ReadRecord(const Record& record, bool potKind, CBaseControlState state = {})
{
    const Bytes bytes = record.ToBytes();
    int pos = 0;
    EXPECT_TRUE(QuenloControlFromSysEx(state, Stream(bytes), &pos, potKind));
    EXPECT_EQ(pos, 26);
    return state;
}

Bytes WriteRecord(const CBaseControlState& state, bool potKind)
{
    CSysExStream out;
    QuenloControlToSysEx(state, out, potKind);
    return out.Bytes();
}

TEST(QuenloControlRecord, ByteThreeHoldsTheDisplayBitAndTheStep)
{
    CTestHost host;
    Record record;
    record.b3 = 0x05;
    const CBaseControlState read = ReadRecord(record, true);
    EXPECT_EQ(read.GetDisplayFormat(), kDisplayFormatMinus64To63);
    EXPECT_EQ(read.MultiStep, 3);

    CBaseControlState state;
    state.SetDisplayFormat(kDisplayFormatOnOff);
    state.SetMultiStep(1);
    EXPECT_EQ(WriteRecord(state, false)[3], 0x01);
    state.SetDisplayFormat(kDisplayFormat0To127);
    state.SetMultiStep(64);
    EXPECT_EQ(WriteRecord(state, false)[3], 0x7E);
}

TEST(QuenloControlRecord, ByteFourIsThePickUpOfAPotAndTheActionOfAButton)
{
    CTestHost host;
    Record record;
    record.b4 = 0x02;
    EXPECT_EQ(ReadRecord(record, true).GetPotCatchup(), kCatchupOff);
    record.b4 = 0x01;
    EXPECT_EQ(ReadRecord(record, true).GetPotCatchup(), kCatchupOn);
    EXPECT_EQ(ReadRecord(record, false).Action, kButtonActionMomentary);
    EXPECT_EQ(ReadRecord(record, false).GetPotCatchup(), kCatchupDefault);

    // An action byte above 3 leaves the action as it was.
    record.b4 = 0x05;
    CBaseControlState toggle;
    toggle.Action = kButtonActionToggle;
    EXPECT_EQ(ReadRecord(record, false, toggle).Action, kButtonActionToggle);

    CBaseControlState state;
    EXPECT_EQ(WriteRecord(state, true)[4], 0x00) << "pick-up 2";
    state.SetPotCatchup(kCatchupOn);
    state.Action = kButtonActionStep;
    EXPECT_EQ(WriteRecord(state, true)[4], 0x01);
    EXPECT_EQ(WriteRecord(state, false)[4], 0x03);
}

TEST(QuenloControlRecord, AnMMCRecordIgnoresItsChannelByte)
{
    CTestHost host;
    const Record record{0x04, 0x09, 0x12, 0x00, 0x00, 0x06, 0x7F, 0x44, 0x02, 0x00, "Rec"};
    const CBaseControlState state = ReadRecord(record, false);
    EXPECT_EQ(state.GetControlType(), kControlTypeMMC);
    EXPECT_EQ(state.GetMIDIChannelOrMMCDeviceNum(), 0x12);
    EXPECT_EQ(state.GetMMCControlType(), kMMCRecord);
    Record expected = record;
    expected.b7 = 0x00;
    EXPECT_EQ(WriteRecord(state, false), expected.ToBytes());
}

TEST(QuenloControlRecord, OtherTypesCarryTheirFieldsAsBankSelectDoes)
{
    CTestHost host;
    const Record record{0x08, 0x21, 0x22, 0x00, 0x00, 0x23, 0x50, 0x04, 0x02, 0x30, "Bank"};
    const CBaseControlState state = ReadRecord(record, true);
    EXPECT_EQ(state.GetControlType(), kControlTypeBankSelect);
    EXPECT_EQ(state.GetMIDIControllerLSBNum(), 0x21);
    EXPECT_EQ(state.GetMIDIControllerMSBNum(), 0x22);
    EXPECT_EQ(state.GetOffValue(), 0x23);
    EXPECT_EQ(state.GetOnValue(), 0x50);
    EXPECT_EQ(state.GetMIDIChannelOrMMCDeviceNum(), 5);
    EXPECT_EQ(state.GetSnapshotValue(), 0x30);
    EXPECT_EQ(WriteRecord(state, true), record.ToBytes());
}

TEST(QuenloControlRecord, ASysExControlIsWrittenAsMMC)
{
    CTestHost host;
    CBaseControlState sysEx;
    sysEx.SetControlType(kControlTypeSysEx, false);
    const Bytes bytes = WriteRecord(sysEx, true);
    EXPECT_EQ(bytes[0], 0x04);
    int pos = 0;
    CBaseControlState read;
    ASSERT_TRUE(QuenloControlFromSysEx(read, Stream(bytes), &pos, true));
    EXPECT_EQ(read.GetControlType(), kControlTypeMMC);
}

TEST(QuenloControlRecord, NamesArePaddedWithBlanksAndReadWithoutThem)
{
    CTestHost host;
    Record record;
    record.name = std::string(16, ' ');
    EXPECT_EQ(ReadRecord(record, true).GetName(), "");
    record.name = "Sixteen chars ok";
    EXPECT_EQ(ReadRecord(record, true).GetName(), "Sixteen chars ok");

    CBaseControlState state;
    state.SetName("Longer than sixteen");
    EXPECT_EQ(Slice(WriteRecord(state, true), 10, 16), SysExBytes::Text("Longer than sixt"));
}

TEST(QuenloControlRecord, AShortRecordIsNotRead)
{
    CTestHost host;
    const Bytes bytes = Slice(Record{}.ToBytes(), 0, 25);
    CBaseControlState state;
    int pos = 0;
    EXPECT_FALSE(QuenloControlFromSysEx(state, Stream(bytes), &pos, true));
    EXPECT_EQ(pos, 0);
}
} // namespace
