#include "Common/formats/MirozanControlRecord.h"
#include "Common/formats/MirozanTemplate.h"
#include "Common/formats/TemplateImport.h"
#include "tests/support/MirozanDumpBytes.h"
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
using MirozanDumpBytes::FactoryDump;
using MirozanDumpBytes::RecordOffset;

const wxString kRepairMessage = "Some controls in this template contain incorrect data.  They will be changed to the "
                                "correct values - please save this template again.";

class MirozanRecord : public testing::TestWithParam<RecordCase>
{
};

TEST_P(MirozanRecord, IsReadAndWrittenBack)
{
    CTestHost host;
    ExpectRecordReadAndWrittenBack(GetParam(), MirozanDumpBytes::ResetRecord(), MirozanControlFromSysEx, MirozanControlToSysEx);
}

INSTANTIATE_TEST_SUITE_P(
    MirozanTemplate, MirozanRecord,
    testing::Values(
        RecordCase{"type code 11 is Aftertouch",
                   true,
                   {{0, 'P'}, {1, 'r'}, {16, 0x0B}, {17, 0x05}, {18, 0x70}, {24, 0x02}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetName(), "Pr");
                       EXPECT_EQ(s.GetControlType(), kControlTypeAftertouch);
                       EXPECT_EQ(s.GetOffValue(), 5);
                       EXPECT_EQ(s.GetOnValue(), 0x70);
                       EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 3);
                       // The record carries no SysEx message.
                       EXPECT_EQ(s.GetSysExData(), CSysExControlData());
                   },
                   {}},
        RecordCase{"type code 12 is Aftertouch too, written as 11",
                   true,
                   {{16, 0x0C}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.GetControlType(), kControlTypeAftertouch); },
                   {{16, 0x0B}}},
        RecordCase{"type code 7 is Note On/Off",
                   false,
                   {{16, 0x07}, {18, 0x64}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetControlType(), kControlTypeNoteOnOff);
                       EXPECT_EQ(s.GetOnValue(), 100);
                   },
                   {{16, 0x06}, {18, 0x00}}},
        RecordCase{"a button's step count and action; bytes 27 to 29 are not read",
                   false,
                   {{16, 0x01}, {19, 0x34}, {26, 0x03}, {27, 0x01}, {29, 0x7F}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.MultiStep, 4);
                       EXPECT_EQ(s.Action, kButtonActionMomentary);
                   },
                   {{27, 0x00}, {29, 0x00}}},
        RecordCase{"a pot's byte 26 is not read",
                   true,
                   {{16, 0x01}, {26, 0x03}},
                   [](const CBaseControlState& s) { EXPECT_EQ(s.MultiStep, 1); },
                   {{26, 0x00}}},
        RecordCase{"an MMC button's command and device",
                   false,
                   {{16, 0x05}, {17, 0x02}, {21, 0x02}, {24, 0x35}, {25, 0x02}},
                   [](const CBaseControlState& s) {
                       EXPECT_EQ(s.GetMMCControlType(), kMMCPlay);
                       EXPECT_EQ(s.GetMIDIChannelOrMMCDeviceNum(), 53);
                   },
                   {}}));

TEST(MirozanRecordWrite, ADrumNoteReadsBackAsAftertouch)
{
    CTestHost host;
    CBaseControlState state;
    state.SetControlType(kControlTypeDrumNote, false);
    CSysExStream out;
    MirozanControlToSysEx(state, false, out);
    EXPECT_EQ(out[16], 0x0B);
    CBaseControlState read;
    int pos = 0;
    ASSERT_TRUE(MirozanControlFromSysEx(read, false, out, &pos));
    EXPECT_EQ(read.GetControlType(), kControlTypeAftertouch);
}

// A dump with a value in every settings field, swapped records, records of
// no control, and bits the template cannot hold.
Bytes FullDump()
{
    Bytes d = FactoryDump();
    d[6] = 0x00; // not looked at
    d[12] = 0x07;
    PutText(d, 13, "Mirozan Keys");
    Put(d, 29, {0x11, 0x21, 0x22, 0x13, 0x70, 0x02, 0x03, 0x01, 0x06, 0x00, 0x05, 0x02, 0x01,
                0x24, 0x25, 0x03, 0x05, 0x26, 0x27, 0x00, 0x02});
    d[60] = 0x10;
    PutText(d, RecordOffset(47), "Forty Seven");
    PutText(d, RecordOffset(48), "Forty Eight");
    const std::size_t spare = MirozanDumpBytes::kRecords + 30 * 51;
    PutText(d, spare, "Spare");
    d[spare + 16] = 0x01;
    d[spare + 26] = 0x02;
    d[1805] = 0x05;
    d[1806] = 0x06;
    d[1807] = 0x00;
    return d;
}

