#include "Common/dialogs/AutoCompleteHistory.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SetTemplateLocalsCommand.h"
#include "Common/plugins/PluginData.h"
#include "tests/support/FakeTemplate.h"
#include "tests/support/LoggingCommand.h"
#include "tests/support/SysExBytes.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using SysExBytes::Bytes;
using Log = std::vector<std::string>;

enum class Op
{
    Do,
    Undo,
    Redo,
    Save,
    Modify,
    Clear,
};

struct Step
{
    Op op;
    const char* name; // the command of a Do
    bool saved;
    const char* undo;
    const char* redo;
};

struct HistoryCase
{
    const char* title;
    std::vector<Step> steps;
};

void PrintTo(const HistoryCase& c, std::ostream* os)
{
    *os << c.title;
}

const char* const kNone = "No command";

class HistorySequence : public testing::TestWithParam<HistoryCase>
{
};

TEST_P(HistorySequence, SavedStateAndUndoTextsFollowEachStep)
{
    CTestHost host;
    CFakeTemplate templ;
    Log log;
    int step = 0;
    for (const Step& s : GetParam().steps)
    {
        switch (s.op)
        {
        case Op::Do:
            templ.Submit(std::make_unique<CLoggingCommand>(s.name, log));
            break;
        case Op::Undo:
            templ.Undo();
            break;
        case Op::Redo:
            templ.Redo();
            break;
        case Op::Save:
            templ.SetSaved(true);
            break;
        case Op::Modify:
            templ.SetSaved(false);
            break;
        case Op::Clear:
            templ.ClearHistory();
            break;
        }
        SCOPED_TRACE(testing::Message() << GetParam().title << ", step " << step++);
        EXPECT_EQ(templ.IsSaved(), s.saved);
        EXPECT_EQ(templ.GetUndoDescription(), s.undo);
        EXPECT_EQ(templ.GetRedoDescription(), s.redo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EditorTemplate, HistorySequence,
    testing::Values(
        HistoryCase{"undo back to the saved point",
                    {{Op::Do, "A", false, "A", kNone},
                     {Op::Save, "", true, "A", kNone},
                     {Op::Do, "B", false, "B", kNone},
                     {Op::Undo, "", true, "A", "B"},
                     {Op::Undo, "", false, kNone, "A"},
                     {Op::Redo, "", true, "A", "B"},
                     {Op::Redo, "", false, "B", kNone}}},
        HistoryCase{"the saved point goes with the redo tail",
                    {{Op::Do, "A", false, "A", kNone},
                     {Op::Do, "B", false, "B", kNone},
                     {Op::Save, "", true, "B", kNone},
                     {Op::Undo, "", false, "A", "B"},
                     {Op::Do, "C", false, "C", kNone},
                     {Op::Undo, "", false, "A", "C"},
                     {Op::Redo, "", false, "C", kNone}}},
        HistoryCase{"marked modified until the next save",
                    {{Op::Do, "A", false, "A", kNone},
                     {Op::Save, "", true, "A", kNone},
                     {Op::Modify, "", false, "A", kNone},
                     {Op::Undo, "", false, kNone, "A"},
                     {Op::Redo, "", false, "A", kNone},
                     {Op::Save, "", true, "A", kNone}}},
        HistoryCase{"clearing keeps a saved template saved",
                    {{Op::Do, "A", false, "A", kNone},
                     {Op::Save, "", true, "A", kNone},
                     {Op::Clear, "", true, kNone, kNone},
                     {Op::Do, "B", false, "B", kNone},
                     {Op::Undo, "", true, kNone, "B"}}},
        HistoryCase{"clearing keeps a modified template modified",
                    {{Op::Do, "A", false, "A", kNone},
                     {Op::Clear, "", false, kNone, kNone},
                     {Op::Do, "B", false, "B", kNone},
                     {Op::Undo, "", false, kNone, "B"}}},
        HistoryCase{"nothing to undo or redo",
                    {{Op::Undo, "", true, kNone, kNone},
                     {Op::Redo, "", true, kNone, kNone},
                     {Op::Do, "A", false, "A", kNone},
                     {Op::Redo, "", false, "A", kNone},
                     {Op::Undo, "", true, kNone, "A"},
                     {Op::Undo, "", true, kNone, "A"}}}));

TEST(EditorTemplateHistory, UndoAndRedoRunTheCommandsAndUpdateTheWindow)
{
    CTestHost host;
    CFakeTemplate templ;
    Log log;
    templ.Submit(std::make_unique<CLoggingCommand>("A", log, false));
    EXPECT_EQ(log, (Log{"do A"}));
    EXPECT_EQ(host.HistoryUpdates, (std::vector<CTestHost::HistoryUpdate>{{true, false}}));

    templ.Undo();
    templ.Redo();
    EXPECT_EQ(log, (Log{"do A", "undo A", "refresh-undo A", "do A", "refresh-do A"}));
    EXPECT_EQ(host.HistoryUpdates,
              (std::vector<CTestHost::HistoryUpdate>{{true, false}, {false, true}, {true, false}}));
    // The command could not refresh the settings window after each.
    EXPECT_EQ(host.EditWindowHides, 2);
    EXPECT_EQ(host.MainWindowFocuses, 2);
    EXPECT_EQ(host.RedrawRequests, 3);
}

TEST(EditorTemplateHistory, NothingToUndoOrRedoTouchesNothing)
{
    CTestHost host;
    CFakeTemplate templ;
    templ.Undo();
    templ.Redo();
    EXPECT_TRUE(host.HistoryUpdates.empty());
    EXPECT_EQ(host.MainWindowFocuses, 0);
    EXPECT_EQ(host.RedrawRequests, 0);
}

TEST(EditorTemplateHistory, SubmitAfterUndoDropsTheRedoTailAndRefreshesTheNewCommand)
{
    CTestHost host;
    CFakeTemplate templ;
    int destroyed = 0;
    Log log;
    for (const char* name : {"A", "B", "C"})
        templ.Submit(std::make_unique<CLoggingCommand>(name, log, true, &destroyed));
    // With nothing to redo, no refresh.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("refresh"); }),
              0);
    templ.Undo();
    templ.Undo();
    log.clear();

    templ.Submit(std::make_unique<CLoggingCommand>("D", log, false, &destroyed));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(log, (Log{"do D", "refresh-do D"}));
    EXPECT_EQ(host.EditWindowHides, 1);
    EXPECT_EQ(templ.GetHistorySize(), 2);
    EXPECT_EQ(templ.GetUndoDescription(), "D");
    EXPECT_FALSE(templ.CanRedo());
}

TEST(EditorTemplateHistory, ATemplateNotShownRefreshesNoWindowOfTheOneShown)
{
    CTestHost host;
    CFakeTemplate shown;
    CFakeTemplate other;
    host.ShownTemplate = &shown;
    Log log;
    other.Submit(std::make_unique<CLoggingCommand>("A", log, false));
    other.Undo();
    // Dropping the redo tail would refresh the settings window; it shows
    // the other template's control, so nothing is refreshed or hidden.
    other.Submit(std::make_unique<CLoggingCommand>("B", log, false));
    EXPECT_EQ(log, (Log{"do A", "undo A", "do B"}));
    EXPECT_EQ(host.EditWindowHides, 0);
    EXPECT_EQ(other.GetUndoDescription(), "B");
}

TEST(EditorTemplateHistory, ClearingAndDestroyingDeleteTheCommands)
{
    CTestHost host;
    int destroyed = 0;
    Log log;
    {
        CFakeTemplate templ;
        templ.Submit(std::make_unique<CLoggingCommand>("A", log, true, &destroyed));
        templ.ClearHistory();
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(templ.CanUndo());
        templ.Submit(std::make_unique<CLoggingCommand>("B", log, true, &destroyed));
    }
    EXPECT_EQ(destroyed, 2);
}

// The fake model's dump of three controls: each a type byte and a value
// byte of which only the low four bits are kept.
Bytes FakeDump(std::initializer_list<unsigned char> controls)
{
    Bytes dump{0xF0, 0x00, 0x3E, 0x71, 0x02, 0x00, 0x7F, 0x00, 0x00, 0x11, 0x02, 0x00, 0x01};
    // Byte by byte: GCC 12 warns falsely about a range insert here.
    for (unsigned char byte : controls)
        dump.push_back(byte);
    dump.push_back(0xF7);
    return dump;
}

CSysExStream Stream(const Bytes& bytes)
{
    return CSysExStream(std::span<const unsigned char>(bytes));
}

// A template of the fake model that read a dump with bits it does not hold.
class EditorTemplateDump : public testing::Test
{
protected:
    void SetUp() override
    {
        int pos = 0;
        ASSERT_TRUE(m_templ.FromSysEx(Stream(m_input), &pos));
        EXPECT_EQ(pos, static_cast<int>(m_input.size()));
    }

    CTestHost m_host;
    CFakeTemplate m_templ{2};
    const Bytes m_input = FakeDump({0x07, 0x35, 0x01, 0x05, 0x02, 0x7F});
};

TEST_F(EditorTemplateDump, RoundTripKeepsEveryBitTheModelDoesNotHold)
{
    Bytes mask(m_input.size(), 0);
    mask[13] = 0x07 ^ 0x06; // type 7 read as 6
    mask[14] = 0x35 ^ 0x05; // the value's upper bits
    mask[18] = 0x7F ^ 0x0F;
    EXPECT_EQ(m_templ.GetDataErrorMask().Bytes(), mask);
    EXPECT_EQ(m_templ.GetLoadedDump().Bytes(), m_input);
    EXPECT_EQ(m_templ.ToSysEx().Bytes(), m_input);
}

TEST_F(EditorTemplateDump, AnEditedByteIsWrittenAsTheModelHoldsIt)
{
    // A type read as 6 from 07 and then set to NRPN is NRPN, not RPN.
    m_templ.GetControl(0)->SetControlType(kControlTypeNRPN, false);
    m_templ.GetControl(2)->SetOffValue(3, false);
    Bytes expected = m_input;
    expected[13] = 0x02;
    expected[18] = 0x03;
    EXPECT_EQ(m_templ.ToSysEx().Bytes(), expected);
}

TEST_F(EditorTemplateDump, ADumpAfterOtherBytesIsKeptFromItsStart)
{
    CFakeTemplate templ(2);
    int pos = 3;
    ASSERT_TRUE(templ.FromSysEx(Stream(SysExBytes::Concat({{0x01, 0x02, 0x03}, m_input})), &pos));
    EXPECT_EQ(templ.GetLoadedDump().Bytes(), m_input);
    EXPECT_EQ(templ.ToSysEx().Bytes(), m_input);
}

TEST_F(EditorTemplateDump, ARefusedDumpKeepsTheBytesOfTheLastRead)
{
    const CSysExStream mask = m_templ.GetDataErrorMask();
    Bytes shorter = m_input;
    shorter.erase(shorter.begin() + 13);
    int pos = 0;
    EXPECT_FALSE(m_templ.FromSysEx(Stream(shorter), &pos));
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(m_templ.GetLoadedDump().Bytes(), m_input);
    EXPECT_EQ(m_templ.GetDataErrorMask(), mask);
}

TEST_F(EditorTemplateDump, ForgettingTheLoadedBytesStopsTheMerge)
{
    m_templ.GetImportedControls().emplace_back();
    m_templ.ForgetLoadedData();
    EXPECT_TRUE(m_templ.GetImportedControls().empty());
    EXPECT_EQ(m_templ.ToSysEx().Bytes(), FakeDump({0x06, 0x05, 0x01, 0x05, 0x02, 0x0F}));
}

TEST(EditorTemplate, ATemplateNeverReadWritesWhatItHolds)
{
    CTestHost host;
    CFakeTemplate templ(2);
    templ.GetControl(1)->SetControlType(kControlTypeCC, false);
    EXPECT_EQ(templ.ToSysEx().Bytes(), FakeDump({0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(templ.GetDataErrorMask().empty());
}

struct FileNameCase
{
    const char* name;
    bool hasFile;
    const char* path;
    const char* expected;
};

void PrintTo(const FileNameCase& c, std::ostream* os)
{
    *os << c.name << (c.hasFile ? " with file " : " without file ") << c.path;
}

class EditorTemplateFileName : public testing::TestWithParam<FileNameCase>
{
};

TEST_P(EditorTemplateFileName, IsThePathOrTheNameMadeSafe)
{
    CTestHost host;
    CFakeTemplate templ;
    templ.SetName(GetParam().name);
    templ.SetHasFile(GetParam().hasFile);
    templ.SetFileName(GetParam().path);
    EXPECT_EQ(templ.GetFileName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EditorTemplate, EditorTemplateFileName,
    testing::Values(FileNameCase{"Lead/Pad: v2", false, "", "Lead_Pad_ v2.syx"},
                    FileNameCase{"A-b.c_d 9", false, "", "A-b.c_d 9.syx"},
                    FileNameCase{"x*?\\\"y", false, "", "x____y.syx"},
                    FileNameCase{"Bass", true, "/home/me/bass.syx", "/home/me/bass.syx"},
                    FileNameCase{"Bass", true, "", "Bass.syx"},
                    FileNameCase{"Bass", false, "/home/me/bass.syx", "Bass.syx"}));

TEST(EditorTemplate, NextControlIDWrapsAtEitherEnd)
{
    CTestHost host;
    CFakeTemplate templ(5);
    EXPECT_EQ(templ.GetNextControlID(0, false), 5);
    EXPECT_EQ(templ.GetNextControlID(5, true), 0);
    EXPECT_EQ(templ.GetNextControlID(2, true), 3);
    EXPECT_EQ(templ.GetNextControlID(2, false), 1);
}

TEST(EditorTemplate, ValidateClampsWithOneMessageAndMarksModified)
{
    CTestHost host;
    CFakeTemplate templ(30);
    CBaseControlState& pot = *templ.GetControl(0);
    pot.SetControlType(kControlTypeCC, false);
    pot.SetOnValue(100, false);
    pot.SetOffValue(10, false);
    pot.SetSnapshotValue(120);
    CBaseControlState& button = *templ.GetControl(24);
    button.SetControlType(kControlTypeCC, false);
    button.SetOffValue(5, false);
    button.SetSnapshotValue(64);
    button.PotKind = true;

    templ.Validate();
    EXPECT_EQ(pot.GetSnapshotValue(), 100);
    EXPECT_TRUE(pot.PotKind);
    // A plain button sends its release value.
    EXPECT_FALSE(button.PotKind);
    EXPECT_EQ(button.GetSnapshotValue(), 5);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "This template contained controls with settings outside their range.  "
                                     "These settings have been clamped inside the range of the control.");
    EXPECT_EQ(host.Messages[0].Style, wxOK);
    EXPECT_FALSE(templ.IsSaved());

    host.Messages.clear();
    templ.SetSaved(true);
    templ.Validate();
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(templ.IsSaved());
}

TEST(EditorTemplate, ValidateSetsNotesThatStepToNormalButtonsWithOneMessage)
{
    CTestHost host;
    CFakeTemplate templ(30);
    for (int id : {24, 25})
    {
        CBaseControlState& note = *templ.GetControl(id);
        note.SetControlType(id == 24 ? kControlTypeNoteOnOff : kControlTypeNoteOnOffAlt, false);
        note.SetOffValue(90, false);
        note.Action = kButtonActionStep;
    }
    // Other controls keep their step.
    CBaseControlState& cc = *templ.GetControl(26);
    cc.SetControlType(kControlTypeCC, false);
    cc.Action = kButtonActionStep;
    templ.SetSaved(true);

    templ.Validate();
    for (int id : {24, 25})
    {
        EXPECT_EQ(templ.GetControl(id)->Action, kButtonActionNormal) << id;
        // What a plain note button sends on a snapshot follows.
        EXPECT_EQ(templ.GetControl(id)->GetSnapshotValue(), 90) << id;
    }
    EXPECT_EQ(cc.Action, kButtonActionStep);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "This template contained note controls set to step through their values.  "
                                     "A note control cannot step: these controls have been set to normal buttons.");
    EXPECT_EQ(host.Messages[0].Style, wxOK);
    EXPECT_FALSE(templ.IsSaved());

    host.Messages.clear();
    templ.SetSaved(true);
    templ.Validate();
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_TRUE(templ.IsSaved());
}

CBaseControlState Named(eMIDIControlType type, const wxString& name, int lsb = 0)
{
    CBaseControlState state;
    state.SetControlType(type, false);
    state.SetName(name);
    state.SetMIDIControllerLSBNum(static_cast<uint8_t>(lsb));
    return state;
}

TEST(EditorTemplateImport, TakesSupportedControlsNamedForTheDeviceAndWarnsOnceAboutTheRest)
{
    CTestHost host;
    ClearAutoCompleteHistory();
    CFakeTemplate source(6);
    *source.GetControl(0) = Named(kControlTypeCC, "Cutoff Frequency", 74);
    // 1 stays disabled.
    *source.GetControl(2) = Named(kControlTypeBankSelect, "Bank");
    *source.GetControl(3) = Named(kControlTypeAftertouch, "Press");
    *source.GetControl(4) = Named(kControlTypeCC, "Cutoff Frequency", 74);
    *source.GetControl(5) = Named(kControlTypeNoteOnOff, "Kick", 36);
    *source.GetControl(6) = Named(kControlTypeNoteOnOffAlt, "Snare", 38);

    CFakeTemplate target;
    EXPECT_TRUE(target.ImportControls(source));

    const std::vector<CBaseControlState>& imported = target.GetImportedControls();
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0].GetLongName(), "Cutoff Frequency");
    EXPECT_LE(imported[0].GetName().length(), 8u);
    EXPECT_EQ(imported[0].GetMIDIControllerLSBNum(), 74);
    EXPECT_EQ(imported[1].GetName(), "Kick");
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "This template contains controls which will not work with this hardware.\n\n"
                                     "These controls will not be loaded.");

    const std::vector<wxString>& words = AutoCompleteHistory();
    EXPECT_NE(std::find(words.begin(), words.end(), "Cutoff Frequency"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), imported[0].GetName()), words.end());
}

