#include "Common/formats/SarnixControlRecord.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/plugins/PluginData.h"
#include "tests/support/DumpEdits.h"
#include "tests/support/FakeTemplate.h"
#include "tests/support/SarnixDumpBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>

namespace
{
using SarnixDumpBytes::Bytes;
using SarnixDumpBytes::FactoryDump;
using SarnixDumpBytes::RecordOffset;

CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

using SysExBytes::Slice;

// Which lookup finds each ID is checked for every model alike; here the
// product's classes of IDs and which IDs can hold a control.
TEST(SarnixTemplate, ControlIDsByClass)
{
    CTestHost host;
    CSarnixTemplate templ;
    for (int id = 0; id <= 85; ++id)
    {
        const bool pot = IsSarnixPotID(id);
        EXPECT_NE(pot, IsSarnixButtonID(id)) << id;
        EXPECT_EQ(templ.GetPotControl(id) != nullptr, pot) << id;
    }
    EXPECT_TRUE(IsSarnixPotID(63));
    EXPECT_TRUE(IsSarnixButtonID(62));
    EXPECT_TRUE(IsSarnixPotID(78));
    EXPECT_FALSE(IsSarnixPotID(86));
    EXPECT_FALSE(IsSarnixButtonID(86));
    EXPECT_FALSE(IsSarnixButtonID(-1));
    EXPECT_TRUE(templ.IsIDAvailable(85));
    EXPECT_FALSE(templ.IsIDAvailable(86));
}

TEST(SarnixTemplate, ImportedControlsFollowTheDevicesIDs)
{
    CTestHost host;
    CSarnixTemplate templ;
    CPluginData plugin;
    plugin.EffectName = "Synth";
    plugin.Vendor = "Acme";
    plugin.Params = {{"Cutoff", "Cutoff", 0}, {"Resonance", "Reso", 1}, {"Drive", "Drive", 2}};
    templ.ApplyPluginData(plugin);

    EXPECT_EQ(templ.GetName(), "Acme - Synth");
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(templ.GetControl(id)->GetName(), plugin.Params[static_cast<std::size_t>(id)].ShortName);
    ASSERT_NE(templ.GetControl(86), nullptr);
    EXPECT_EQ(templ.GetControl(86)->GetName(), "Cutoff");
    EXPECT_EQ(templ.GetControl(88)->GetName(), "Drive");
    EXPECT_EQ(templ.GetControl(89), nullptr);
    EXPECT_TRUE(host.Messages.empty());
}

// A record of the dump for one state, byte for byte.
struct RecordCase
{
    const char* title;
    std::function<void(CBaseControlState&)> set;
    std::vector<std::pair<int, unsigned char>> bytes; // where the record differs from a reset one
};

void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.title;
}

class SarnixRecord : public testing::TestWithParam<RecordCase>
{
};

TEST_P(SarnixRecord, IsWrittenByteForByteAndReadBack)
{
    CTestHost host;
    CBaseControlState state;
    GetParam().set(state);
    Bytes expected = SarnixDumpBytes::ResetRecord();
    for (const auto& [index, byte] : GetParam().bytes)
        expected[static_cast<std::size_t>(index)] = byte;

    CSysExStream out;
    SarnixControlToSysEx(state, out);
    EXPECT_EQ(out.Bytes(), expected);

    CBaseControlState read;
    int pos = 0;
    ASSERT_TRUE(SarnixControlFromSysEx(read, out, &pos));
    EXPECT_EQ(pos, 41);
    EXPECT_EQ(read, state);
    EXPECT_EQ(read.GetSnapshotValue(), state.GetSnapshotValue());
    EXPECT_EQ(read.RawChannelFlag, state.RawChannelFlag);
    EXPECT_EQ(read.RawRecordBytes, state.RawRecordBytes);
}