TEST(MirozanTemplateRead, EveryFieldOfAHandBuiltDump)
{
    CTestHost host;
    const Bytes dump = FullDump();
    EXPECT_EQ(DetectTemplateModel(Stream(dump)), kTemplateModelMirozan);
    CMirozanTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    EXPECT_EQ(pos, 1808);

    EXPECT_EQ(templ.GetHeader().GetTemplateNumber(), 7);
    const CMirozanLocals& l = templ.Locals;
    EXPECT_EQ(templ.GetName(), "Mirozan Keys");
    EXPECT_EQ(l.GetMfrName(), "Unknown");
    EXPECT_EQ(l.SettingsByte1, 0x11);
    EXPECT_EQ(l.KeyboardMIDIChannel, 0x13);
    EXPECT_TRUE(l.EnableUSBPort);
    EXPECT_TRUE(l.EnableMIDIPort1);
    EXPECT_EQ(l.SettingsByte2, 0x02);
    EXPECT_EQ(l.SettingsByte3, 0x03);
    EXPECT_EQ(l.VelocityCurve, 1);
    EXPECT_EQ(l.OctaveSetting, 6);
    EXPECT_EQ(l.OverrideMIDIChannel, 5);
    EXPECT_EQ(l.PadXType, 2);
    EXPECT_EQ(l.PadYType, 1);
    EXPECT_EQ(l.SynthByControl, 3);
    EXPECT_TRUE(l.SynthByMIDI);
    EXPECT_EQ(l.Transpose, -64);
    EXPECT_TRUE(l.Hybrid);
    EXPECT_EQ(l.DeviceValues, (std::array<uint8_t, 7>{0x21, 0x22, 0x00, 0x24, 0x25, 0x26, 0x27}));

    EXPECT_EQ(templ.GetControl(47)->GetName(), "Forty Seven");
    EXPECT_EQ(templ.GetControl(48)->GetName(), "Forty Eight");
    EXPECT_EQ(templ.Controls[51].GetName(), "Spare");
    EXPECT_EQ(templ.Controls[51].MultiStep, 3);
    EXPECT_EQ(templ.Trailer.First, 0x05);
    EXPECT_EQ(templ.Trailer.Second, 0x06);

    Bytes mask(1808, 0);
    mask[13 + 20] = 0x40;
    mask[13 + 32] = 0x04;
    mask[13 + 36] = 0x03;
    mask[60] = 0x10;
    mask[1807] = 0xF7;
    ExpectMaskedExactly(templ, dump, mask);
}

TEST(MirozanLocals, TransposeIsWrittenOffsetBy64)
{
    CTestHost host;
    CMirozanLocals locals;
    locals.SetDefaults();
    EXPECT_EQ(locals.ToSysEx()[35], 0x40);
    locals.Transpose = 63;
    EXPECT_EQ(locals.ToSysEx()[35], 0x7F);
    // Changed fields go back to their defaults.
    locals.DeviceValues[6] = 9;
    locals.SetDefaults();
    EXPECT_EQ(locals.Transpose, 0);
    EXPECT_EQ(locals.DeviceValues[6], 0);
}

TEST(MirozanTemplateRead, RecordsInDumpOrder)
{
    CTestHost host;
    Bytes dump = FactoryDump();
    const std::vector<int> ids = MirozanDumpBytes::RecordIDs();
    for (std::size_t k = 0; k < ids.size(); ++k)
        PutText(dump, MirozanDumpBytes::kRecords + 30 * k, RecordLabel(k));
    CMirozanTemplate templ;
    int pos = 0;
    ASSERT_TRUE(templ.FromSysEx(Stream(dump), &pos));
    for (std::size_t k = 0; k < ids.size(); ++k)
    {
        const CBaseControlState& state = ids[k] < 0 ? templ.Controls[k] : *templ.GetControl(ids[k]);
        EXPECT_EQ(state.GetName(), RecordLabel(k)) << "record " << k;
    }
    EXPECT_EQ(templ.BuildSysEx().Bytes(), dump);
}