TEST(EditorTemplateImport, StopsAtTheFirstIDWithoutAState)
{
    CTestHost host;
    CFakeTemplate source(3);
    *source.GetControl(0) = Named(kControlTypeCC, "One", 1);
    *source.GetControl(2) = Named(kControlTypeCC, "Two", 2);
    source.Missing = 1;
    CFakeTemplate target;
    target.ImportControls(source);
    ASSERT_EQ(target.GetImportedControls().size(), 1u);
    EXPECT_EQ(target.GetImportedControls()[0].GetName(), "One");
    EXPECT_TRUE(host.Messages.empty());
}

CPluginData Plugin(int parameters)
{
    CPluginData plugin;
    plugin.EffectName = "Warm Synth";
    plugin.Vendor = "Acme Audio";
    for (int i = 0; i < parameters; ++i)
        plugin.Params.emplace_back(wxString::Format("Parameter %d", i), wxString::Format("Par%d", i), i);
    return plugin;
}

TEST(EditorTemplatePlugin, MapsEachParameterToTheNextAvailableID)
{
    CTestHost host;
    CFakeTemplate templ(5);
    templ.Unavailable = 1;
    templ.SetHasFile(true);
    templ.ApplyPluginData(Plugin(3));

    EXPECT_EQ(templ.GetControl(0)->GetName(), "Par0");
    EXPECT_EQ(templ.GetControl(0)->GetControlType(), kControlTypeCC);
    EXPECT_EQ(templ.GetControl(1)->GetName(), "");
    EXPECT_EQ(templ.GetControl(2)->GetName(), "Par1");
    EXPECT_EQ(templ.GetControl(3)->GetName(), "Par2");
    EXPECT_EQ(templ.GetControl(3)->GetLongName(), "Parameter 2");
    ASSERT_EQ(templ.GetImportedControls().size(), 3u);
    EXPECT_EQ(templ.GetImportedControls()[2].Param.Index, 2);
    EXPECT_EQ(templ.GetLocals()->GetName(), "Warm Synth");
    EXPECT_EQ(templ.GetLocals()->GetMfrName(), "Acme Audio");
    EXPECT_FALSE(templ.IsSaved());
    EXPECT_FALSE(templ.HasFile());
    EXPECT_TRUE(host.Messages.empty());
}

