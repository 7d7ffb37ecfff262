#include "Common/model/BaseControlState.h"
#include "tests/Common/dialogs/PanelFixture.h"

#include <wx/stattext.h>

namespace
{
class ButtonMMCNotePanelsTest : public PanelFixture
{
};

// ---- Button --------------------------------------------------------------------

TEST_F(ButtonMMCNotePanelsTest, TheButtonPanelShowsTheStoredActionAndFormat)
{
    const char* actions[] = {"Normal_Button", "Momentary_Button", "Toggle_Button", "Step_Button"};
    const struct
    {
        int Action;
        int Format;
        const char* ActionRadio; // null: none of the four
        const char* FormatRadio;
        bool HighEnabled;
        bool StepEnabled;
    } cases[] = {
        {0, 0, "Normal_Button", "Display_0_To_127", false, false},
        {1, 1, "Momentary_Button", "Display_Minus_64_To_63", true, false},
        {2, 3, "Toggle_Button", "Display_On_Stroke_Off", true, false},
        {3, 9, "Step_Button", "Display_0_To_127", true, true},
        {3, 17, "Step_Button", "Display_0_To_127", true, true},
        // An action without a radio leaves the high value field as it was
        // in the new panel.
        {7, 0, nullptr, "Display_0_To_127", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "action " << c.Action << " format " << c.Format);
        CBaseControlState& state = State(24);
        state.Action = static_cast<eButtonAction>(c.Action);
        state.SetDisplayFormat(static_cast<eDisplayFormat>(c.Format));
        state.MultiStep = 128;
        // As stored: a type change would fit the action to what a dump holds.
        state.SetControlType(kControlTypeCC, false);
        ShowStored(24);
        for (const char* radio : actions)
            EXPECT_EQ(Selected(radio), c.ActionRadio && std::string(c.ActionRadio) == radio) << radio;
        EXPECT_TRUE(Selected(c.FormatRadio));
        EXPECT_EQ(Enabled("Release_Stroke_Max_Value"), c.HighEnabled);
        EXPECT_EQ(Enabled("Button_Step_Size"), c.StepEnabled);
        if (c.StepEnabled)
        {
            EXPECT_EQ(Widget<wxSpinCtrl>("Button_Step_Size")->GetTextValue(), "128");
        }
        EXPECT_EQ(state.GetDisplayFormat(), c.Format) << "showing changes nothing";
        EXPECT_EQ(state.Action, c.Action);
    }
    EXPECT_EQ(Template().GetHistorySize(), 0);
}

TEST_F(ButtonMMCNotePanelsTest, ADrumPadsMomentaryActionIsVelocityAndProgramChangeHasNoFormats)
{
    Show(70, kControlTypeCC);
    wxRadioButton* velocity = Widget<wxRadioButton>("Momentary_Button");
    EXPECT_EQ(velocity->GetLabel(), "Velocity");
    EXPECT_EQ(velocity->GetToolTipText(), "Send a value in proportion to hit velocity");
    Show(24, kControlTypeCC);
    EXPECT_EQ(Widget<wxRadioButton>("Momentary_Button")->GetLabel(), "Momentary");
    EXPECT_TRUE(Shown("Display_On_Stroke_Off"));

    Show(24, kControlTypeProgramChange);
    for (const char* hidden : {"Display_0_To_127", "Display_Minus_64_To_63", "Display_On_Stroke_Off", "ID_DISPFMTTEXT"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Shown("Toggle_Button"));
}

TEST_F(ButtonMMCNotePanelsTest, EveryButtonEditIsOneStepWithItsUndoText)
{
    CBaseControlState& state = State(24);
    state.Action = kButtonActionNormal;
    state.SetDisplayFormat(kDisplayFormat0To127);
    state.SetOffValue(0, true);
    state.SetOnValue(127, true);
    state.MultiStep = 1;
    Show(24, kControlTypeCC);
    RunEdits({
        {"the action shown", [&] { Select("Normal_Button"); }, nullptr,
         [&] { return state.Action == kButtonActionNormal; }},
        {"toggle", [&] { Select("Toggle_Button"); }, "Set Button Action",
         [&] { return state.Action == kButtonActionToggle && Enabled("Release_Stroke_Max_Value"); }},
        {"toggle again", [&] { Select("Toggle_Button"); }, nullptr,
         [&] { return state.Action == kButtonActionToggle; }},
        {"a high value", [&] { Enter("Release_Stroke_Max_Value", "100"); }, "Set High Value",
         [&] { return state.GetOnValue() == 100; }},
        {"a low value", [&] { Enter("Press_Stroke_Min_Value", "7"); }, "Set Low Value",
         [&] { return state.GetOffValue() == 7; }},
        {"a low value out of range", [&] { Enter("Press_Stroke_Min_Value", "128"); }, nullptr,
         [&] { return state.GetOffValue() == 7 && Text("Press_Stroke_Min_Value") == "7"; }},
        {"on/off", [&] { Select("Display_On_Stroke_Off"); }, "Set Control Display Format",
         [&] { return state.GetDisplayFormat() == kDisplayFormatOnOff; }},
        {"step", [&] { Select("Step_Button"); }, "Set Button Action",
         [&] { return state.Action == kButtonActionStep && Enabled("Button_Step_Size"); }},
        {"step size 128", [&] { TypeSpin("Button_Step_Size", "128"); }, "Set Button Step Size",
         [&] { return state.MultiStep == 128; }},
        {"step size 128 again", [&] { TypeSpin("Button_Step_Size", "128"); }, nullptr,
         [&] { return state.MultiStep == 128; }},
        {"step size 129", [&] { TypeSpin("Button_Step_Size", "129"); }, nullptr,
         [&] { return state.MultiStep == 128; }},
        {"step size 0", [&] { TypeSpin("Button_Step_Size", "0"); }, nullptr,
         [&] { return state.MultiStep == 128; }},
        {"step size 2", [&] { TypeSpin("Button_Step_Size", "2"); }, "Set Button Step Size",
         [&] { return state.MultiStep == 2; }},
        {"momentary", [&] { Select("Momentary_Button"); }, "Set Button Action",
         [&] { return state.Action == kButtonActionMomentary && !Enabled("Button_Step_Size"); }},
    });
    // Undo of the action selects the previous radio through the observer.
    Template().Undo();
    EXPECT_EQ(state.Action, kButtonActionStep);
    EXPECT_TRUE(Selected("Step_Button"));
    EXPECT_TRUE(Enabled("Button_Step_Size"));
}

// ---- MMC -----------------------------------------------------------------------

TEST_F(ButtonMMCNotePanelsTest, TheMMCPanelShowsTheStoredCommandAndDevice)
{
    const struct
    {
        int Command;
        const char* Radio;
    } cases[] = {
        {1, "ID_STOP"},      {2, "ID_PLAY"},     {3, "ID_DEFPLAY"},   {4, "ID_FORWARD"},  {5, "ID_REWIND"},
        {6, "ID_RECORD"},    {7, "ID_RECEXIT"},  {8, "ID_RECPAUSE"},  {9, "ID_PAUSE"},    {10, "ID_EJECT"},
        {11, "ID_CHASE"},    {12, "ID_ERRRESET"}, {13, "ID_MMCRESET"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Radio);
        State(24).SetMMCControlType(static_cast<eMMCControl>(c.Command));
        State(24).SetMIDIChannelOrMMCDeviceNum(c.Command + 100);
        Show(24, kControlTypeMMC);
        EXPECT_TRUE(Selected(c.Radio));
        EXPECT_EQ(Text("MMC_Device_Number"), wxString::Format("%d", c.Command + 100));
    }
    // A command without a radio: a new panel shows none of them.
    for (int command : {0, 14})
    {
        State(24).SetMMCControlType(static_cast<eMMCControl>(command));
        Show(24, kControlTypeMMC);
        for (const auto& c : cases)
            EXPECT_FALSE(Selected(c.Radio)) << command << " " << c.Radio;
    }
    EXPECT_EQ(Template().GetHistorySize(), 0);
}

TEST_F(ButtonMMCNotePanelsTest, EveryMMCEditIsOneStepWithItsUndoText)
{
    CBaseControlState& state = State(24);
    state.SetMMCControlType(kMMCPlay);
    state.SetMIDIChannelOrMMCDeviceNum(0);
    Show(24, kControlTypeMMC);
    RunEdits({
        {"the command shown", [&] { Select("ID_PLAY"); }, nullptr, [&] { return state.GetMMCControlType() == kMMCPlay; }},
        {"record", [&] { Select("ID_RECORD"); }, "Set Control MMC Command",
         [&] { return state.GetMMCControlType() == kMMCRecord; }},
        {"device 127", [&] { Enter("MMC_Device_Number", "127"); }, "Set Control MIDIChannel / MMC Device",
         [&] { return state.GetMIDIChannelOrMMCDeviceNum() == 127; }},
        {"device 128", [&] { Enter("MMC_Device_Number", "128"); }, nullptr,
         [&] { return state.GetMIDIChannelOrMMCDeviceNum() == 127 && Text("MMC_Device_Number") == "127"; }},
        {"device -1", [&] { Enter("MMC_Device_Number", "-1"); }, nullptr,
         [&] { return state.GetMIDIChannelOrMMCDeviceNum() == 127 && Text("MMC_Device_Number") == "127"; }},
    });
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUndo));
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUndo));
    EXPECT_EQ(state.GetMMCControlType(), kMMCPlay);
    EXPECT_TRUE(Selected("ID_PLAY"));
}

