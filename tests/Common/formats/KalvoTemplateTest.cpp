#include "Common/formats/KalvoControlRecord.h"
#include "Common/formats/KalvoTemplate.h"
#include "Common/formats/TemplateImport.h"
#include "tests/support/KalvoDumpBytes.h"
#include "tests/support/OlderFormatChecks.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace DumpEdits;
using namespace OlderFormatChecks;
using KalvoDumpBytes::FactoryDump;
using KalvoDumpBytes::RecordOffset;

// A record as the dump holds it, what is read from it, and how it is
// written back.
class KalvoRecord : public testing::TestWithParam<RecordCase>
{
};

TEST_P(KalvoRecord, IsReadAndWrittenBack)
{
    CTestHost host;
    ExpectRecordReadAndWrittenBack(GetParam(), KalvoDumpBytes::ResetRecord(), KalvoControlFromSysEx, KalvoControlToSysEx);
}

INSTANTIATE_TEST_SUITE_P(
    KalvoTemplate, KalvoRecord,
    testing::Values(
        RecordCase{"a CC pot with every flag",
                   true,
                   {{0, 'C'}, {1, 'u'}, {2, 't'}, {3, 'o'}, {4, 'f'}, {5, 'f'}, {16, 0x0A}, {17, 0x64}, {18, 0x01},
                    {19, 0x73}, {20, 0x5F}, {21, 0x40}, {22, 0x12}, {23, 0x4A}, {24, 0x35}, {43, 0x41}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetName(), "Cutoff");
                       EXPECT_EQ(s.GetControlType(), kControlTypeCC);
                       EXPECT_EQ(s.GetOffValue(), 10);
                       EXPECT_EQ(s.GetOnValue(), 100);
                       EXPECT_TRUE(s.GetSend2SettingBytes());
                       EXPECT_TRUE(s.GetSendLSSettingByteFirst());
                       EXPECT_TRUE(s.GetEnableMIDIUSBPort());
                       EXPECT_TRUE(s.GetEnableMIDIPort1());
                       EXPECT_TRUE(s.GetEnableMIDIPort2());
                       EXPECT_TRUE(s.GetSendOnlyOneControllerNum());
                       EXPECT_TRUE(s.GetSendLSBControllerNumFirst());
                       EXPECT_FALSE(s.GetSendOnSnapshot());
                       EXPECT_EQ(s.GetPotCatchup(), kCatchupOn);
                       // Taken from its bit, although the values are not inverted.
                       EXPECT_TRUE(s.GetInvertData());
                       EXPECT_TRUE(s.GetControlPendingMIDIChannel());
                       EXPECT_EQ(s.GetSnapshotValue(), 64);
                       EXPECT_EQ(s.GetMIDIControllerMSBNum(), 0x12);
                       EXPECT_EQ(s.GetMIDIControllerLSBNum(), 74);
                       EXPECT_EQ(s.GetJunkBits(), 0x30);
                       EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 6);
                       EXPECT_EQ(s.GetDisplayFormat(), kDisplayFormatMinus64To63);
                       EXPECT_TRUE(s.GetSeenCatchup());
                       EXPECT_EQ(s.Action, kButtonActionNormal);
                   },
                   {}},
        RecordCase{"a pot has no button action",
                   true,
                   {{18, 0x01}, {19, 0x3C}, {20, 0x20}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.Action, kButtonActionNormal);
                       EXPECT_EQ(s.GetPotCatchup(), kCatchupOff);
                   },
                   {{19, 0x30}, {20, 0x00}}},
        RecordCase{"a button with both action bits of byte 19 toggles",
                   false,
                   {{18, 0x01}, {19, 0x3C}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.Action, kButtonActionToggle); },
                   {{19, 0x38}}},
        RecordCase{"bit 5 of byte 20 makes a button step",
                   false,
                   {{18, 0x01}, {19, 0x3C}, {20, 0x20}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.Action, kButtonActionStep); },
                   {{19, 0x30}}},
        RecordCase{"a momentary button",
                   false,
                   {{18, 0x01}, {19, 0x34}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.Action, kButtonActionMomentary); },
                   {}},
        RecordCase{"type 7 is Note On/Off, whose high value is written as 00",
                   false,
                   {{17, 0x64}, {18, 0x07}, {23, 0x3C}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetControlType(), kControlTypeNoteOnOff);
                       EXPECT_EQ(s.GetOnValue(), 100);
                       EXPECT_EQ(s.GetMIDIControllerLSBNum(), 60);
                   },
                   {{17, 0x00}, {18, 0x06}}},
        RecordCase{"an MMC button: command in bytes 16 and 21, device in byte 26, no action bits",
                   false,
                   {{16, 0x03}, {18, 0x05}, {19, 0x34}, {20, 0x20}, {21, 0x06}, {22, 0x01}, {23, 0x02}, {24, 0x35},
                    {25, 0x11}, {26, 0x7F}, {43, 0x02}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetControlType(), kControlTypeMMC);
                       EXPECT_EQ(s.GetOffValue(), 3);
                       EXPECT_EQ(s.GetMMCControlType(), kMMCRecord);
                       EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 127);
                       EXPECT_EQ(s.GetJunkBits(), 0x30);
                       EXPECT_EQ(s.GetMIDIControllerMSBNum(), 1);
                       EXPECT_EQ(s.GetMIDIControllerLSBNum(), 2);
                       EXPECT_EQ(s.GetDisplayFormat(), kDisplayFormatMMC);
                       EXPECT_EQ(s.Action, kButtonActionStep);
                   },
                   {{16, 0x06}, {19, 0x30}, {20, 0x00}, {24, 0x30}, {25, 0x00}}},
        RecordCase{"a SysEx control keeps its message bytes",
                   true,
                   {{18, 0x04}, {22, 0x05}, {23, 0x05}, {24, 0x23}, {25, 0x43}, {26, 0x10}, {27, 0x7F}, {28, 0x22},
                    {42, 0x11}},
                   [](const CBaseControlState& s) {
                       const CSysExControlData data = s.GetSysExData();
                       EXPECT_EQ(data.SysExByte0, 0x05);
                       EXPECT_EQ(data.Length, 0x05);
                       EXPECT_EQ(data.ValuePosition, 0x23);
                       EXPECT_EQ(data.Data[0], 0x43);
                       EXPECT_EQ(data.Data[3], 0x22);
                       EXPECT_EQ(data.Data[17], 0x11);
                       EXPECT_EQ(s.GetMIDIControllerMSBNum(), 0);
                       EXPECT_EQ(s.GetMIDIControllerLSBNum(), 0);
                       // The value position's byte doubles as the channel byte.
                       EXPECT_EQ(s.GetJunkBits(), 0x20);
                       EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 4);
                   },
                   {}},
        RecordCase{"bytes 25 to 42 of a CC are not read and written as 00",
                   true,
                   {{18, 0x01}, {25, 0x01}, {33, 0x7F}, {42, 0x22}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.GetSysExData(), CSysExControlData()); },
                   {{25, 0x00}, {33, 0x00}, {42, 0x00}}},
        RecordCase{"display format bits 0 and 1 both set read as format 1",
                   true,
                   {{18, 0x01}, {43, 0x03}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetDisplayFormat(), kDisplayFormatMinus64To63);
                       EXPECT_FALSE(s.GetSeenCatchup());
                   },
                   {{43, 0x01}}},
        RecordCase{"a name's trailing blanks are dropped",
                   false,
                   {{0, ' '}, {1, 'A'}, {2, ' '}, {3, 'B'}, {4, '\t'}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.GetName(), " A B"); },
                   {{4, ' '}}}));

