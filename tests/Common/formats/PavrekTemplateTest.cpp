#include "Common/formats/PavrekControlRecord.h"
#include "Common/formats/PavrekTemplate.h"
#include "Common/formats/SarnixTemplate.h"
#include "Common/formats/TemplateImport.h"
#include "tests/support/PavrekDumpBytes.h"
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
using PavrekDumpBytes::FactoryDump;
using PavrekDumpBytes::RecordOffset;

class PavrekRecord : public testing::TestWithParam<RecordCase>
{
};

TEST_P(PavrekRecord, IsReadAndWrittenBack)
{
    CTestHost host;
    ExpectRecordReadAndWrittenBack(GetParam(), PavrekDumpBytes::ResetRecord(), PavrekControlFromSysEx, PavrekControlToSysEx);
}

INSTANTIATE_TEST_SUITE_P(
    PavrekTemplate, PavrekRecord,
    testing::Values(
        RecordCase{"a CC pot with every flag and SysEx bytes of its own",
                   true,
                   {{0, 'R'}, {1, 'e'}, {2, 's'}, {16, 0x01}, {17, 0x0A}, {18, 0x64}, {19, 0x73}, {20, 0x5F},
                    {21, 0x43}, {22, 0x12}, {23, 0x4A}, {24, 0x35}, {25, 0x40}, {26, 0x05}, {27, 0x04}, {28, 0x02},
                    {29, 0x43}, {30, 0x10}, {31, 0x7F}, {46, 0x11}, {47, 0x03}, {48, 0x01}, {51, 0x7F}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetName(), "Res");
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
                       EXPECT_TRUE(s.GetInvertData());
                       EXPECT_TRUE(s.GetControlPendingMIDIChannel());
                       EXPECT_EQ(s.GetDisplayFormat(), kDisplayFormatOnOff);
                       EXPECT_TRUE(s.GetSeenCatchup());
                       EXPECT_EQ(s.GetMIDIControllerMSBNum(), 0x12);
                       EXPECT_EQ(s.GetMIDIControllerLSBNum(), 74);
                       EXPECT_EQ(s.GetJunkBits(), 0x30);
                       EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 6);
                       EXPECT_EQ(s.GetSnapshotValue(), 64);
                       const CSysExControlData data = s.GetSysExData();
                       EXPECT_EQ(data.SysExByte0, 0x05);
                       EXPECT_EQ(data.Length, 0x04);
                       EXPECT_EQ(data.ValuePosition, 0x02);
                       EXPECT_EQ(data.Data[0], 0x43);
                       EXPECT_EQ(data.Data[2], 0x7F);
                       EXPECT_EQ(data.Data[17], 0x11);
                       EXPECT_EQ(s.MultiStep, 1);
                       EXPECT_EQ(s.Action, kButtonActionNormal);
                   },
                   {{47, 0x00}, {48, 0x00}, {51, 0x00}}},
        RecordCase{"a button's step count and actions",
                   false,
                   {{16, 0x01}, {19, 0x3C}, {20, 0x20}, {47, 0x03}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.MultiStep, 4);
                       EXPECT_EQ(s.Action, kButtonActionStep);
                   },
                   {{19, 0x30}}},
        RecordCase{"an MMC button: command in bytes 17 and 25, device in byte 24",
                   false,
                   {{16, 0x05}, {17, 0x03}, {21, 0x02}, {24, 0x35}, {25, 0x06}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetOffValue(), 3);
                       EXPECT_EQ(s.GetMMCControlType(), kMMCRecord);
                       EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 53);
                       EXPECT_EQ(s.GetJunkBits(), 0);
                       EXPECT_EQ(s.GetDisplayFormat(), kDisplayFormatMMC);
                   },
                   {{17, 0x06}}},
        RecordCase{"an MMC pot writes its low value in byte 17",
                   true,
                   {{16, 0x05}, {17, 0x03}, {25, 0x06}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetOffValue(), 3);
                       EXPECT_EQ(s.GetMMCControlType(), kMMCRecord);
                       // Byte 21 says format 0, which an MMC control keeps as read.
                       EXPECT_EQ(s.GetDisplayFormat(), kDisplayFormat0To127);
                   },
                   {}},
        RecordCase{"a Note On/Off button writes its high value as 00",
                   false,
                   {{16, 0x06}, {18, 0x64}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.GetOnValue(), 100); },
                   {{18, 0x00}}},
        RecordCase{"a Note On/Off pot keeps its high value; type 7 is written as 6",
                   true,
                   {{16, 0x07}, {18, 0x64}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetControlType(), kControlTypeNoteOnOff);
                       EXPECT_EQ(s.GetOnValue(), 100);
                   },
                   {{16, 0x06}}},
        RecordCase{"display format bits other than 0, 1 and 6 are not read",
                   true,
                   {{16, 0x01}, {21, 0x3E}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetDisplayFormat(), kDisplayFormatMMC);
                       EXPECT_FALSE(s.GetSeenCatchup());
                   },
                   {{21, 0x02}}}));