INSTANTIATE_TEST_SUITE_P(
    SarnixTemplate, SarnixRecord,
    testing::Values(
        RecordCase{"a CC control with its full range",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeCC, false);
                       s.SetMIDIControllerLSBNum(74);
                       s.SetName("Cutoff");
                   },
                   {{0, 'C'}, {1, 'u'}, {2, 't'}, {3, 'o'}, {4, 'f'}, {5, 'f'},
                    {8, 0x01}, {9, 0x00}, {10, 0x00}, {11, 0x00}, {12, 0x7F}, {14, 0x50}, {17, 74}}},
        RecordCase{"a name longer than the display keeps its first eight characters",
                   [](CBaseControlState& s) { s.SetName("ABCDEFGH"); },
                   {{0, 'A'}, {1, 'B'}, {2, 'C'}, {3, 'D'}, {4, 'E'}, {5, 'F'}, {6, 'G'}, {7, 'H'}}},
        RecordCase{"a note control keeps its note, velocity and on value apart",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeNoteOnOff, false);
                       s.SetMIDIControllerLSBNum(60);
                       s.SetOffValue(0, false);
                       s.SetOnValue(100, false);
                   },
                   {{8, 0x06}, {10, 0x3C}, {11, 0x00}, {12, 0x00}, {14, 0x50}, {17, 0x64}}},
        RecordCase{"14-bit values and the snapshot in two 7-bit bytes",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeNRPN, false);
                       s.SetOnValue(16383, false);
                       s.SetOffValue(300, false);
                       s.SetSnapshotValue(200);
                       s.SetMIDIControllerMSBNum(5);
                       s.SetMIDIControllerLSBNum(6);
                       s.SetDisplayFormat(kDisplayFormat14Bit);
                   },
                   {{8, 0x02}, {9, 0x02}, {10, 0x2C}, {11, 0x7F}, {12, 0x7F}, {14, 0x51}, {15, 0x09},
                    {16, 0x05}, {17, 0x06}, {20, 0x01}, {21, 0x48}}},
        RecordCase{"an MMC control writes its command and device",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeMMC, false);
                       s.SetMMCControlType(kMMCRecord);
                       s.SetMIDIChannelOrMMCDeviceNum(127);
                   },
                   {{8, 0x05}, {10, 0x06}, {14, 0x50}, {15, 0x02}, {19, 0x7F}}},
        RecordCase{"button actions, two setting bytes and the flags of byte 14",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeCC, false);
                       s.Action = kButtonActionStep;
                       s.SetSend2SettingBytes(true);
                       s.SetSendLSSettingByteFirst(true);
                       s.SetSendLSBControllerNumFirst(true);
                       s.SetSendOnSnapshot(false);
                       s.SetSeenCatchup(false);
                       s.SetPotCatchup(kCatchupOn);
                       s.SetOnValue(0, false);
                       s.SetOffValue(127, false);
                       s.SetMultiStep(16);
                   },
                   {{8, 0x01}, {9, 0x00}, {10, 0x7F}, {11, 0x00}, {12, 0x00}, {13, 0x13},
                    {14, 0x2E}, {22, 0x0F}}},
        RecordCase{"its own channel 16 with the raw channel flag",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeCC, false);
                       s.SetMIDIChannelOrMMCDeviceNum(16);
                       s.RawChannelFlag = true;
                   },
                   {{8, 0x01}, {14, 0x50}, {19, 0x5F}}},
        RecordCase{"the common channel and the keyboard ports",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeCC, false);
                       s.SetMIDIChanGroup(kGroupCommon);
                       s.SetMIDIPortGroup(kGroupKeyboard);
                       s.SetEnableMIDIPort2(true);
                       s.SetEnableMIDIUSBPort3(true);
                   },
                   {{8, 0x01}, {14, 0x50}, {18, 0x37}, {19, 0x00}}},
        RecordCase{"the keyboard channel and the common ports",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeCC, false);
                       s.SetMIDIChanGroup(kGroupKeyboard);
                       s.SetMIDIPortGroup(kGroupCommon);
                       s.SetEnableMIDIPort1(false);
                       s.SetEnableMIDIUSBPort2(true);
                   },
                   {{8, 0x01}, {14, 0x50}, {18, 0x0C}, {19, 0x20}}},
        RecordCase{"a SysEx message with its value position",
                   [](CBaseControlState& s) {
                       s.SetControlType(kControlTypeSysEx, false);
                       CSysExControlData data;
                       data.SysExByte0 = 0x05;
                       data.Length = 5;
                       data.ValuePosition = 3;
                       data.Data = {0x43, 0x10, 0x7F, 0x22};
                       s.SetSysExData(data);
                       s.RawRecordBytes = {0x01, 0x02, 0x03};
                   },
                   {{8, 0x04}, {14, 0x50}, {23, 0x01}, {24, 0x02}, {25, 0x03}, {26, 0x05}, {27, 0x04}, {28, 0x03},
                    {29, 0x43}, {30, 0x10}, {31, 0x7F}, {32, 0x22}}}));

// Writing rules that do not read back as they were.
TEST(SarnixRecordWrite, ValuesTheRecordCannotHold)
{
    CTestHost host;
    CBaseControlState state;
    state.SetDisplayFormat(static_cast<eDisplayFormat>(12));
    state.SetMultiStep(0);
    CSysExControlData data;
    data.SysExByte0 = 0x44; // kept only while a value position is set
    state.SetSysExData(data);
    CSysExStream out;
    SarnixControlToSysEx(state, out);
    EXPECT_EQ(out[15], 0x00);
    // FF is cut by the append rule.
    EXPECT_EQ(out[22], 0x00);
    EXPECT_EQ(out[26], 0x00);

    // With a value position, a byte 0 of 00 is written as 01.
    data.SysExByte0 = 0x00;
    data.ValuePosition = 1;
    state.SetSysExData(data);
    // An MMC control has no button action.
    state.SetControlType(kControlTypeMMC, false);
    state.Action = kButtonActionToggle;
    out.Clear();
    SarnixControlToSysEx(state, out);
    EXPECT_EQ(out[26], 0x01);
    EXPECT_EQ(out[13], 0x00);

    CBaseControlState read;
    int pos = 0;
    SarnixControlFromSysEx(read, out, &pos);
    EXPECT_EQ(read.MultiStep, 1);
}