struct RepairCase
{
    const char* title;
    std::function<void(CMirozanTemplate&)> set;
    bool corrected;
    std::function<void(CMirozanTemplate&)> check;
};

void PrintTo(const RepairCase& c, std::ostream* os)
{
    *os << c.title;
}

class MirozanRepair : public testing::TestWithParam<RepairCase>
{
};

TEST_P(MirozanRepair, CorrectsWithOneMessage)
{
    CTestHost host;
    CMirozanTemplate templ;
    GetParam().set(templ);
    templ.Validate();
    if (GetParam().corrected)
    {
        ASSERT_EQ(host.Messages.size(), 1u);
        EXPECT_EQ(host.Messages[0].Text, kRepairMessage);
        EXPECT_EQ(host.Messages[0].Style, wxOK);
        EXPECT_FALSE(templ.IsSaved());
    }
    else
    {
        EXPECT_TRUE(host.Messages.empty());
        EXPECT_TRUE(templ.IsSaved());
    }
    GetParam().check(templ);
}

INSTANTIATE_TEST_SUITE_P(
    MirozanTemplate, MirozanRepair,
    testing::Values(
        RepairCase{"MIDI port 2 of a control turns off with its two setting bytes",
                   [](CMirozanTemplate& t) {
                       t.GetControl(3)->SetEnableMIDIPort2(true);
                       t.GetControl(3)->SetSend2SettingBytes(true);
                       t.GetControl(40)->SetEnableMIDIPort2(true);
                   },
                   true,
                   [](CMirozanTemplate& t) {
                       for (int id : {3, 40})
                       {
                           EXPECT_FALSE(t.GetControl(id)->GetEnableMIDIPort2()) << id;
                           EXPECT_FALSE(t.GetControl(id)->GetSend2SettingBytes()) << id;
                       }
                   }},
        RepairCase{"two setting bytes alone",
                   [](CMirozanTemplate& t) { t.GetControl(50)->SetSend2SettingBytes(true); },
                   true,
                   [](CMirozanTemplate& t) { EXPECT_FALSE(t.GetControl(50)->GetSend2SettingBytes()); }},
        RepairCase{"the On/Off display format",
                   [](CMirozanTemplate& t) { t.GetControl(44)->SetDisplayFormat(kDisplayFormatOnOff); },
                   true,
                   [](CMirozanTemplate& t) {
                       EXPECT_EQ(t.GetControl(44)->GetDisplayFormat(), kDisplayFormat0To127);
                   }},
        RepairCase{"Synth By Control above 4",
                   [](CMirozanTemplate& t) { t.Locals.SynthByControl = 5; },
                   true,
                   [](CMirozanTemplate& t) { EXPECT_EQ(t.Locals.SynthByControl, 0); }},
        RepairCase{"a negative Synth By Control",
                   [](CMirozanTemplate& t) { t.Locals.SynthByControl = -1; },
                   true,
                   [](CMirozanTemplate& t) { EXPECT_EQ(t.Locals.SynthByControl, 0); }},
        RepairCase{"device value 3 alone",
                   [](CMirozanTemplate& t) { t.Locals.DeviceValues[2] = 7; },
                   true,
                   [](CMirozanTemplate& t) { EXPECT_EQ(t.Locals.DeviceValues[2], 0); }},
        RepairCase{"Synth By Control 4 and the other device values stay",
                   [](CMirozanTemplate& t) {
                       t.Locals.SynthByControl = 4;
                       t.Locals.DeviceValues[1] = 7;
                       t.GetControl(0)->SetDisplayFormat(kDisplayFormatMinus64To63);
                   },
                   false,
                   [](CMirozanTemplate& t) {
                       EXPECT_EQ(t.Locals.SynthByControl, 4);
                       EXPECT_EQ(t.Locals.DeviceValues[1], 7);
                       EXPECT_EQ(t.GetControl(0)->GetDisplayFormat(), kDisplayFormatMinus64To63);
                   }},
        RepairCase{"the records of no control are not looked at",
                   [](CMirozanTemplate& t) { t.Controls[52].SetEnableMIDIPort2(true); },
                   false,
                   [](CMirozanTemplate& t) { EXPECT_TRUE(t.Controls[52].GetEnableMIDIPort2()); }}));
} // namespace
