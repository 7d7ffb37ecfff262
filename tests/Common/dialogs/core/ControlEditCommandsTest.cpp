#include "Common/dialogs/ControlEditCommands.h"
#include "tests/support/FakeTemplate.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Make = std::function<std::unique_ptr<ICommand>(const CPlacedControl&)>;
using Read = std::function<wxString(const CBaseControlState&)>;

wxString Number(long value)
{
    return wxString::Format("%ld", value);
}

CSysExControlData SysEx(const char* text)
{
    CSysExControlData data;
    wxString status;
    ParseSysExControlData(data, text, &status);
    return data;
}

struct CommandCase
{
    Make Command;
    Read Field;
    const char* Before;
    const char* After;
    const char* Description;
};

// Every control edit: what it sets on a control at its reset values, and its
// undo text.
const CommandCase kCommands[] = {
    {[](const CPlacedControl& c) { return std::make_unique<CSetNameCommand>(c, "Cutoff", true); },
     [](const CBaseControlState& s) { return s.GetName(); }, "", "Cutoff", "Set Control Name"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetControlTypeCommand>(c, kControlTypeNRPN, false); },
     [](const CBaseControlState& s) { return Number(s.GetControlType()); }, "0", "2", "Set Control Type"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetMIDIPortGroupCommand>(c, kGroupCommon); },
     [](const CBaseControlState& s) { return Number(s.GetMIDIPortGroup()); }, "0", "1",
     "Set Control MIDI Port Group"},
    {[](const CPlacedControl& c) { return std::make_unique<CEnableMIDIPort1Command>(c, false); },
     [](const CBaseControlState& s) { return Number(s.GetEnableMIDIPort1()); }, "1", "0",
     "Disable Control MIDI Port 1"},
    {[](const CPlacedControl& c) { return std::make_unique<CEnableMIDIPort2Command>(c, true); },
     [](const CBaseControlState& s) { return Number(s.GetEnableMIDIPort2()); }, "0", "1",
     "Enable Control MIDI Port 2"},
    {[](const CPlacedControl& c) { return std::make_unique<CEnableMIDIPortUSBCommand>(c, false); },
     [](const CBaseControlState& s) { return Number(s.GetEnableMIDIUSBPort()); }, "1", "0",
     "Disable Control MIDI Port USB"},
    {[](const CPlacedControl& c) { return std::make_unique<CEnableMIDIPortUSB2Command>(c, true); },
     [](const CBaseControlState& s) { return Number(s.GetEnableMIDIUSBPort2()); }, "0", "1",
     "Enable Control MIDI Port USB 2"},
    {[](const CPlacedControl& c) { return std::make_unique<CEnableMIDIPortUSB3Command>(c, true); },
     [](const CBaseControlState& s) { return Number(s.GetEnableMIDIUSBPort3()); }, "0", "1",
     "Enable Control MIDI Port USB 3"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetMIDIChanGroupCommand>(c, kGroupKeyboard); },
     [](const CBaseControlState& s) { return Number(s.GetMIDIChanGroup()); }, "0", "2",
     "Set Control MIDI Channel Group"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetMIDIChannelOrMMCDeviceNumCommand>(c, 16); },
     [](const CBaseControlState& s) { return Number(s.GetMIDIChannelOrMMCDeviceNum()); }, "1", "16",
     "Set Control MIDIChannel / MMC Device"},
    // Only the low byte of a controller number is kept.
    {[](const CPlacedControl& c) { return std::make_unique<CSetMIDIControlLSBNumCommand>(c, 0x105); },
     [](const CBaseControlState& s) { return Number(s.GetMIDIControllerLSBNum()); }, "0", "5", "Set Control LSB"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetMIDIControlMSBNumCommand>(c, 99); },
     [](const CBaseControlState& s) { return Number(s.GetMIDIControllerMSBNum()); }, "0", "99", "Set Control MSB"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetSnapshotValueCommand>(c, 64); },
     [](const CBaseControlState& s) { return Number(s.GetSnapshotValue()); }, "0", "64", "Set Snapshot Value"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetPotCatchupCommand>(c, kCatchupOn); },
     [](const CBaseControlState& s) { return Number(s.GetPotCatchup()); }, "2", "1", "Edit Control Pot Strategy"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetSysExDataCommand>(c, SysEx("43 DV")); },
     [](const CBaseControlState& s) { return FormatSysExControlData(s.GetSysExData()); }, "", "43 DV ",
     "Set Control SysEx Data"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetDisplayFormatCommand>(c, kDisplayFormat14Bit); },
     [](const CBaseControlState& s) { return Number(s.GetDisplayFormat()); }, "0", "9",
     "Set Control Display Format"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetMMCControlTypeCommand>(c, kMMCPlay); },
     [](const CBaseControlState& s) { return Number(s.GetMMCControlType()); }, "1", "2", "Set Control MMC Command"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetOnValueCommand>(c, 100); },
     [](const CBaseControlState& s) { return Number(s.GetOnValue()); }, "127", "100", "Set High Value"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetOffValueCommand>(c, 20); },
     [](const CBaseControlState& s) { return Number(s.GetOffValue()); }, "0", "20", "Set Low Value"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetActionCommand>(c, kButtonActionToggle); },
     [](const CBaseControlState& s) { return Number(s.Action); }, "0", "2", "Set Button Action"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetMultiStepCommand>(c, 4); },
     [](const CBaseControlState& s) { return Number(s.MultiStep); }, "1", "4", "Set Button Step Size"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetDrumAutoOffTimeCommand>(c, 30); },
     [](const CBaseControlState& s) { return Number(s.GetDrumAutoOffTime()); }, "0", "30",
     "Set Drum Auto Off Time"},
    {[](const CPlacedControl& c) { return std::make_unique<CSetDrumOffSyncCommand>(c, 2); },
     [](const CBaseControlState& s) { return Number(s.GetDrumOffSync()); }, "0", "2", "Set Drum Off Sync"},
};