TEST(SarnixRecordRead, OddBytesOfTheDump)
{
    CTestHost host;
    Bytes record = SarnixDumpBytes::ResetRecord();
    record[8] = 0x07; // the second note type
    record[15] = 12;  // a display format the record does not hold
    record[19] = 0x10;
    record[13] = 0x0C; // two action bits: the last wins
    CBaseControlState state;
    state.SetDisplayFormat(kDisplayFormatOnOff);
    int pos = 0;
    ASSERT_TRUE(SarnixControlFromSysEx(state, Stream(record), &pos));
    EXPECT_EQ(state.GetControlType(), kControlTypeNoteOnOff);
    // Not what the state held before: a display format the record does not
    // hold reads as a new control's.
    EXPECT_EQ(state.GetDisplayFormat(), kDisplayFormat0To127);
    EXPECT_EQ(state.GetMIDIChanGroup(), kGroupOwn);
    EXPECT_EQ(state.GetMIDIChannelOrMMCDeviceNum(), 1);
    EXPECT_TRUE(state.RawChannelFlag);
    EXPECT_EQ(state.Action, kButtonActionToggle);

    record[8] = 0x05;
    pos = 0;
    ASSERT_TRUE(SarnixControlFromSysEx(state, Stream(record), &pos));
    EXPECT_EQ(state.GetDisplayFormat(), kDisplayFormatMMC);
    // An MMC record holds no action and no channel group.
    EXPECT_EQ(state.Action, kButtonActionNormal);
    EXPECT_FALSE(state.RawChannelFlag);

    const Bytes shorter(record.begin(), record.end() - 1);
    pos = 0;
    EXPECT_FALSE(SarnixControlFromSysEx(state, Stream(shorter), &pos));
    EXPECT_EQ(pos, 0);
}

TEST(SarnixZone, ItsOwnChannelOneStaysItsOwn)
{
    CTestHost host;
    CSarnixKeyboardZone zone;
    zone.Reset(true);
    zone.ChannelGroup = kGroupOwn;
    zone.Channel = 0;
    zone.PortGroup = kGroupKeyboard;
    zone.EnableUSBPort3 = true;
    zone.AfterTouch = false;
    zone.LowNote = 36;
    zone.HighNote = 72;
    zone.Transpose = 52;
    const CSysExStream out = zone.ToSysEx();
    EXPECT_EQ(out.Bytes(), (Bytes{0x40, 0x37, 0x02, 36, 72, 52, 0x03, 0x00, 0x00, 0x00}));

    CSarnixKeyboardZone read;
    int pos = 0;
    ASSERT_TRUE(read.FromSysEx(out, &pos));
    EXPECT_EQ(read, zone);
}

TEST(SarnixZone, ChannelBytesOfTheGroups)
{
    CTestHost host;
    for (const auto& [byte, group, channel] :
         {std::tuple{0x00, kGroupCommon, 0}, {0x20, kGroupKeyboard, 0}, {0x45, kGroupOwn, 5}, {0x0F, kGroupOwn, 15}})
    {
        const Bytes bytes{static_cast<unsigned char>(byte), 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
        CSarnixKeyboardZone zone;
        int pos = 0;
        ASSERT_TRUE(zone.FromSysEx(Stream(bytes), &pos));
        EXPECT_EQ(zone.ChannelGroup, group) << byte;
        EXPECT_EQ(zone.Channel, channel) << byte;
        EXPECT_EQ(zone.PortGroup, kGroupCommon) << byte;
    }
}

TEST(SarnixLocals, GroupsAndPagesAsTheDumpHoldsThem)
{
    CTestHost host;
    CSarnixLocals locals;
    locals.SetName("Bass");
    locals.Groups.KeyboardChannelFollowsCommon = 1;
    locals.Groups.KeyboardPortsFollowCommon = 1;
    locals.Groups.CommonChannel = 16;
    locals.Groups.CommonUSBPort3 = 1;
    locals.NumberOfGroupPages = 3;
    locals.GroupPageNumber = 2;
    locals.AfterTouch = false;
    locals.PotPickup = true;
    const Bytes out = locals.ToSysEx().Bytes();
    ASSERT_EQ(out.size(), 96u);
    EXPECT_EQ(Slice(out, 0, 5), (Bytes{'B', 'a', 's', 's', ' '}));
    EXPECT_EQ(out[34], ' ');
    EXPECT_EQ(out[52], 3);
    EXPECT_EQ(out[53], 2);
    EXPECT_EQ(Slice(out, 86, 4), (Bytes{0x10, 0x07, 0x0F, 0x57}));
    EXPECT_EQ(out[94], 0x05);

    CSarnixLocals read;
    int pos = 0;
    ASSERT_TRUE(read.FromSysEx(locals.ToSysEx(), &pos));
    EXPECT_EQ(pos, 96);
    EXPECT_EQ(read.GetName(), "Bass");
    EXPECT_EQ(read.Groups, locals.Groups);
    EXPECT_EQ(read.NumberOfGroupPages, 3);
    EXPECT_FALSE(read.AfterTouch);
    EXPECT_TRUE(read.PotPickup);
    EXPECT_FALSE(read.DeviceFlag);

    // One page is written as none and read back as none, with no page
    // number but the first.
    locals.NumberOfGroupPages = 1;
    pos = 0;
    ASSERT_TRUE(read.FromSysEx(locals.ToSysEx(), &pos));
    EXPECT_EQ(read.NumberOfGroupPages, 0);
    EXPECT_EQ(read.GroupPageNumber, 1);
}

TEST(SarnixTemplateRead, AFactoryDumpReadsBackAsAFactoryTemplate)
{
    CTestHost host;
    CSarnixTemplate templ;
    templ.GetControl(3)->SetName("Changed");
    templ.EnableZones(true);
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(FactoryDump()), &pos));
    EXPECT_EQ(pos, 4112);
    EXPECT_EQ(templ.GetControl(3)->GetName(), "");
    EXPECT_FALSE(templ.ZonesEnabled());
    EXPECT_EQ(templ.GetControl(64)->GetControlType(), kControlTypePitchBend);
    EXPECT_EQ(templ.GetControl(65)->GetName(), "ModWheel");
    EXPECT_FALSE(templ.GetDataErrorMask().HasNonZeroByte());
    EXPECT_EQ(templ.ToSysEx().Bytes(), FactoryDump());
}