// ---- Note and drum note ------------------------------------------------------------

TEST_F(ButtonMMCNotePanelsTest, TheNotePanelsNameTheNote)
{
    const struct
    {
        int Note;
        const char* Name;
    } cases[] = {{0, "C-2"}, {1, "C#-2"}, {60, "C3"}, {70, "Bb3"}, {127, "G8"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        State(24).SetMIDIControllerLSBNum(static_cast<uint8_t>(c.Note));
        Show(24, kControlTypeNoteOnOff);
        EXPECT_EQ(Text("Note_Number"), wxString::Format("%d", c.Note));
        EXPECT_EQ(Widget<wxStaticText>("ID_NOTENAME")->GetLabel(), c.Name);

        State(71).SetOffValue(c.Note, false);
        Show(71, kControlTypeDrumNote);
        EXPECT_EQ(Text("Note_Number"), wxString::Format("%d", c.Note));
        EXPECT_EQ(Widget<wxStaticText>("ID_NOTENAME")->GetLabel(), c.Name);
    }
}

TEST_F(ButtonMMCNotePanelsTest, TheNotePanelShowsTheStoredActionWithoutStoringOne)
{
    const struct
    {
        int Action;
        const char* Radio; // null: none of the three
    } cases[] = {{0, "Normal_Button"}, {1, "Momentary_Button"}, {2, "Toggle_Button"}, {3, nullptr}, {9, nullptr}};
    Template().SetSaved(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Action);
        State(24).Action = static_cast<eButtonAction>(c.Action);
        // As stored: a type change would make a stepping note normal.
        State(24).SetControlType(kControlTypeNoteOnOff, false);
        ShowStored(24);
        Repaint();
        for (const char* radio : {"Normal_Button", "Momentary_Button", "Toggle_Button"})
            EXPECT_EQ(Selected(radio), c.Radio && std::string(c.Radio) == radio) << radio;
        EXPECT_EQ(State(24).Action, c.Action);
    }
    EXPECT_EQ(Template().GetHistorySize(), 0);
    EXPECT_TRUE(Template().IsSaved());

    // Choosing an action stores it.
    State(24).Action = kButtonActionStep;
    ShowStored(24);
    Select("Toggle_Button");
    Select("Normal_Button");
    EXPECT_EQ(State(24).Action, kButtonActionNormal);
    EXPECT_EQ(LastStep(), "Set Button Action");
}