TEST(KalvoRecordWrite, ValuesTheRecordCannotHold)
{
    CTestHost host;
    CBaseControlState state;
    state.SetName("A Name Of Twenty Chars");
    state.SetDisplayFormat(kDisplayFormatOnOff);
    CSysExStream out;
    KalvoControlToSysEx(state, true, out);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 16), SysExBytes::Text("A Name Of Twenty"));
    EXPECT_EQ(out[43], 0x40);

    CBaseControlState read;
    int pos = 0;
    ASSERT_TRUE(KalvoControlFromSysEx(read, true, out, &pos));
    EXPECT_EQ(read.GetDisplayFormat(), kDisplayFormat0To127);

    const Bytes shorter(out.begin(), out.end() - 1);
    pos = 0;
    EXPECT_FALSE(KalvoControlFromSysEx(read, true, Stream(shorter), &pos));
    EXPECT_EQ(pos, 0);
}

// A dump with a value in every settings field, a zone, two controls, and a
// bit the template cannot hold in several places.
Bytes FullDump()
{
    Bytes d = FactoryDump();
    d[7] = 0x01;  // bank flag
    d[12] = 0x05; // template number
    PutText(d, 13, "Kalvo Bass Line ");
    Put(d, 29, {0x11, 0x35, 0x22, 0x33, 0x01, 0x03, 0x0F, 0x55, 0x44});
    PutText(d, 38, "Brelmark     ");
    Put(d, 51, {0x09, 0x02, 0x03});
    d[54 + 9] = 0x03;  // ID 40 steps by 4
    d[54 + 25] = 0x07; // ID 56 steps by 8
    d[84] = 0x5A;
    d[85] = 0x03;
    Put(d, 86 + 20, {0x49, 0x03, 36, 60, 0x3C, 0x05, 0x00, 0x00, 0x00, 0x01});
    d[126] = 0x03;
    d[130] = 0x7F;
    const std::size_t cutoff = RecordOffset(5);
    PutText(d, cutoff, "Cutoff");
    Put(d, cutoff + 16, {0x0A, 0x64, 0x01, 0x73, 0x5F, 0x40, 0x12, 0x4A, 0x35});
    d[cutoff + 30] = 0x01;
    const std::size_t step = RecordOffset(56);
    d[step + 18] = 0x01;
    d[step + 20] = 0x20;
    d[2829] = 0x21;
    d[2830] = 0x43;
    d[2831] = 0x00; // any final byte
    return d;
}