TEST(SarnixTemplateRead, TemplateBytesDrumTimesAndPadSprings)
{
    CTestHost host;
    Bytes dump = FactoryDump();
    dump[110] = 0x05;       // zones on, bit 2
    dump[151] = 0x02;       // X spring centre
    dump[152] = 0x03;       // Y spring up
    dump[153] = 0x11;
    dump[154] = 0x22;
    dump[155] = 0x01;       // pad 70: 1 << 7 | 5
    dump[156] = 0x05;
    dump[171 + 7] = 0x09;   // pad 77's sync
    dump[179] = 0x33;
    dump[4109] = 0x01;
    dump[4110] = 0x02;
    dump[13 + 51] = 0x01;   // a standard template of the mapping software
    CSarnixTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    EXPECT_TRUE(templ.ZonesEnabled());
    EXPECT_TRUE(templ.Byte110Bit2);
    EXPECT_EQ(templ.GetLocals()->PadXType, kSpringCentre);
    EXPECT_EQ(templ.GetLocals()->PadYType, kSpringHigh);
    EXPECT_EQ(templ.Byte153, 0x11);
    EXPECT_EQ(templ.Byte154, 0x22);
    EXPECT_EQ(templ.GetControl(70)->GetDrumAutoOffTime(), 133);
    EXPECT_EQ(templ.GetControl(77)->GetDrumOffSync(), 9);
    EXPECT_EQ(templ.Bytes179[0], 0x33);
    EXPECT_EQ(templ.Byte4109, 1);
    EXPECT_EQ(templ.Byte4110, 2);
    EXPECT_TRUE(templ.GetLocals()->DeviceFlag);
    EXPECT_FALSE(templ.GetDataErrorMask().HasNonZeroByte());
    EXPECT_EQ(templ.ToSysEx().Bytes(), dump);
}

// Bytes whose bits the template does not hold, at the offsets of the dump.
struct Unheld
{
    std::size_t offset;
    unsigned char byte;    // as the dump holds it
    unsigned char written; // as the template writes it back from what it read
};

const std::vector<Unheld>& UnheldBytes()
{
    static const std::vector<Unheld> bytes{
        {13 + 3, 0x00, ' '},        // a NUL in the name ends it,
        {13 + 4, 'x', ' '},         // so the text after it is lost
        {13 + 5, 'l', ' '},
        {13 + 6, 'e', ' '},
        {13 + 7, 'd', ' '},
        {13 + 87, 0x67, 0x47},      // groups: bit 5 of the keyboard ports
        {13 + 94, 0x48, 0x00},      // settings byte 94, bits 3 and 6
        {110, 0x02, 0x00},          // byte 110 bit 1
        {111 + 8, 0x55, 0x00},      // a skipped zone byte
        {300, 0x7F, 0x00},          // the gap
        {RecordOffset(8) + 8, 0x07, 0x06}, // the second note type
        {RecordOffset(8) + 9, 0x03, 0x00}, // a note's off value has 7 bits
        {RecordOffset(9) + 15, 12, 0x00},  // a display format without a name
    };
    return bytes;
}