TEST_F(ButtonMMCNotePanelsTest, EveryNoteEditIsOneStepWithItsUndoText)
{
    CBaseControlState& state = State(24);
    state.SetMIDIControllerLSBNum(60);
    state.SetOffValue(100, false);
    state.Action = kButtonActionNormal;
    Show(24, kControlTypeNoteOnOff);
    RunEdits({
        {"a note", [&] { Enter("Note_Number", "61"); }, "Set Control LSB",
         [&] { return state.GetMIDIControllerLSBNum() == 61; }},
        {"a note out of range", [&] { Enter("Note_Number", "128"); }, nullptr,
         [&] { return state.GetMIDIControllerLSBNum() == 61 && Text("Note_Number") == "61"; }},
        {"a velocity", [&] { Enter("Note_Velocity", "90"); }, "Set Low Value",
         [&] { return state.GetOffValue() == 90; }},
        {"momentary", [&] { Select("Momentary_Button"); }, "Set Button Action",
         [&] { return state.Action == kButtonActionMomentary; }},
    });
    Repaint();
    EXPECT_EQ(Widget<wxStaticText>("ID_NOTENAME")->GetLabel(), "C#3");
}

TEST_F(ButtonMMCNotePanelsTest, EveryDrumNoteEditIsOneStepWithItsUndoText)
{
    CBaseControlState& state = State(70);
    state.SetOffValue(36, false);
    state.SetOnValue(64, false);
    state.SetDrumAutoOffTime(10);
    state.SetDrumOffSync(0);
    Show(70, kControlTypeDrumNote);
    EXPECT_EQ(Text("Velocity_Curve"), "64");
    EXPECT_EQ(Text("Auto_Off"), "10");
    EXPECT_EQ(Widget<wxChoice>("Off_Sync")->GetSelection(), 0);
    RunEdits({
        {"a note", [&] { Enter("Note_Number", "38"); }, "Set Low Value", [&] { return state.GetOffValue() == 38; }},
        {"a curve", [&] { Enter("Velocity_Curve", "3"); }, "Set High Value", [&] { return state.GetOnValue() == 3; }},
        {"an auto-off time", [&] { Enter("Auto_Off", "127"); }, "Set Drum Auto Off Time",
         [&] { return state.GetDrumAutoOffTime() == 127; }},
        {"auto-off 128", [&] { Enter("Auto_Off", "128"); }, nullptr,
         [&] { return state.GetDrumAutoOffTime() == 127 && Text("Auto_Off") == "127"; }},
        {"the off sync shown", [&] { Choose("Off_Sync", 0); }, nullptr, [&] { return state.GetDrumOffSync() == 0; }},
        {"another off sync", [&] { Choose("Off_Sync", 1); }, "Set Drum Off Sync",
         [&] { return state.GetDrumOffSync() == 1; }},
    });
    // An off sync without an item leaves the choice as it was.
    state.SetDrumOffSync(5);
    Repaint();
    EXPECT_EQ(Widget<wxChoice>("Off_Sync")->GetSelection(), 1);
    Choose("Off_Sync", 0);
    EXPECT_EQ(state.GetDrumOffSync(), 0);
}