TEST(KalvoTemplateRead, EveryFieldOfAHandBuiltDump)
{
    CTestHost host;
    const Bytes dump = FullDump();
    EXPECT_EQ(DetectTemplateModel(Stream(dump)), kTemplateModelKalvo);
    CKalvoTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    EXPECT_EQ(pos, 2832);

    EXPECT_TRUE(templ.GetHeader().GetBankFlag());
    EXPECT_EQ(templ.GetHeader().GetTemplateNumber(), 5);
    const CKalvoLocals& l = templ.Locals;
    EXPECT_EQ(l.GetName(), "Kalvo Bass Line");
    EXPECT_EQ(l.GetMfrName(), "Brelmark");
    EXPECT_EQ(templ.GetName(), "Brelmark - Kalvo Bass Line");
    EXPECT_EQ(l.SettingsByte1, 0x11);
    EXPECT_EQ(l.KeyboardMIDIChannel, 5);
    EXPECT_TRUE(l.EnableUSBPort);
    EXPECT_TRUE(l.EnableMIDIPort1);
    EXPECT_FALSE(l.EnableMIDIPort2);
    EXPECT_EQ(l.SettingsByte2, 0x22);
    EXPECT_EQ(l.SettingsByte3, 0x33);
    EXPECT_EQ(l.VelocityCurve, 1);
    EXPECT_EQ(l.OctaveSetting, 3);
    EXPECT_TRUE(l.AutoSnapshot);
    EXPECT_TRUE(l.PotPickup);
    EXPECT_FALSE(l.AfterTouch);
    EXPECT_EQ(l.SettingsByte5, 0x55);
    EXPECT_EQ(l.SettingsByte4, 0x44);
    EXPECT_EQ(l.OverrideMIDIChannel, 9);
    EXPECT_EQ(l.PadXType, 2);
    EXPECT_EQ(l.PadYType, 3);

    EXPECT_EQ(templ.GetControl(40)->MultiStep, 4);
    EXPECT_EQ(templ.GetControl(56)->MultiStep, 8);
    EXPECT_EQ(templ.GetControl(56)->Action, kButtonActionStep);
    EXPECT_EQ(templ.GetControl(5)->GetName(), "Cutoff");
    EXPECT_EQ(templ.GetControl(5)->GetMIDIChannelOrMMCDeviceNum(), 6);
    EXPECT_EQ(templ.TemplateByte84, 0x5A);
    EXPECT_TRUE(templ.ZonesEnabled());

    const CKeyboardZone& zone = *templ.GetKeyboardZone(2);
    EXPECT_EQ(zone.Channel, 9);
    EXPECT_FALSE(zone.EnableUSBPort);
    EXPECT_FALSE(zone.EnableMIDIPort1);
    EXPECT_TRUE(zone.EnableMIDIPort2);
    EXPECT_EQ(zone.VelocityOffset, 3);
    EXPECT_EQ(zone.LowNote, 36);
    EXPECT_EQ(zone.HighNote, 60);
    EXPECT_EQ(zone.Transpose, 0x3C);
    EXPECT_TRUE(zone.PitchBend);
    EXPECT_FALSE(zone.ModWheel);
    EXPECT_TRUE(zone.AfterTouch);
    EXPECT_EQ(templ.Trailer.First, 0x21);
    EXPECT_EQ(templ.Trailer.Second, 0x43);

    // Exactly the bits the template does not hold.
    Bytes mask(2832, 0);
    mask[35] = 0x08;
    mask[85] = 0x02;
    mask[115] = 0x01;
    mask[126] = 0x02;
    mask[130] = 0x7F;
    mask[RecordOffset(5) + 30] = 0x01;
    mask[2831] = 0xF7;
    ExpectMaskedExactly(templ, dump, mask);
}