TEST(SarnixTemplateRead, EveryBitTheTemplateDoesNotHoldIsWrittenBackAndMasked)
{
    CTestHost host;
    Bytes dump = FactoryDump();
    Bytes mask(dump.size(), 0);
    for (const Unheld& u : UnheldBytes())
    {
        dump[u.offset] = u.byte;
        mask[u.offset] = static_cast<unsigned char>(u.byte ^ u.written);
    }
    CSarnixTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    EXPECT_EQ(templ.GetLocals()->GetName(), "Unt");
    EXPECT_EQ(templ.GetDataErrorMask().Bytes(), mask);
    EXPECT_EQ(templ.ToSysEx().Bytes(), dump);

    // An edited field is written as the template holds it; the unheld bits
    // of a byte's other fields stay as they were read.
    templ.GetControl(8)->SetControlType(kControlTypeNRPN, false);
    templ.EnableZones(true);
    const Bytes edited = templ.ToSysEx().Bytes();
    EXPECT_EQ(edited[RecordOffset(8) + 8], 0x02);
    EXPECT_EQ(edited[110], 0x03);
    EXPECT_EQ(edited[300], 0x7F);
}

// Bytes that hold unheld bits beside other fields or whose meaning an edit
// changes, and an edit.
struct MixedByteCase
{
    const char* title;
    DumpEdits::ByteEdits read;  // as the dump holds them
    std::function<void(CSarnixTemplate&)> edit;
    DumpEdits::ByteEdits saved; // as the edited template saves them
};

void PrintTo(const MixedByteCase& c, std::ostream* os)
{
    *os << c.title;
}

class SarnixMixedByte : public testing::TestWithParam<MixedByteCase>
{
};

TEST_P(SarnixMixedByte, AnEditKeepsTheUnheldBitsOfWhatItDidNotChange)
{
    CTestHost host;
    const MixedByteCase& c = GetParam();
    const Bytes dump = DumpEdits::Edited(FactoryDump(), c.read);
    CSarnixTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    ASSERT_TRUE(templ.GetDataErrorMask().HasNonZeroByte()) << "the bytes hold no unheld bit";
    c.edit(templ);
    const Bytes saved = templ.ToSysEx().Bytes();
    // By index, the bytes saved otherwise than read.
    auto differing = [&dump](const Bytes& bytes) {
        std::map<std::size_t, int> bytesByIndex;
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            if (bytes[i] != dump[i])
                bytesByIndex[i] = bytes[i];
        }
        return bytesByIndex;
    };
    EXPECT_EQ(differing(saved), differing(DumpEdits::Edited(dump, c.saved)));
    // What is saved reads back as the template that saved it.
    CSarnixTemplate reloaded;
    pos = 0;
    ASSERT_TRUE(reloaded.FromSysEx(Stream(saved), &pos));
    EXPECT_EQ(reloaded.BuildSysEx(), templ.BuildSysEx());
}

// The characters of a text as bytes of the dump from offset on.
DumpEdits::ByteEdits Text(std::size_t offset, const std::string& text)
{
    DumpEdits::ByteEdits edits;
    for (std::size_t i = 0; i < text.size(); ++i)
        edits.emplace_back(static_cast<int>(offset + i), static_cast<unsigned char>(text[i]));
    return edits;
}

const std::size_t kControl30 = RecordOffset(30);
const std::size_t kTemplateName = 13;
const std::size_t kMfrName = 13 + 35;