TEST(PavrekRecordWrite, AFormatBeyondThreeIsWrittenAsZero)
{
    CTestHost host;
    CBaseControlState state;
    state.SetDisplayFormat(kDisplayFormat14Bit);
    state.SetSeenCatchup(false);
    CSysExStream out;
    PavrekControlToSysEx(state, false, out);
    EXPECT_EQ(out[21], 0x00);
}

// A dump with a value in every settings field, the audio and effects
// blocks, a zone, two controls, and bits the template cannot hold.
Bytes FullDump()
{
    Bytes d = FactoryDump();
    d[7] = 0x01;
    d[12] = 0x21;
    PutText(d, 13, "Pavrek Pad");
    d[29] = 0x11;
    PutText(d, 30, "Brelmark");
    Put(d, 43, {0x44, 0x2F, 0x22, 0x33, 0x00, 0x05, 0x0D, 0x0C, 0x01, 0x03});
    // Audio: values 1 and 2, and the three bytes that are not read.
    Put(d, 53, {0x11, 0x7F, 0x22});
    d[53 + 13] = 0x33;
    d[53 + 14] = 0x01;
    d[53 + 15] = 0x02;
    // Effects: parameters 6 and 7 of block 1, 24 of block 2, a byte of neither.
    d[69 + 11] = 0x06;
    d[69 + 10] = 0x07;
    d[69 + 5] = 0x55;
    d[133 + 49] = 0x24;
    d[197] = 0x5A;
    d[198] = 0x03;
    Put(d, 199 + 30, {0x3F, 0x01, 48, 72, 0x34, 0x05, 0x00, 0x00, 0x09, 0x00});
    d[239 + 100] = 0x10;
    const std::size_t pot = RecordOffset(86);
    PutText(d, pot, "Filter Cutoff");
    Put(d, pot + 16, {0x01, 0x00, 0x7F});
    d[pot + 23] = 0x4A;
    const std::size_t button = RecordOffset(93);
    PutText(d, button, "Hold");
    Put(d, button + 16, {0x01, 0x00, 0x7F});
    d[button + 47] = 0x07;
    d[8205] = 0x01;
    d[8206] = 0x02;
    d[8207] = 0x00;
    return d;
}

TEST(PavrekTemplateRead, EveryFieldOfAHandBuiltDump)
{
    CTestHost host;
    const Bytes dump = FullDump();
    EXPECT_EQ(DetectTemplateModel(Stream(dump)), kTemplateModelPavrek);
    CPavrekTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    EXPECT_EQ(pos, 8208);

    EXPECT_TRUE(templ.GetHeader().GetBankFlag());
    EXPECT_EQ(templ.GetHeader().GetTemplateNumber(), 0x21);
    const CPavrekLocals& l = templ.Locals;
    EXPECT_EQ(templ.GetName(), "Brelmark - Pavrek Pad");
    EXPECT_EQ(l.SettingsByte1, 0x11);
    EXPECT_EQ(l.SettingsByte4, 0x44);
    EXPECT_EQ(l.KeyboardMIDIChannel, 15);
    EXPECT_FALSE(l.EnableUSBPort);
    EXPECT_TRUE(l.EnableMIDIPort1);
    EXPECT_FALSE(l.EnableMIDIPort2);
    EXPECT_EQ(l.SettingsByte2, 0x22);
    EXPECT_EQ(l.SettingsByte3, 0x33);
    EXPECT_EQ(l.VelocityCurve, 0);
    EXPECT_EQ(l.OctaveSetting, 5);
    EXPECT_TRUE(l.AutoSnapshot);
    EXPECT_TRUE(l.SynthTemplate);
    EXPECT_FALSE(l.AfterTouch);
    EXPECT_EQ(l.OverrideMIDIChannel, 12);
    EXPECT_EQ(l.PadXType, 1);
    EXPECT_EQ(l.PadYType, 3);

    EXPECT_EQ(templ.Audio.Values[0], 0x11);
    EXPECT_EQ(templ.Audio.Values[1], 0x22);
    EXPECT_EQ(templ.Audio.Values[12], 0x33);
    EXPECT_EQ(templ.FX[0].Parameters[5], 0x06);
    EXPECT_EQ(templ.FX[0].Parameters[6], 0x07);
    EXPECT_EQ(templ.FX[1].Parameters[23], 0x24);
    EXPECT_EQ(templ.TemplateByte197, 0x5A);
    EXPECT_TRUE(templ.ZonesEnabled());
    const CKeyboardZone& zone = *templ.GetKeyboardZone(3);
    EXPECT_EQ(zone.Channel, 15);
    EXPECT_TRUE(zone.EnableUSBPort);
    EXPECT_TRUE(zone.EnableMIDIPort1);
    EXPECT_FALSE(zone.EnableMIDIPort2);
    EXPECT_EQ(zone.LowNote, 48);
    EXPECT_EQ(zone.HighNote, 72);
    EXPECT_FALSE(zone.ModWheel);
    EXPECT_EQ(templ.GetControl(86)->GetName(), "Filter Cutoff");
    EXPECT_EQ(templ.GetControl(86)->GetMIDIControllerLSBNum(), 74);
    EXPECT_EQ(templ.GetControl(93)->MultiStep, 8);
    EXPECT_EQ(templ.Trailer.First, 0x01);
    EXPECT_EQ(templ.Trailer.Second, 0x02);

    Bytes mask(8208, 0);
    mask[13 + 36] = 0x08;
    mask[53 + 1] = 0x7F;
    mask[53 + 14] = 0x01;
    mask[53 + 15] = 0x02;
    mask[69 + 5] = 0x55;
    mask[198] = 0x02;
    mask[199 + 38] = 0x09;
    mask[239 + 100] = 0x10;
    mask[8207] = 0xF7;
    ExpectMaskedExactly(templ, dump, mask);
}