TEST(KalvoTemplateRead, RecordsInDumpOrder)
{
    CTestHost host;
    Bytes dump = FactoryDump();
    const std::vector<int> ids = KalvoDumpBytes::RecordIDs();
    for (std::size_t k = 0; k < ids.size(); ++k)
        PutText(dump, KalvoDumpBytes::kRecords + 44 * k, RecordLabel(k));
    CKalvoTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    for (std::size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(templ.GetControl(ids[k])->GetName(), RecordLabel(k)) << "record " << k;
    EXPECT_FALSE(templ.GetDataErrorMask().HasNonZeroByte());
    EXPECT_EQ(templ.BuildSysEx().Bytes(), dump);
}

// The old layout: the settings end three bytes earlier, so everything from
// the step counts to the zones sits three places down, and the marker is
// clear.
Bytes OldLayoutDump()
{
    Bytes d = FactoryDump();
    d[51] = 0x04; // ID 31's old step byte, read where the override channel is
    d[52] = 0x05; // ID 32's: read as the X spring, and as its step byte at 55
    d[53] = 0x06; // ID 33's: the Y spring, and at 56
    d[54] = 0x07; // ID 34's: ID 31's step byte, and ID 34's at 57
    Put(d, 55, Bytes(26, 0x00));
    d[81] = 0x2A; // the template byte, read at 84
    d[82] = 0x01; // zones on, read at 85
    Put(d, 83, {0x29, 0x05, 0x10, 0x50, 0x3A, 0x03, 0x00, 0x00, 0x00, 0x00});
    Put(d, 93, KalvoDumpBytes::ZoneRecord(false));
    Put(d, 103, KalvoDumpBytes::ZoneRecord(false));
    Put(d, 113, KalvoDumpBytes::ZoneRecord(false));
    Put(d, 123, {0x00, 0x00, 0x00, 0x00});
    const std::size_t step = RecordOffset(32);
    d[step + 18] = 0x01;
    d[step + 20] = 0x20;
    d[RecordOffset(31) + 18] = 0x01;
    d[RecordOffset(33) + 18] = 0x01;
    return d;
}

TEST(KalvoTemplateRead, TheOldLayoutIsReadAtItsShiftedOffsets)
{
    CTestHost host;
    const Bytes dump = OldLayoutDump();
    CKalvoTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));

    EXPECT_EQ(templ.TemplateByte84, 0x2A);
    EXPECT_TRUE(templ.ZonesEnabled());
    const CKeyboardZone& zone = *templ.GetKeyboardZone(0);
    EXPECT_EQ(zone.Channel, 9);
    EXPECT_TRUE(zone.EnableMIDIPort1);
    EXPECT_FALSE(zone.EnableUSBPort);
    EXPECT_EQ(zone.VelocityOffset, 5);
    EXPECT_EQ(zone.LowNote, 16);
    EXPECT_EQ(zone.HighNote, 80);
    EXPECT_EQ(zone.Transpose, 0x3A);
    EXPECT_FALSE(zone.AfterTouch);
    EXPECT_EQ(templ.GetControl(34)->MultiStep, 8);

    // The three controls put right: a step control keeps its step count and
    // clears its field; the others step by 1 and leave it as read.
    EXPECT_EQ(templ.GetControl(31)->MultiStep, 1);
    EXPECT_EQ(templ.Locals.OverrideMIDIChannel, 4);
    EXPECT_EQ(templ.GetControl(32)->Action, kButtonActionStep);
    EXPECT_EQ(templ.GetControl(32)->MultiStep, 6);
    EXPECT_EQ(templ.Locals.PadXType, 0);
    EXPECT_EQ(templ.GetControl(33)->MultiStep, 1);
    EXPECT_EQ(templ.Locals.PadYType, 6);

    // The template keeps the old layout and writes it back; its own dump is
    // the current layout.
    EXPECT_EQ(templ.GetLoadedDump().Bytes(), dump);
    const Bytes rewritten = templ.BuildSysEx().Bytes();
    EXPECT_EQ(rewritten[126], 0x01);
    EXPECT_NE(rewritten, dump);
    EXPECT_TRUE(templ.GetDataErrorMask().HasNonZeroByte());
    EXPECT_EQ(templ.ToSysEx().Bytes(), dump);
}