INSTANTIATE_TEST_SUITE_P(
    SarnixTemplate, SarnixMixedByte,
    testing::Values(
        // Bit 1 is no field; bit 0 switches the zones on.
        MixedByteCase{"byte 110, the zones switched on", {{110, 0x02}}, [](CSarnixTemplate& t) { t.EnableZones(true); },
                      {{110, 0x03}}},
        // Bits 3 and 6 are no field; bit 0 is the pick-up.
        MixedByteCase{"settings byte 94, pick-up on", {{13 + 94, 0x48}},
                      [](CSarnixTemplate& t) { t.Locals.PotPickup = true; }, {{13 + 94, 0x49}}},
        // Bit 5 is no field; bit 3 is USB port 2 of the keyboard group.
        MixedByteCase{"keyboard ports, USB port 2 on", {{13 + 87, 0x67}},
                      [](CSarnixTemplate& t) { t.Locals.Groups.KeyboardUSBPort2 = true; }, {{13 + 87, 0x6F}}},
        // Bits 5 and 6 are no field; bits 0 to 3 are the keyboard's channel.
        MixedByteCase{"groups, the keyboard's channel", {{13 + 86, 0x24}},
                      [](CSarnixTemplate& t) { t.Locals.Groups.KeyboardChannel = 7; }, {{13 + 86, 0x26}}},
        // Bits 2 and 3 read as toggle, written back as bit 3 alone.
        MixedByteCase{"record byte 13, another flag", {{kControl30 + 13, 0x0C}},
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetSend2SettingBytes(true); },
                      {{kControl30 + 13, 0x0D}}},
        MixedByteCase{"record byte 13, another action", {{kControl30 + 13, 0x0C}},
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetAction(kButtonActionStep); },
                      {{kControl30 + 13, 0x10}}},
        // Bits 5 and 6 read as the keyboard group, written back as bit 5.
        MixedByteCase{"record byte 18, another port", {{kControl30 + 18, 0x65}},
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetEnableMIDIPort2(true); },
                      {{kControl30 + 18, 0x67}}},
        MixedByteCase{"record byte 18, another group", {{kControl30 + 18, 0x65}},
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetMIDIPortGroup(kGroupCommon); },
                      {{kControl30 + 18, 0x05}}},
        // The control's own channel 6 without bit 6, which is no field.
        MixedByteCase{"record byte 19, another channel", {{kControl30 + 19, 0x05}},
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetMIDIChannelOrMMCDeviceNum(3); },
                      {{kControl30 + 19, 0x02}}},
        // A zone's bits 3 to 6 of byte 6 are no field; bit 0 is pitch bend.
        MixedByteCase{"zone byte 6, pitch bend off", {{111 + 10 + 6, 0x3F}},
                      [](CSarnixTemplate& t) { t.GetKeyboardZone(1)->PitchBend = false; }, {{111 + 10 + 6, 0x3E}}},
        // The zone's own channel 5 with bit 4, which is no field.
        MixedByteCase{"zone byte 0, another channel", {{111, 0x55}},
                      [](CSarnixTemplate& t) { t.GetKeyboardZone(0)->Channel = 3; }, {{111, 0x53}}},
        // Its own channel 8 without bit 6: bit 5 alone would name the
        // keyboard group, so bit 6 goes with it.
        MixedByteCase{"zone byte 0, a channel that would read as the keyboard group", {{111, 0x28}},
                      [](CSarnixTemplate& t) { t.GetKeyboardZone(0)->Channel = 0; }, {{111, 0x60}}},
        // The whole byte is the display format.
        MixedByteCase{"a display format the record does not store", {{RecordOffset(9) + 15, 12}},
                      [](CSarnixTemplate& t) { t.GetControl(9)->SetDisplayFormat(kDisplayFormatOnOff); },
                      {{RecordOffset(9) + 15, 0x03}}},
        // MMC reads neither byte 9 nor the channel group; CC reads byte 9 as
        // the high bits of the low value, and a device number 100 as the
        // keyboard group.
        MixedByteCase{"MMC to CC", {{kControl30 + 8, 0x05}, {kControl30 + 9, 0x17}, {kControl30 + 19, 0x64}},
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetControlType(kControlTypeCC, true); },
                      {{kControl30 + 8, 0x01},
                       {kControl30 + 9, 0x00},
                       {kControl30 + 14, 0x50},
                       {kControl30 + 19, 0x4F}}},
        // A note reads neither byte 11 nor its note from byte 17; CC reads
        // byte 11 as the high bits of the high value. The release value 127
        // becomes the button's snapshot.
        MixedByteCase{"Note On/Off to CC", {{kControl30 + 8, 0x06}, {kControl30 + 11, 0x64}},
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetControlType(kControlTypeCC, true); },
                      {{kControl30 + 8, 0x01},
                       {kControl30 + 10, 0x7F},
                       {kControl30 + 11, 0x00},
                       {kControl30 + 12, 0x00},
                       {kControl30 + 14, 0x50},
                       {kControl30 + 21, 0x7F}}},
        // A name is read up to its first NUL.
        MixedByteCase{"the template renamed", Text(kTemplateName + 2, std::string("\0X", 2)),
                      [](CSarnixTemplate& t) { t.Locals.SetName("UnC"); }, Text(kTemplateName + 2, "C     ")},
        MixedByteCase{"a bank entry renamed", Text(kTemplateName + 2, std::string("\0", 1)),
                      [](CSarnixTemplate& t) { static_cast<IBulkEntry&>(t).SetName("Unt"); },
                      Text(kTemplateName + 2, "t     ")},
        MixedByteCase{"the manufacturer renamed", Text(kMfrName + 1, std::string("\0", 1)),
                      [](CSarnixTemplate& t) { t.Locals.SetMfrName("Un"); }, Text(kMfrName + 1, "n     ")},
        MixedByteCase{"a control renamed", Text(kControl30, std::string("A\0X", 3)),
                      [](CSarnixTemplate& t) { t.GetControl(30)->SetName("AB"); }, Text(kControl30 + 1, "B ")}));