TEST(EditorTemplatePlugin, CountsTheParametersLeftWithoutAControl)
{
    CTestHost host;
    CFakeTemplate templ(5);
    templ.ApplyPluginData(Plugin(8));
    EXPECT_EQ(templ.GetControl(5)->GetName(), "Par5");
    EXPECT_EQ(templ.GetImportedControls().size(), 8u);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text,
              "Too many parameters - 2 were not mapped out of a total of 8.\n\n"
              "You can map the other parameters by right-clicking on a control and choosing \"Imported "
              "Controls\".  The menu shows all the parameters from the plugin - those which have been assigned "
              "to the template have a check mark next to them.");
}

TEST(EditorTemplateConvert, TakesNamesZonesAndPlacesEachControlWhereItFits)
{
    CTestHost host;
    CFakeTemplate source(2);
    source.SetName("Old Template");
    source.GetLocals()->SetMfrName("Maker");
    source.EnableZones(true);
    source.Zones[2].Reset(true);
    source.Zones[2].SetLowNote(0);
    source.Zones[2].SetHighNote(60);
    *source.GetControl(0) = Named(kControlTypeProgramChange, "Prog");
    *source.GetControl(1) = Named(kControlTypeCC, "Cut", 74);
    *source.GetControl(2) = Named(kControlTypeNoteOnOff, "Kick", 36);

    // IDs 0 to 23 are continuous on this device: a program change does not
    // fit ID 0, so the CC takes it, and the note does not fit ID 1 either.
    CFakeTemplate target(30);
    EXPECT_TRUE(target.ConvertFrom(source));
    EXPECT_EQ(target.GetLocals()->GetName(), "Old Template");
    EXPECT_EQ(target.GetLocals()->GetMfrName(), "Maker");
    EXPECT_TRUE(target.ZonesEnabled());
    EXPECT_EQ(target.Zones[2], source.Zones[2]);
    EXPECT_EQ(target.GetControl(0)->GetName(), "Cut");
    EXPECT_EQ(target.GetControl(0)->GetMIDIControllerLSBNum(), 74);
    EXPECT_EQ(target.GetControl(1)->GetControlType(), kControlTypeDisabled);
    EXPECT_EQ(target.GetImportedControls().size(), 3u);
}