TEST(PavrekTemplateRead, RecordsInDumpOrderWithTheOneThatHasNoControl)
{
    CTestHost host;
    Bytes dump = FactoryDump();
    const std::vector<int> ids = PavrekDumpBytes::RecordIDs();
    ASSERT_EQ(ids.size(), 150u);
    for (std::size_t k = 0; k < ids.size(); ++k)
    {
        const std::size_t at = PavrekDumpBytes::kRecords + 52 * k;
        PutText(dump, at, RecordLabel(k));
        dump[at + 16] = 0x01;
    }
    CPavrekTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    EXPECT_EQ(templ.GetControl(93)->GetName(), "R1");
    EXPECT_EQ(templ.GetControl(86)->GetName(), "R137");
    for (std::size_t k = 0; k + 1 < ids.size(); ++k)
        EXPECT_EQ(templ.GetControl(ids[k])->GetName(), RecordLabel(k)) << "record " << k;
    EXPECT_EQ(templ.Controls[CPavrekTemplate::kSpareState].GetName(), "R149");
    EXPECT_FALSE(templ.GetDataErrorMask().HasNonZeroByte());
    EXPECT_EQ(templ.BuildSysEx().Bytes(), dump);

    // Controls are taken by ID: the last record is never among them.
    CSarnixTemplate destination;
    destination.ImportControls(templ);
    const std::vector<CBaseControlState>& imported = destination.GetImportedControls();
    EXPECT_EQ(imported.size(), 149u);
    for (const CBaseControlState& state : imported)
        EXPECT_NE(state.GetName(), "R149");
}

TEST(PavrekFXSettings, ParametersSixAndSevenSitSwapped)
{
    CPavrekFXSettings block;
    for (std::size_t i = 0; i < block.Parameters.size(); ++i)
        block.Parameters[i] = static_cast<uint8_t>(i + 1);
    const Bytes out = block.ToSysEx().Bytes();
    Bytes expected(64, 0);
    const std::pair<int, int> at[] = {{1, 0},   {2, 1},   {3, 2},   {4, 3},   {5, 4},   {6, 11},
                                      {7, 10},  {8, 12},  {9, 21},  {10, 20}, {11, 22}, {12, 23},
                                      {13, 24}, {14, 30}, {15, 31}, {16, 36}, {17, 32}, {18, 33},
                                      {19, 42}, {20, 44}, {21, 43}, {22, 48}, {23, 50}, {24, 49}};
    for (const auto& [parameter, offset] : at)
        expected[static_cast<std::size_t>(offset)] = static_cast<unsigned char>(parameter);
    EXPECT_EQ(out, expected);

    CPavrekFXSettings read;
    int pos = 0;
    ASSERT_TRUE(read.FromSysEx(Stream(out), &pos));
    EXPECT_EQ(pos, 64);
    EXPECT_EQ(read.Parameters, block.Parameters);
    EXPECT_EQ(read.ToSysEx().Bytes(), out);
}

} // namespace