TEST(SarnixTemplateRead, ADumpAtAReadPositionMustRunToTheEnd)
{
    CTestHost host;
    const Bytes dump = FactoryDump();
    CSarnixTemplate templ;
    int pos = 2;
    EXPECT_FALSE(templ.FromSysEx(Stream(SysExBytes::Concat({{0x01, 0x02}, dump, {0x00}})), &pos));
    pos = -1;
    EXPECT_FALSE(templ.FromSysEx(Stream(dump), &pos));
    pos = 2;
    EXPECT_TRUE(templ.FromSysEx(Stream(SysExBytes::Concat({{0x01, 0x02}, dump})), &pos));
    EXPECT_EQ(pos, 4114);
    EXPECT_EQ(templ.ToSysEx().Bytes(), dump);
}

struct RepairCase
{
    const char* title;
    std::function<void(Bytes&)> damage;
    std::vector<const char*> messages;
};

void PrintTo(const RepairCase& c, std::ostream* os)
{
    *os << c.title;
}

class SarnixRepair : public testing::TestWithParam<RepairCase>
{
};

const char* const kClamped = "This template contained controls with settings outside their range.  "
                             "These settings have been clamped inside the range of the control.";

TEST_P(SarnixRepair, FixesTheDumpWithItsMessages)
{
    CTestHost host;
    Bytes dump = FactoryDump();
    GetParam().damage(dump);
    CSarnixTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    templ.SetSaved(true);
    templ.Validate();

    std::vector<wxString> texts;
    for (const CTestHost::Message& m : host.Messages)
    {
        texts.push_back(m.Text);
        EXPECT_EQ(m.Style, wxOK);
    }
    EXPECT_EQ(texts, std::vector<wxString>(GetParam().messages.begin(), GetParam().messages.end()));
    const Bytes out = templ.ToSysEx().Bytes();
    // A repair is not what the file holds: only the intact dump stays saved.
    EXPECT_EQ(templ.IsSaved(), out == dump);

    const Bytes factory = FactoryDump();
    EXPECT_EQ(out[68], 0x5A);
    EXPECT_EQ(out[69], 0x29);
    EXPECT_EQ(Slice(out, 81, 16), Slice(factory, 81, 16));
    EXPECT_EQ(out[109], 0x07);
}

INSTANTIATE_TEST_SUITE_P(
    SarnixTemplate, SarnixRepair,
    testing::Values(
        RepairCase{"an intact dump", [](Bytes&) {}, {}},
        RepairCase{"NUMCMN 00", [](Bytes& d) { d[68] = 0x00; }, {"Fixing broken template NUMCMN"}},
        RepairCase{"PGCNSIZE 28", [](Bytes& d) { d[69] = 0x28; }, {"Fixing broken template PGCNSIZE"}},
        RepairCase{"row select defaults",
                   [](Bytes& d) { d[81 + 15] = 0x00; },
                   {"This template has corrupted row select default data - fixing it."}},
        RepairCase{"byte 109 is 00", [](Bytes& d) { d[109] = 0x00; }, {}},
        RepairCase{"a snapshot above the range",
                   [](Bytes& d) {
                       d[RecordOffset(0) + 8] = 0x01;  // CC
                       d[RecordOffset(0) + 21] = 0x7F; // snapshot 127 ...
                       d[RecordOffset(0) + 12] = 0x64; // ... above on 100
                   },
                   {kClamped}},
        RepairCase{"everything at once",
                   [](Bytes& d) {
                       d[68] = 0x01;
                       d[69] = 0x01;
                       d[81] = 0x01;
                       d[109] = 0x08;
                       d[RecordOffset(0) + 8] = 0x01;
                       d[RecordOffset(0) + 21] = 0x7F;
                       d[RecordOffset(0) + 12] = 0x64;
                   },
                   {kClamped, "Fixing broken template NUMCMN", "Fixing broken template PGCNSIZE",
                    "This template has corrupted row select default data - fixing it."}}));

// The bytes of the factory dump that a load can read otherwise: every byte
// but the zero bytes that the reader skips and those of a record that
// another record of the same kind of control repeats.
std::vector<std::size_t> BytesOfEveryKind(const Bytes& dump)
{
    constexpr std::size_t kGap = 187;
    std::vector<std::size_t> bytes;
    std::vector<std::pair<bool, Bytes>> kinds;
    const std::vector<int> ids = SarnixDumpBytes::RecordIDs();
    for (std::size_t i = 1; i + 1 < dump.size(); ++i)
    {
        if (i >= kGap && i < SarnixDumpBytes::kRecords)
            continue;
        if (i >= SarnixDumpBytes::kRecords && i < SarnixDumpBytes::kRecords + 90 * SarnixDumpBytes::kRecordLength)
        {
            const std::size_t k = (i - SarnixDumpBytes::kRecords) / SarnixDumpBytes::kRecordLength;
            const std::size_t from = SarnixDumpBytes::kRecords + k * SarnixDumpBytes::kRecordLength;
            // The name aside; a repair tells a pot from a button.
            const std::pair<bool, Bytes> kind{IsSarnixPotID(ids[k]), Slice(dump, from + 8, 33)};
            if (i == from)
            {
                if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
                {
                    i += SarnixDumpBytes::kRecordLength - 1;
                    continue;
                }
                kinds.push_back(kind);
            }
        }
        bytes.push_back(i);
    }
    return bytes;
}