// The dump holds the times of the drum pads only: a drum note read onto
// another button shows no times that a save would lose.
TEST_F(ButtonMMCNotePanelsTest, ADrumNoteShowsTimesOnlyOnADrumPad)
{
    const char* const times[] = {"ID_AUTOOFFTEXT", "Auto_Off", "ID_OFFSYNCTEXT", "Off_Sync"};
    for (const int id : {70, 77, 24, 50})
    {
        Show(id, kControlTypeDrumNote);
        const bool pad = id >= 70;
        EXPECT_TRUE(Shown("Note_Number")) << id;
        EXPECT_TRUE(Shown("Velocity_Curve")) << id;
        for (const char* name : times)
            EXPECT_EQ(Shown(name), pad) << name << " of control " << id;
    }
}

// ---- Looking changes nothing -------------------------------------------------------

TEST_F(ButtonMMCNotePanelsTest, LookingAtEveryControlOfEveryTypeChangesNothing)
{
    const int ids[] = {0, 8, 16, 24, 56, 62, 64, 66, 70};
    const eMIDIControlType types[] = {kControlTypeDisabled, kControlTypeCC,       kControlTypeNRPN,
                                      kControlTypeSysEx,    kControlTypeMMC,      kControlTypeNoteOnOff,
                                      kControlTypeProgramChange, kControlTypePitchBend, kControlTypeDrumNote};
    Template().SetSaved(true);
    for (int id : ids)
    {
        for (eMIDIControlType type : types)
        {
            SCOPED_TRACE(testing::Message() << "control " << id << " type " << type);
            CBaseControlState& state = State(id);
            state.SetControlType(type, true);
            // Values that no widget shows as they are.
            state.Action = kButtonActionStep;
            state.MultiStep = 0;
            state.SetDisplayFormat(static_cast<eDisplayFormat>(5));
            state.SetPotCatchup(static_cast<eCatchupType>(7));
            state.SetMMCControlType(static_cast<eMMCControl>(0));
            state.SetDrumOffSync(9);
            state.SetMIDIChannelOrMMCDeviceNum(0);
            const CBaseControlState before = state;
            const int snapshot = state.GetSnapshotValue();
            ShowStored(id);
            Repaint();
            Window().Hide();
            EXPECT_TRUE(state == before);
            EXPECT_EQ(state.GetSnapshotValue(), snapshot);
            EXPECT_EQ(state.GetDrumOffSync(), 9);
        }
    }
    EXPECT_EQ(Template().GetHistorySize(), 0);
    EXPECT_TRUE(Template().IsSaved());
}
} // namespace