TEST(KalvoUpgrade, MovesTheRegionUpAndSetsTheMarker)
{
    // Five bytes before the dump: the upgrade works from the read position.
    Bytes bytes(5 + 130);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i & 0x7F);
    bytes[5 + 126] = 0x02;
    const Bytes before = bytes;

    ASSERT_TRUE(KalvoUpgradeOldLayout(bytes, 5));
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const std::size_t at = i - 5;
        unsigned char expected = before[i];
        if (i >= 5 && at >= 55 && at <= 125)
            expected = before[i - 3];
        if (i >= 5 && at == 126)
            expected = 0x03;
        EXPECT_EQ(bytes[i], expected) << "byte " << i;
    }

    // Upgraded once: the marker says so.
    const Bytes upgraded = bytes;
    EXPECT_FALSE(KalvoUpgradeOldLayout(bytes, 5));
    EXPECT_EQ(bytes, upgraded);
    // Too short to hold the marker.
    Bytes tooShort(126, 0);
    EXPECT_FALSE(KalvoUpgradeOldLayout(tooShort, 0));
    EXPECT_FALSE(KalvoUpgradeOldLayout(tooShort, -1));
}

TEST(KalvoUpgrade, PutsTheThreeControlsRight)
{
    CTestHost host;
    CKalvoTemplate templ;
    templ.Locals.OverrideMIDIChannel = 3;
    templ.Locals.PadXType = 2;
    templ.Locals.PadYType = 1;
    for (int id : {31, 32, 33})
        templ.GetControl(id)->SetMultiStep(9);
    templ.GetControl(31)->Action = kButtonActionStep;
    templ.GetControl(33)->Action = kButtonActionToggle;
    KalvoFixUpgradedControls(templ);
    EXPECT_EQ(templ.GetControl(31)->MultiStep, 9);
    EXPECT_EQ(templ.Locals.OverrideMIDIChannel, 0);
    EXPECT_EQ(templ.GetControl(32)->MultiStep, 1);
    EXPECT_EQ(templ.Locals.PadXType, 2);
    EXPECT_EQ(templ.GetControl(33)->MultiStep, 1);
    EXPECT_EQ(templ.Locals.PadYType, 1);
    EXPECT_EQ(templ.GetControl(34)->MultiStep, 1);
}

Bytes Prefixed(const Bytes& dump)
{
    Bytes bytes{0x01, 0x02};
    // Byte by byte: GCC 12 warns falsely about a range insert here.
    for (unsigned char byte : dump)
        bytes.push_back(byte);
    return bytes;
}

TEST(KalvoTemplateRead, ADumpAtAReadPosition)
{
    CTestHost host;
    CKalvoTemplate templ;
    int pos = 2;
    ASSERT_TRUE(templ.FromSysEx(Stream(Prefixed(FullDump())), &pos));
    EXPECT_EQ(pos, 2834);
    EXPECT_EQ(templ.GetControl(5)->GetName(), "Cutoff");
    EXPECT_EQ(templ.GetLoadedDump().Bytes(), FullDump());
    EXPECT_EQ(templ.ToSysEx().Bytes(), SavedAsRead(FullDump()));

    // The old layout at a read position.
    CKalvoTemplate old;
    pos = 2;
    ASSERT_TRUE(old.FromSysEx(Stream(Prefixed(OldLayoutDump())), &pos));
    EXPECT_EQ(old.TemplateByte84, 0x2A);
    EXPECT_EQ(old.ToSysEx().Bytes(), OldLayoutDump());
}

TEST(KalvoTemplate, ResetAfterReading)
{
    CTestHost host;
    CKalvoTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(FullDump()), &pos));
    templ.SetFileName("/tmp/k.syx");
    templ.SetDefaults();
    // A control's pending-channel flag outlives a reset.
    Bytes expected = FactoryDump();
    expected[RecordOffset(5) + 20] = 0x40;
    EXPECT_EQ(templ.BuildSysEx().Bytes(), expected);
    EXPECT_EQ(templ.GetPath(), "");
}
} // namespace