// A load of a dump with one byte damaged, as a file is loaded: the template
// says it is saved exactly when it saves the bytes it read, whatever the
// read or the repair after it changed, with a message or without (a start
// or end byte inside the message is read otherwise).
TEST(SarnixTemplate, ALoadIsMarkedSavedOnlyWhenItSavesWhatItRead)
{
    CTestHost host;
    const Bytes factory = FactoryDump();
    CSarnixTemplate templ;
    int repaired = 0;
    for (const std::size_t i : BytesOfEveryKind(factory))
    {
        for (const int value : {0x00, 0x7F, 0xF7, factory[i] ^ 0x01})
        {
            const CSysExStream dump = Stream(DumpEdits::WithByte(factory, i, static_cast<unsigned char>(value)));
            templ.SetSaved(true);
            int pos = 0;
            if (!templ.FromSysEx(dump, &pos))
                continue;
            templ.Validate();
            host.Messages.clear();
            const bool same = templ.ToSysEx() == dump;
            repaired += same ? 0 : 1;
            ASSERT_EQ(templ.IsSaved(), same) << "byte " << i << " = " << value;
        }
    }
    EXPECT_GT(repaired, 0);
}

TEST(SarnixTemplate, ACopyHoldsTheDumpWithAnEmptyHistoryAndIsModified)
{
    CTestHost host;
    Bytes dump = FactoryDump();
    for (const Unheld& u : UnheldBytes())
        dump[u.offset] = u.byte;
    CSarnixTemplate original;
    int pos = 0;
    ASSERT_TRUE(original.FromSysEx(Stream(dump), &pos));
    original.GetImportedControls().emplace_back();
    original.SetHasFile(true);
    original.SetFileName("/tmp/original.syx");

    const CSarnixTemplate copy(original);
    EXPECT_EQ(copy.ToSysEx().Bytes(), dump);
    EXPECT_EQ(copy.GetDataErrorMask(), original.GetDataErrorMask());
    EXPECT_EQ(copy.GetHistorySize(), 0);
    EXPECT_FALSE(copy.IsSaved());
    EXPECT_FALSE(copy.HasFile());
    EXPECT_TRUE(copy.GetImportedControls().empty());
}

TEST(SarnixTemplate, ResetLeavesHistoryImportsAndByte154)
{
    CTestHost host;
    CSarnixTemplate templ;
    templ.Byte154 = 0x21;
    templ.Byte109 = 1;
    templ.GetControl(0)->SetName("Pot");
    templ.GetImportedControls().emplace_back();
    templ.SetFileName("/tmp/x.syx");
    templ.SetDefaults();
    EXPECT_EQ(templ.Byte154, 0x21);
    EXPECT_EQ(templ.Byte109, 7);
    EXPECT_EQ(templ.GetControl(0)->GetName(), "");
    EXPECT_EQ(templ.GetImportedControls().size(), 1u);
    EXPECT_EQ(templ.GetPath(), "");
}

TEST(SarnixTemplate, ConvertsFromAnotherModelOntoItsOwnIDs)
{
    CTestHost host;
    CFakeTemplate source(3);
    source.SetName("Old");
    source.EnableZones(true);
    source.Zones[1].Reset(true);
    source.Zones[1].LowNote = 48;
    CBaseControlState note;
    note.SetControlType(kControlTypeNoteOnOff, false);
    note.SetName("Kick");
    CBaseControlState cc;
    cc.SetControlType(kControlTypeCC, false);
    cc.SetName("Cutoff");
    cc.SetMIDIControllerLSBNum(74);
    *source.GetControl(0) = cc;
    *source.GetControl(1) = note;
    *source.GetControl(2) = cc;
    source.GetControl(2)->SetName("Reso");

    CSarnixTemplate templ;
    ASSERT_TRUE(templ.ConvertFrom(source));
    templ.Validate();
    EXPECT_EQ(templ.GetLocals()->GetName(), "Old");
    EXPECT_TRUE(templ.ZonesEnabled());
    EXPECT_EQ(templ.GetKeyboardZone(1)->LowNote, 48);
    EXPECT_TRUE(templ.GetKeyboardZone(1)->IsActive());
    // Pot 0 takes the CC; the note does not fit pot 1, which the next CC takes.
    EXPECT_EQ(templ.GetControl(0)->GetName(), "Cutoff");
    EXPECT_EQ(templ.GetControl(1)->GetName(), "Reso");
    EXPECT_TRUE(templ.GetControl(1)->PotKind);
    ASSERT_NE(templ.GetControl(87), nullptr);
    EXPECT_EQ(templ.GetControl(87)->GetName(), "Kick");
}
} // namespace