TEST(EditorTemplateConvert, ControlsBeyondTheLastIDStayImported)
{
    CTestHost host;
    CFakeTemplate source(2);
    *source.GetControl(0) = Named(kControlTypeCC, "One", 1);
    *source.GetControl(1) = Named(kControlTypeCC, "Two", 2);
    *source.GetControl(2) = Named(kControlTypeCC, "Three", 3);
    CFakeTemplate target(1);
    target.ConvertFrom(source);
    EXPECT_EQ(target.GetControl(0)->GetName(), "One");
    EXPECT_EQ(target.GetControl(1)->GetName(), "Two");
    EXPECT_EQ(target.GetImportedControls().size(), 3u);
}

// Records whether a bank was being written while it wrote its dump.
class CFlagWatchingTemplate : public CFakeTemplate
{
public:
    using CFakeTemplate::CFakeTemplate;
    CSysExStream BuildSysEx() const override
    {
        FlagSeen = FlagSeen || GetEditorHost().IsSingleMessageBulkDump();
        return CFakeTemplate::BuildSysEx();
    }
    mutable bool FlagSeen = false;
};

TEST(EditorTemplate, AssignCopiesThroughTheDumpWithAFreshHistory)
{
    CTestHost host;
    CFlagWatchingTemplate source(2);
    const Bytes input = FakeDump({0x07, 0x35, 0x01, 0x05, 0x02, 0x7F});
    int pos = 0;
    ASSERT_TRUE(source.FromSysEx(Stream(input), &pos));

    CFlagWatchingTemplate copy(2);
    Log log;
    copy.Submit(std::make_unique<CLoggingCommand>("A", log));
    copy.SetHasFile(true);
    host.SetSingleMessageBulkDump(true);
    copy.Assign(source);

    EXPECT_TRUE(host.IsSingleMessageBulkDump());
    EXPECT_FALSE(source.FlagSeen);
    EXPECT_FALSE(copy.FlagSeen);
    EXPECT_EQ(copy.ToSysEx().Bytes(), input);
    EXPECT_EQ(copy.GetHistorySize(), 0);
    EXPECT_FALSE(copy.CanUndo());
    EXPECT_FALSE(copy.IsSaved());
    EXPECT_FALSE(copy.HasFile());

    // Assigning a template to itself changes nothing.
    source.SetSaved(true);
    source.Assign(source);
    EXPECT_TRUE(source.IsSaved());
}

