#include "Common/model/BaseControlState.h"
#include "tests/Common/dialogs/PanelFixture.h"

#include <wx/stattext.h>

namespace
{
class SnapPotSysExPanelsTest : public PanelFixture
{
};

// ---- Snapshot value ----------------------------------------------------------

TEST_F(SnapPotSysExPanelsTest, TheSnapshotFieldIsLabelledDefaultValueAndFollowsTheButtonsAction)
{
    State(24).Action = kButtonActionNormal;
    Show(24, kControlTypeCC);
    EXPECT_EQ(Widget<wxStaticText>("ID_SNAPLABEL")->GetLabel(), "Default value:");
    EXPECT_FALSE(Enabled("Snapshot_Value")) << "a normal button has no snapshot value";
    Select("Toggle_Button");
    EXPECT_EQ(LastStep(), "Set Button Action");
    EXPECT_TRUE(Enabled("Snapshot_Value")) << "told by the action";
    MainWindow()->GetCurrentTemplate()->Undo();
    EXPECT_FALSE(Enabled("Snapshot_Value"));
}

TEST_F(SnapPotSysExPanelsTest, ANewHighValueClampsTheSnapshotValueShown)
{
    CBaseControlState& state = State(0);
    state.SetOffValue(0, false);
    state.SetOnValue(127, false);
    state.SetSnapshotValue(100);
    Show(0, kControlTypeCC);
    NumberTextCtrl* snapshot = Widget<NumberTextCtrl>("Snapshot_Value");
    EXPECT_EQ(snapshot->GetValue(), "100");
    Enter("High_Value", "64");
    EXPECT_EQ(LastStep(), "Set High Value");
    EXPECT_EQ(state.GetSnapshotValue(), 64);
    EXPECT_EQ(snapshot->GetValue(), "64");
    EXPECT_EQ(snapshot->GetMin(), 0);
    EXPECT_EQ(snapshot->GetMax(), 64);
    RunEdits({
        {"a value above the high value", [&] { Enter("Snapshot_Value", "65"); }, nullptr,
         [&] { return state.GetSnapshotValue() == 64 && snapshot->GetValue() == "64"; }},
        {"a value inside the range", [&] { Enter("Snapshot_Value", "10"); }, "Set Snapshot Value",
         [&] { return state.GetSnapshotValue() == 10; }},
    });
}

TEST_F(SnapPotSysExPanelsTest, AnEnteredSnapshotValueStaysShownAndTheNextEntryIsTaken)
{
    CBaseControlState& state = State(0);
    state.SetSnapshotValue(0);
    Show(0, kControlTypeCC);
    NumberTextCtrl* snapshot = Widget<NumberTextCtrl>("Snapshot_Value");
    RunEdits({
        {"63", [&] { Enter("Snapshot_Value", "63"); }, "Set Snapshot Value",
         [&] { return state.GetSnapshotValue() == 63 && snapshot->GetValue() == "63"; }},
        {"0", [&] { Enter("Snapshot_Value", "0"); }, "Set Snapshot Value",
         [&] { return state.GetSnapshotValue() == 0 && snapshot->GetValue() == "0"; }},
    });
}

// ---- Pot -----------------------------------------------------------------------

TEST_F(SnapPotSysExPanelsTest, ThePotPanelShowsTheStoredFormatAndPickup)
{
    const char* radios[] = {"Display_0_To_127", "Display_Minus_64_To_63", "REL_1", "REL_2", "A_POT"};
    const struct
    {
        int Format;
        const char* Radio; // null: none selected
        bool Is14Bit;
    } cases[] = {
        {0, "Display_0_To_127", false}, {1, "Display_Minus_64_To_63", false}, {6, "REL_1", false},
        {7, "REL_2", false},            {17, "A_POT", false},                  {9, nullptr, true},
        {5, nullptr, false},            {3, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.Format);
        State(8).SetDisplayFormat(static_cast<eDisplayFormat>(c.Format));
        Show(8, kControlTypeCC);
        EXPECT_EQ(Widget<wxCheckBox>("Send_14_Bit_Values")->GetValue(), c.Is14Bit);
        for (const char* radio : radios)
        {
            EXPECT_EQ(Selected(radio), c.Radio && std::string(c.Radio) == radio) << radio;
            EXPECT_EQ(Enabled(radio), !c.Is14Bit) << radio;
        }
        EXPECT_EQ(Widget<NumberTextCtrl>("High_Value")->GetMax(), c.Is14Bit ? 16383 : 127);
        EXPECT_EQ(State(8).GetDisplayFormat(), c.Format) << "showing changes nothing";
    }
    EXPECT_EQ(Template().GetHistorySize(), 0);

    for (int catchup : {0, 1, 2})
    {
        State(0).SetPotCatchup(static_cast<eCatchupType>(catchup));
        Show(0, kControlTypeCC);
        EXPECT_EQ(Widget<wxChoice>("Pot_Strategy")->GetSelection(), catchup);
        EXPECT_EQ(Widget<wxCheckBox>("Do_Pot_Pickup")->GetValue(), catchup == 1);
    }
}

TEST_F(SnapPotSysExPanelsTest, ThePotPanelShowsWhatTheControlCanDo)
{
    const struct
    {
        int ID;
        const char* What;
        bool Formats0To127; // the 0..127 and -64..63 radios
        bool Fourteen;
        bool Strategy;
    } cases[] = {
        {0, "a pot", true, false, true},        {16, "a slider", true, false, true},
        {8, "an encoder", true, true, false},   {64, "the pitch-bend wheel", false, false, false},
        {65, "the modulation wheel", false, false, false}, {66, "a pad axis", true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        Show(c.ID, c.ID == 64 ? kControlTypePitchBend : kControlTypeCC);
        EXPECT_EQ(Shown("Display_0_To_127"), c.Formats0To127);
        EXPECT_EQ(Shown("Display_Minus_64_To_63"), c.Formats0To127);
        EXPECT_EQ(Shown("ID_DISPFMTTEXT"), c.Formats0To127);
        EXPECT_TRUE(Shown("REL_1"));
        EXPECT_TRUE(Shown("A_POT"));
        EXPECT_EQ(Shown("Send_14_Bit_Values"), c.Fourteen);
        EXPECT_EQ(Shown("Pot_Strategy"), c.Strategy);
        EXPECT_EQ(Shown("ID_CATCHUPTEXT"), c.Strategy);
        EXPECT_FALSE(Shown("Do_Pot_Pickup")) << "this product has strategies instead";
        EXPECT_FALSE(Shown("ID_NODISPLAYFORMAT"));
    }
}

TEST_F(SnapPotSysExPanelsTest, EveryPotEditIsOneStepWithItsUndoText)
{
    CBaseControlState& state = State(8);
    state.SetDisplayFormat(kDisplayFormatRel1);
    state.SetPotCatchup(kCatchupOff);
    Show(8, kControlTypeCC);
    RunEdits({
        {"the format shown", [&] { Select("REL_1"); }, nullptr,
         [&] { return state.GetDisplayFormat() == kDisplayFormatRel1; }},
        {"-64 to 63", [&] { Select("Display_Minus_64_To_63"); }, "Set Control Display Format",
         [&] { return state.GetDisplayFormat() == kDisplayFormatMinus64To63; }},
        {"14 bits", [&] { Click("Send_14_Bit_Values", true); }, "Set Control Display Format",
         [&] { return state.GetDisplayFormat() == kDisplayFormat14Bit && !Enabled("REL_2"); }},
        {"a 14-bit high value", [&] { Enter("High_Value", "16383"); }, "Set High Value",
         [&] { return state.GetOnValue() == 16383; }},
        {"above 14 bits", [&] { Enter("High_Value", "16384"); }, nullptr,
         [&] { return state.GetOnValue() == 16383 && Text("High_Value") == "16383"; }},
        {"back from 14 bits", [&] { Click("Send_14_Bit_Values", false); }, "Set Control Display Format",
         [&] { return state.GetDisplayFormat() == kDisplayFormat0To127 && Selected("Display_0_To_127"); }},
        {"A-Pot", [&] { Select("A_POT"); }, "Set Control Display Format",
         [&] { return state.GetDisplayFormat() == kDisplayFormatAPot; }},
        {"pick up", [&] { Click("Do_Pot_Pickup", true); }, "Edit Control Pot Strategy",
         [&] { return state.GetPotCatchup() == kCatchupOn; }},
        {"pick up again", [&] { Click("Do_Pot_Pickup", true); }, "Edit Control Pot Strategy",
         [&] { return state.GetPotCatchup() == kCatchupOn; }},
        {"the strategy shown", [&] { Choose("Pot_Strategy", 1); }, nullptr,
         [&] { return state.GetPotCatchup() == kCatchupOn; }},
        {"the global strategy", [&] { Choose("Pot_Strategy", 2); }, "Edit Control Pot Strategy",
         [&] { return state.GetPotCatchup() == kCatchupDefault; }},
        {"a low value", [&] { Enter("Low_Value", "5"); }, "Set Low Value",
         [&] { return state.GetOffValue() == 5; }},
    });
}

// ---- SysEx ---------------------------------------------------------------------

TEST_F(SnapPotSysExPanelsTest, EveryKeystrokeChecksTheMessage)
{
    Show(24, kControlTypeSysEx);
    const struct
    {
        const char* Text;
        const char* Status;
    } cases[] = {
        {"43 10 DV", "Messsage OK!"},
        {"43 10 dv 7f", "Messsage OK!"},
        {"4", "Message is too short"},
        {"43 1", "Message contains an incomplete byte (pad with zeros)"},
        {"43 1G", "Message contains non-hex characters (use 0-9, A-F)"},
        {"4310", "Message is not properly space delimited"},
        {"DV 10 DV", "Message contains more than one data position (DV)"},
        {"F0 43", "Messsage contains a value greater than 127 (0x7F)"},
        {"00 01 02 03 04 05 06 07 08 09 0A 0B 0C", "Message is too long"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text);
        Type("Sys_Ex_Message", c.Text);
        EXPECT_EQ(Text("Message_Status"), c.Status);
        EXPECT_EQ(Enabled("ID_SETBUTTON"), std::string(c.Status) == "Messsage OK!");
        EXPECT_FALSE(Enabled("Message_Status"));
    }
    EXPECT_EQ(Template().GetHistorySize(), 0) << "typing stores nothing";
}

// The lines a field shows the text in: a multi-line field breaks it at
// blanks where the next word would not fit the width.
std::vector<wxString> LinesShown(const wxTextCtrl& field, const wxString& text, int width)
{
    if (!field.IsMultiLine())
        return {text};
    std::vector<wxString> lines;
    wxString line;
    for (const wxString& word : wxSplit(text, ' ', '\0'))
    {
        const wxString longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && field.GetTextExtent(longer).x > width)
        {
            lines.push_back(line);
            line = word;
        }
        else
        {
            line = longer;
        }
    }
    lines.push_back(line);
    return lines;
}

TEST_F(SnapPotSysExPanelsTest, EveryCheckTextFitsItsFieldAsLaidOut)
{
    Show(24, kControlTypeSysEx);
    wxYield();
    wxTextCtrl* field = Widget<wxTextCtrl>("Message_Status");
    // Inside the field's frame.
    const wxSize area = field->GetSize() - wxSize(2, 2);
    const int lineHeight = field->GetCharHeight();
    const char* const texts[] = {
        "Messsage OK!",
        "Message is too long",
        "Message is too short",
        "Message contains an incomplete byte (pad with zeros)",
        "Message contains non-hex characters (use 0-9, A-F)",
        "Message is not properly space delimited",
        "Message contains more than one data position (DV)",
        "Message is not formatted correctly",
        "Message too long",
        "Value appears after message end (FO)",
        "Messsage contains a value greater than 127 (0x7F)",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        const std::vector<wxString> lines = LinesShown(*field, text, area.x);
        for (const wxString& line : lines)
            EXPECT_LE(field->GetTextExtent(line).x, area.x) << line;
        EXPECT_LE(static_cast<int>(lines.size()) * lineHeight, area.y) << lines.size() << " lines";

        // Where a field of several lines itself puts the last character.
        if (field->IsMultiLine())
        {
            field->ChangeValue(text);
            wxYield();
            const wxPoint last = field->PositionToCoords(field->GetLastPosition() - 1);
            EXPECT_NE(last, wxDefaultPosition) << "the field cannot tell";
            EXPECT_LE(last.y + lineHeight, area.y);
        }
    }
}

TEST_F(SnapPotSysExPanelsTest, SetStoresTheMessageAndUndoShowsTheStoredOneAgain)
{
    CSysExControlData typed;
    ASSERT_TRUE(ParseSysExControlData(typed, "41 DV", nullptr));
    State(24).SetSysExData(typed);
    Show(24, kControlTypeSysEx);
    // As the type change left it, as the dump holds it.
    const CSysExControlData stored = State(24).GetSysExData();
    EXPECT_EQ(Text("Sys_Ex_Message"), "41 DV ");
    EXPECT_EQ(Text("Message_Status"), "Messsage OK!");

    Type("Sys_Ex_Message", "43 10 dv 02");
    Press("ID_SETBUTTON");
    EXPECT_EQ(LastStep(), "Set Control SysEx Data");
    const CSysExControlData& data = State(24).GetSysExData();
    EXPECT_EQ(data.Length, 5);
    EXPECT_EQ(data.ValuePosition, 3);
    EXPECT_EQ(data.Data[0], 0x43);
    EXPECT_EQ(data.Data[1], 0x10);
    EXPECT_EQ(data.Data[3], 0x02);
    EXPECT_EQ(Text("Sys_Ex_Message"), "43 10 dv 02") << "the text stays as typed";

    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUndo));
    EXPECT_EQ(State(24).GetSysExData(), stored);
    EXPECT_EQ(Text("Sys_Ex_Message"), "41 DV ");
    EXPECT_EQ(Text("Message_Status"), "Messsage OK!");
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdRedo));
    EXPECT_EQ(Text("Sys_Ex_Message"), "43 10 DV 02 ");

    // A message that does not parse cannot be set, and a repaint keeps what
    // is being typed.
    Type("Sys_Ex_Message", "43 1");
    EXPECT_FALSE(Enabled("ID_SETBUTTON"));
    // Nobody can press it; its handler refuses all the same.
    Send(Widget<wxButton>("ID_SETBUTTON"), wxEVT_BUTTON, 0);
    Repaint();
    EXPECT_EQ(Text("Sys_Ex_Message"), "43 1");
    EXPECT_EQ(Template().GetHistorySize(), 1);
}
} // namespace