class ControlEditCommandsTest : public testing::Test
{
protected:
    CTestHost m_host;
    CFakeTemplate m_template;
};

TEST_F(ControlEditCommandsTest, EachCommandSetsItsFieldAndUndoPutsTheOldValueBack)
{
    for (const CommandCase& c : kCommands)
    {
        SCOPED_TRACE(c.Description);
        m_template.GetControl(2)->Reset();
        const CBaseControlState& state = *m_template.GetControl(2);
        m_template.Submit(c.Command(CPlacedControl(2, m_template.GetControl(2))));
        EXPECT_EQ(m_template.GetUndoDescription(), c.Description);
        EXPECT_EQ(c.Field(state), c.After);
        m_template.Undo();
        EXPECT_EQ(c.Field(state), c.Before);
        EXPECT_EQ(m_template.GetRedoDescription(), c.Description);
        m_template.Redo();
        EXPECT_EQ(c.Field(state), c.After);
    }
}

TEST_F(ControlEditCommandsTest, UndoAndRedoShowTheControlInTheSettingsWindow)
{
    CBaseControlState* state = m_template.GetControl(3);
    m_template.Submit(std::make_unique<CSetMIDIControlMSBNumCommand>(CPlacedControl(3, state), 7));
    EXPECT_TRUE(m_host.EditWindowCalls.empty()) << "a plain submit leaves the window to the panel";
    m_template.Undo();
    m_template.Redo();
    const std::vector<CTestHost::EditWindowCall> expected = {{3, state, false}, {3, state, false}};
    EXPECT_EQ(m_host.EditWindowCalls, expected);
}

TEST_F(ControlEditCommandsTest, ANameEditShowsTheControlAgainOnlyWhenAskedTo)
{
    CBaseControlState* state = m_template.GetControl(1);
    m_template.Submit(std::make_unique<CSetNameCommand>(CPlacedControl(1, state), "Quiet", false));
    m_template.Undo();
    EXPECT_TRUE(m_host.EditWindowCalls.empty());
    EXPECT_EQ(m_host.EditWindowHides, 0) << "the window stays as it is";
}

TEST_F(ControlEditCommandsTest, ATypeChangeAsksForTheRebuildWhenItRunsAndWhenItIsUndone)
{
    CBaseControlState* state = m_template.GetControl(4);
    state->SetDisplayFormat(kDisplayFormat14Bit);
    m_template.Submit(std::make_unique<CSetControlTypeCommand>(CPlacedControl(4, state), kControlTypeMMC, true));
    EXPECT_EQ(state->GetDisplayFormat(), kDisplayFormatMMC) << "the type is set with its side effects";
    m_template.Undo();
    EXPECT_EQ(state->GetControlType(), kControlTypeDisabled);
    EXPECT_EQ(state->GetDisplayFormat(), kDisplayFormat14Bit);
    const std::vector<CTestHost::EditWindowCall> expected = {{4, state, true}, {4, state, true}};
    EXPECT_EQ(m_host.EditWindowCalls, expected) << "deferred both times, and nothing more after the undo";
}

TEST_F(ControlEditCommandsTest, HighAndLowValuesKeepTheSnapshotInsideTheRange)
{
    CBaseControlState* state = m_template.GetControl(0); // a pot
    state->SetControlType(kControlTypeCC, true);
    state->SetSnapshotValue(100);
    m_template.Submit(std::make_unique<CSetOnValueCommand>(CPlacedControl(0, state), 50));
    EXPECT_EQ(state->GetSnapshotValue(), 50);
    m_template.Submit(std::make_unique<CSetOffValueCommand>(CPlacedControl(0, state), 80));
    EXPECT_TRUE(state->GetInvertData());
    EXPECT_EQ(state->GetSnapshotValue(), 50);
    m_template.Undo();
    m_template.Undo();
    EXPECT_EQ(state->GetOnValue(), 127);
    EXPECT_FALSE(state->GetInvertData());
}
} // namespace