TEST(EditorTemplate, HasControlStateLooksAtAvailableIDsOnly)
{
    CTestHost host;
    CFakeTemplate templ(3);
    const CBaseControlState cut = Named(kControlTypeCC, "Cut", 74);
    EXPECT_FALSE(templ.HasControlState(cut));
    *templ.GetControl(2) = cut;
    EXPECT_TRUE(templ.HasControlState(cut));
    templ.Unavailable = 2;
    EXPECT_FALSE(templ.HasControlState(cut));
}

TEST(EditorTemplate, AddImportedControlsAppendsTheOthersInOrder)
{
    CTestHost host;
    CFakeTemplate a;
    CFakeTemplate b;
    a.GetImportedControls().push_back(Named(kControlTypeCC, "A"));
    b.GetImportedControls().push_back(Named(kControlTypeCC, "B"));
    b.GetImportedControls().push_back(Named(kControlTypeCC, "C"));
    EXPECT_TRUE(a.AddImportedControls(b));
    ASSERT_EQ(a.GetImportedControls().size(), 3u);
    EXPECT_EQ(a.GetImportedControls()[2].GetName(), "C");
}

// A format's settings record with a device byte of its own.
class CDeviceLocals : public CTemplateLocalData
{
public:
    int DeviceByte = 0;
};

TEST(SetTemplateLocalsCommand, ReplacesTheCommonSettingsAndLeavesTheDeviceBytes)
{
    CTestHost host;
    CDeviceLocals target;
    target.DeviceByte = 42;
    target.SetName("Before");
    CTemplateLocalData edited = target;
    edited.SetName("After");
    edited.VelocityCurve = 5;

    CSetTemplateLocalsCommand command(target, edited);
    command.Execute();
    EXPECT_EQ(target.GetName(), "After");
    EXPECT_EQ(target.VelocityCurve, 5);
    EXPECT_EQ(target.DeviceByte, 42);
    command.UnExecute();
    EXPECT_EQ(target.GetName(), "Before");
    EXPECT_EQ(target.VelocityCurve, 2);

    EXPECT_FALSE(command.RefreshDialog(false));
    EXPECT_EQ(host.TemplateRefreshes, 1);
    EXPECT_EQ(command.GetDescription(), "Edit Template Settings");
}
} // namespace
