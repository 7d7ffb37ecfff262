#include "Common/app/DevicePanel.h"
#include "Common/dialogs/ChoiceValues.h"
#include "Common/dialogs/AutoCompleteHistory.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/dialogs/EditPanel.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"
#include "Common/model/TemplateGroupData.h"
#include "tests/Common/dialogs/PanelFixture.h"
#include "tests/support/PasteText.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace
{
using Names = std::vector<std::string>;

class SettingsWindowTest : public PanelFixture
{
protected:
    // Shows a control of the current template as a double click does, the
    // window left as it is (shown or not).
    void Show(int id, eMIDIControlType type)
    {
        State(id).SetControlType(type, true);
        Placed(id).ShowInEditWindow(false);
    }

    // The classes of what the window's sizer holds, top to bottom.
    Names Stack()
    {
        Names names;
        for (const wxSizerItem* item : Window().GetSizer()->GetChildren())
            names.push_back(wxString(item->GetWindow()->GetClassInfo()->GetClassName()).utf8_string());
        return names;
    }

    static Names Items(const wxChoice& choice)
    {
        Names items;
        for (unsigned i = 0; i < choice.GetCount(); ++i)
            items.push_back(choice.GetString(i).utf8_string());
        return items;
    }

    // The values the items stand for.
    static std::vector<int> Values(const wxChoice& choice)
    {
        std::vector<int> values;
        for (unsigned i = 0; i < choice.GetCount(); ++i)
            values.push_back(GetValue(&choice, static_cast<int>(i)));
        return values;
    }
};

// ---- Type choice and stacks ------------------------------------------------

TEST_F(SettingsWindowTest, TheTypeChoiceOffersWhatTheControlCanSend)
{
    struct SItems
    {
        Names Texts;
        std::vector<int> Types;
    };
    const SItems buttonTypes = {{"Disabled", "CC", "NRPN", "RPN", "SysEx", "Program Change", "MMC", "Note On/Off"},
                                {0, 1, 2, 3, 4, 9, 5, 6}};
    const SItems padTypes = {{"Disabled", "CC", "NRPN", "RPN", "SysEx", "Program Change", "MMC", "Drum Note"},
                             {0, 1, 2, 3, 4, 9, 5, 11}};
    const SItems potTypes = {{"Disabled", "CC", "NRPN", "RPN", "SysEx"}, {0, 1, 2, 3, 4}};
    const SItems bendTypes = {{"Disabled", "CC", "NRPN", "RPN", "SysEx", "Pitch Bend"}, {0, 1, 2, 3, 4, 10}};
    const struct
    {
        int ID;
        const char* What;
        const SItems& Expected;
    } cases[] = {
        {24, "a button", buttonTypes},       {56, "a transport button", buttonTypes},
        {62, "the sustain pedal", buttonTypes}, {70, "a drum pad", padTypes},
        {77, "the last drum pad", padTypes}, {0, "a pot", potTypes},
        {8, "an encoder", potTypes},         {16, "a slider", potTypes},
        {63, "the expression pedal", potTypes}, {64, "the pitch-bend wheel", bendTypes},
        {65, "the modulation wheel", potTypes}, {66, "an X/Y pad axis", bendTypes},
        {69, "the last pad axis", bendTypes},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        Window().Hide();
        Show(c.ID, kControlTypeDisabled);
        wxChoice* type = Widget<wxChoice>("Type");
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(Items(*type), c.Expected.Texts);
        EXPECT_EQ(Values(*type), c.Expected.Types);
        EXPECT_EQ(type->GetStringSelection(), "Disabled");
    }
}

TEST_F(SettingsWindowTest, EachKindAndTypeGetsItsStackOfPanels)
{
    const struct
    {
        int ID;
        int Type;
        Names Expected;
    } cases[] = {
        {24, 0, {"CGenericDialog"}},
        {24, 1, {"CGenericDialog", "CMIDIChannelDialog", "CCCDialog", "CSnapValueDialog", "CButtonDialog"}},
        {24, 2, {"CGenericDialog", "CMIDIChannelDialog", "CNRPNDialog", "CSnapValueDialog", "CButtonDialog"}},
        {24, 3, {"CGenericDialog", "CMIDIChannelDialog", "CNRPNDialog", "CSnapValueDialog", "CButtonDialog"}},
        {24, 4, {"CGenericDialog", "CSysExDialog", "CSnapValueDialog", "CButtonDialog"}},
        {24, 5, {"CGenericDialog", "CMMCDialog"}},
        {24, 6, {"CGenericDialog", "CMIDIChannelDialog", "CNoteOnDialog"}},
        {24, 7, {"CGenericDialog", "CMIDIChannelDialog", "CNoteOnDialog"}},
        {24, 9, {"CGenericDialog", "CMIDIChannelDialog", "wxStaticLine", "CSnapValueDialog", "CButtonDialog"}},
        {70, 11, {"CGenericDialog", "CMIDIChannelDialog", "CDrumnoteDialog"}},
        {24, 8, {}},
        {24, 10, {}},
        {24, 12, {}},
        {0, 0, {"CGenericDialog"}},
        {0, 1, {"CGenericDialog", "CMIDIChannelDialog", "CCCDialog", "CSnapValueDialog", "CPotDialog"}},
        {0, 2, {"CGenericDialog", "CMIDIChannelDialog", "CNRPNDialog", "CSnapValueDialog", "CPotDialog"}},
        {0, 3, {"CGenericDialog", "CMIDIChannelDialog", "CNRPNDialog", "CSnapValueDialog", "CPotDialog"}},
        {0, 4, {"CGenericDialog", "CSysExDialog", "CSnapValueDialog", "CPotDialog"}},
        {64, 10, {"CGenericDialog", "CMIDIChannelDialog", "CPotDialog"}},
        {0, 12, {"CGenericDialog", "CMIDIChannelDialog", "wxPanel"}},
        {0, 5, {}},
        {0, 9, {}},
        {0, 11, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "control " << c.ID << " type " << c.Type);
        // Shown again while shown, the same control would only be refreshed.
        Window().Hide();
        Show(c.ID, static_cast<eMIDIControlType>(c.Type));
        EXPECT_TRUE(Window().IsShown()) << "shown even when empty";
        EXPECT_EQ(Stack(), c.Expected);
    }
}

TEST_F(SettingsWindowTest, AControlOfNeitherKindGetsAnEmptyWindow)
{
    CBaseControlState imported;
    imported.SetControlType(kControlTypeCC, true);
    CPlacedControl(86, &imported).ShowInEditWindow(false);
    EXPECT_TRUE(Window().IsShown());
    EXPECT_TRUE(Stack().empty());
}

TEST_F(SettingsWindowTest, ATypeChosenRebuildsTheStackAtTheNextIdlePassAndUndoRebuildsItBack)
{
    Show(0, kControlTypeCC);
    const std::vector<CEditPanel*> before = Window().GetPanels();
    Choose("Type", "NRPN");
    EXPECT_EQ(State(0).GetControlType(), kControlTypeNRPN);
    EXPECT_EQ(Window().GetPanels(), before) << "no panel goes inside the handler";
    EXPECT_EQ(Window().GetControlID(), -1);
    EXPECT_EQ(UndoLabel(), "&Undo Set Control Type\tCtrl+Z");

    RunIdle(1);
    EXPECT_EQ(Stack(), (Names{"CGenericDialog", "CMIDIChannelDialog", "CNRPNDialog", "CSnapValueDialog", "CPotDialog"}));
    EXPECT_EQ(Widget<wxChoice>("Type")->GetStringSelection(), "NRPN");
    EXPECT_EQ(Window().GetControlID(), 0);

    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUndo));
    EXPECT_EQ(State(0).GetControlType(), kControlTypeCC);
    RunIdle(1);
    EXPECT_EQ(Stack(), (Names{"CGenericDialog", "CMIDIChannelDialog", "CCCDialog", "CSnapValueDialog", "CPotDialog"}));
    EXPECT_EQ(Widget<wxChoice>("Type")->GetStringSelection(), "CC");

    // The type it has already makes no step.
    Choose("Type", "CC");
    EXPECT_FALSE(Template().CanUndo());
    RunIdle(1);
    EXPECT_EQ(Stack(), (Names{"CGenericDialog", "CMIDIChannelDialog", "CCCDialog", "CSnapValueDialog", "CPotDialog"}));
}

TEST_F(SettingsWindowTest, ShowingTheSameControlKeepsThePanelsAndAnotherReplacesThem)
{
    Show(0, kControlTypeCC);
    const std::vector<CEditPanel*> panels = Window().GetPanels();
    const wxWeakRef<CEditPanel> generic(panels.front());
    State(0).SetMIDIControllerLSBNum(33);
    Placed(0).ShowInEditWindow(false);
    EXPECT_EQ(Window().GetPanels(), panels);
    EXPECT_EQ(Widget<NumberTextCtrl>("CC_Number")->GetValue(), "33") << "the panels read the state again";

    Show(1, kControlTypeCC);
    EXPECT_EQ(Window().GetControlID(), 1);
    RunIdle(1);
    EXPECT_FALSE(generic) << "the old panels are gone after the idle pass";
    EXPECT_TRUE(MainWindow()->GetDevicePanel()->GetSelection().Contains(Placed(1)));
}

// ---- Edits and their undo texts -------------------------------------------

TEST_F(SettingsWindowTest, EveryEditIsOneStepWithItsUndoText)
{
    Show(24, kControlTypeCC);
    CBaseControlState& state = State(24);
    state.SetName("");
    const struct
    {
        const char* What;
        std::function<void()> Edit;
        const char* Step; // null: no step
        std::function<bool()> Done;
    } cases[] = {
        {"typing a name", [&] { Widget<wxTextCtrl>("Name")->SetValue("A"); }, "Set Control Name",
         [&] { return state.GetName() == "A"; }},
        {"choosing the common ports", [&] { Choose("Midi_Port_Group", "Common ports"); },
         "Set Control MIDI Port Group", [&] { return state.GetMIDIPortGroup() == kGroupCommon; }},
        {"choosing the common ports again", [&] { Choose("Midi_Port_Group", "Common ports"); }, nullptr,
         [&] { return state.GetMIDIPortGroup() == kGroupCommon; }},
        {"choosing its own ports", [&] { Choose("Midi_Port_Group", "As below:"); }, "Set Control MIDI Port Group",
         [&] { return state.GetMIDIPortGroup() == kGroupOwn; }},
        {"switching MIDI port 2 on", [&] { Click("Enable_Midi_Port_2", true); }, "Enable Control MIDI Port 2",
         [&] { return state.GetEnableMIDIPort2() && state.GetEnableMIDIPort1(); }},
        {"switching MIDI port 1 off", [&] { Click("Enable_Midi_Port_1", false); }, "Disable Control MIDI Port 1",
         [&] { return !state.GetEnableMIDIPort1() && state.GetEnableMIDIPort2(); }},
        {"switching USB port 2 on", [&] { Click("Enable_USB_Port_B", true); }, "Enable Control USB Port 2",
         [&] { return !state.GetEnableMIDIUSBPort() && state.GetEnableMIDIUSBPort2() && !state.GetEnableMIDIUSBPort3(); }},
        {"switching USB port 2 off", [&] { Click("Enable_USB_Port_B", false); }, "Disable Control MIDI Port USB 2",
         [&] { return !state.GetEnableMIDIUSBPort() && !state.GetEnableMIDIUSBPort2(); }},
        {"switching USB port 3 on", [&] { Click("Enable_USB_Port_C", true); }, "Enable Control USB Port 3",
         [&] { return state.GetEnableMIDIUSBPort3(); }},
        {"switching USB port 1 on", [&] { Click("Enable_USB_Port", true); }, "Enable Control USB Port 1",
         [&] { return state.GetEnableMIDIUSBPort() && !state.GetEnableMIDIUSBPort3(); }},
        {"switching USB port 1 off", [&] { Click("Enable_USB_Port", false); }, "Disable Control MIDI Port USB",
         [&] { return !state.GetEnableMIDIUSBPort(); }},
        {"switching USB port 3 on again", [&] { Click("Enable_USB_Port_C", true); }, "Enable Control USB Port 3",
         [&] { return state.GetEnableMIDIUSBPort3(); }},
        {"switching USB port 3 off", [&] { Click("Enable_USB_Port_C", false); }, "Disable Control MIDI Port USB 3",
         [&] { return !state.GetEnableMIDIUSBPort() && !state.GetEnableMIDIUSBPort2() && !state.GetEnableMIDIUSBPort3(); }},
        {"switching MIDI port 1 on", [&] { Click("Enable_Midi_Port_1", true); }, "Enable Control MIDI Port 1",
         [&] { return state.GetEnableMIDIPort1() && state.GetEnableMIDIPort2(); }},
        {"choosing the keyboard channel", [&] { Choose("Midi_Chanel_Group", "Keyboard"); },
         "Set Control MIDI Channel Group", [&] { return state.GetMIDIChanGroup() == kGroupKeyboard; }},
        {"choosing its own channel", [&] { Choose("Midi_Chanel_Group", "As below:"); },
         "Set Control MIDI Channel Group", [&] { return state.GetMIDIChanGroup() == kGroupOwn; }},
        {"entering channel 16", [&] { Enter("Midi_Channel", "16"); }, "Set Control MIDIChannel / MMC Device",
         [&] { return state.GetMIDIChannelOrMMCDeviceNum() == 16; }},
        {"entering channel 17", [&] { Enter("Midi_Channel", "17"); }, nullptr,
         [&] { return state.GetMIDIChannelOrMMCDeviceNum() == 16; }},
        {"entering controller 42", [&] { Enter("CC_Number", "42"); }, "Set Control LSB",
         [&] { return state.GetMIDIControllerLSBNum() == 42; }},
        {"entering controller 42 again", [&] { Enter("CC_Number", "42"); }, nullptr,
         [&] { return state.GetMIDIControllerLSBNum() == 42; }},
        {"entering controller 128", [&] { Enter("CC_Number", "128"); }, nullptr,
         [&] { return state.GetMIDIControllerLSBNum() == 42; }},
        {"choosing NRPN", [&] { Choose("Type", "NRPN"); RunIdle(1); }, "Set Control Type",
         [&] { return state.GetControlType() == kControlTypeNRPN; }},
        {"entering an MSB", [&] { Enter("Most_Significant_Byte", "3"); }, "Set Control MSB",
         [&] { return state.GetMIDIControllerMSBNum() == 3 && state.GetMIDIControllerLSBNum() == 42; }},
        {"entering an LSB", [&] { Enter("Least_Significant_Byte", "4"); }, "Set Control LSB",
         [&] { return state.GetMIDIControllerLSBNum() == 4 && state.GetMIDIControllerMSBNum() == 3; }},
    };
    int steps = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        c.Edit();
        if (c.Step)
        {
            ++steps;
            EXPECT_EQ(LastStep(), c.Step);
            EXPECT_EQ(UndoLabel(), wxString("&Undo ") + c.Step + "\tCtrl+Z");
        }
        EXPECT_EQ(Template().GetHistorySize(), steps);
        EXPECT_TRUE(c.Done());
    }
}

TEST_F(SettingsWindowTest, UndoingAnExclusiveUSBPortPutsBothPortsBack)
{
    Show(24, kControlTypeCC);
    State(24).SetEnableMIDIUSBPort(true);
    Click("Enable_USB_Port_C", true);
    EXPECT_FALSE(Widget<wxCheckBox>("Enable_USB_Port")->GetValue()) << "the other box is cleared";
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUndo));
    EXPECT_TRUE(State(24).GetEnableMIDIUSBPort());
    EXPECT_FALSE(State(24).GetEnableMIDIUSBPort3());
    EXPECT_TRUE(Widget<wxCheckBox>("Enable_USB_Port")->GetValue());
    EXPECT_FALSE(Widget<wxCheckBox>("Enable_USB_Port_C")->GetValue());
}

TEST_F(SettingsWindowTest, TypingANameMakesAStepPerCharacter)
{
    Show(24, kControlTypeCC);
    State(24).SetName("");
    Widget<wxTextCtrl>("Name")->SetValue("A");
    Widget<wxTextCtrl>("Name")->SetValue("Ab");
    EXPECT_EQ(Template().GetHistorySize(), 2);
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdUndo));
    EXPECT_EQ(State(24).GetName(), "A");
    EXPECT_EQ(Widget<wxTextCtrl>("Name")->GetValue(), "A");
    EXPECT_EQ(Template().GetHistorySize(), 2) << "showing the undone name makes no step";
}

TEST_F(SettingsWindowTest, APastedNameIsTheNameTheControlKeeps)
{
    Show(24, kControlTypeCC);
    wxTextCtrl* name = Widget<wxTextCtrl>("Name");
    name->SelectAll();
    PasteText(name, wxString::FromUTF8("A\tB\xC3\xA9" "CDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(name->GetValue(), "ABCDEFGH");
    EXPECT_EQ(State(24).GetName(), "ABCDEFGH");
    EXPECT_EQ(Template().GetHistorySize(), 1);
    EXPECT_EQ(m_beeps, 1);
}

// A saved name keeps no blanks at its end, so neither does the control's:
// blanks typed or pasted at the end make no step of their own, and once
// the entry ends the field shows the name as kept. A blank between words
// stays.
TEST_F(SettingsWindowTest, ANameKeepsNoBlanksAtItsEnd)
{
    Show(24, kControlTypeCC);
    State(24).SetName("");
    wxTextCtrl* name = Widget<wxTextCtrl>("Name");
    for (const char* typed : {"L", "Lo", "Lo ", "Lo Q", "Lo Q ", "Lo Q  "})
        name->SetValue(typed);
    EXPECT_EQ(State(24).GetName(), "Lo Q");
    EXPECT_EQ(Template().GetHistorySize(), 3);

    name->SelectAll();
    PasteText(name, "Lead   ");
    EXPECT_EQ(State(24).GetName(), "Lead");
    EXPECT_EQ(Template().GetHistorySize(), 4);
    // The entry ends when the field loses the keys.
    wxFocusEvent leave(wxEVT_KILL_FOCUS, name->GetId());
    leave.SetEventObject(name);
    name->ProcessWindowEvent(leave);
    EXPECT_EQ(name->GetValue(), "Lead");

    // Nothing but blanks is no name.
    name->SelectAll();
    PasteText(name, "  ");
    EXPECT_EQ(State(24).GetName(), "");
    name->ProcessWindowEvent(leave);
    EXPECT_EQ(name->GetValue(), "");
}

// ---- What the panels show --------------------------------------------------

TEST_F(SettingsWindowTest, APortGroupShowsTheGroupsPortsAndLocksTheSwitches)
{
    CTemplateGroupData& groups = *Template().GetGroups();
    groups.CommonMIDIPort1 = 0;
    groups.CommonMIDIPort2 = 1;
    groups.CommonUSBPort = 0;
    groups.CommonUSBPort2 = 0;
    groups.CommonUSBPort3 = 1;
    groups.KeyboardPortsFollowCommon = 0;
    State(0).SetMIDIPortGroup(kGroupCommon);
    Show(0, kControlTypeCC);
    const char* boxes[] = {"Enable_Midi_Port_1", "Enable_Midi_Port_2", "Enable_USB_Port", "Enable_USB_Port_B",
                           "Enable_USB_Port_C"};
    const bool common[] = {false, true, false, false, true};
    const bool own[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Widget<wxCheckBox>(boxes[i])->GetValue(), common[i]) << boxes[i];
        EXPECT_FALSE(Widget<wxCheckBox>(boxes[i])->IsEnabled()) << boxes[i];
    }
    Choose("Midi_Port_Group", "As below:");
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Widget<wxCheckBox>(boxes[i])->GetValue(), own[i]) << boxes[i];
        EXPECT_TRUE(Widget<wxCheckBox>(boxes[i])->IsEnabled()) << boxes[i];
    }
    EXPECT_EQ(Items(*Widget<wxChoice>("Midi_Port_Group")), (Names{"As below:", "Common ports", "Keyboard ports"}));
    EXPECT_EQ(Widget<wxCheckBox>("Enable_USB_Port_C")->GetLabel(), "USB Port 3");
}

TEST_F(SettingsWindowTest, ADisabledControlHasNoSeparatorAndLockedPorts)
{
    Show(0, kControlTypeDisabled);
    EXPECT_FALSE(Widget<wxWindow>("ID_SEPARATOR")->IsShown());
    EXPECT_FALSE(Widget<wxChoice>("Midi_Port_Group")->IsEnabled());
    EXPECT_FALSE(Widget<wxCheckBox>("Enable_Midi_Port_1")->IsEnabled());
    EXPECT_TRUE(Widget<wxTextCtrl>("Name")->IsEnabled());
    EXPECT_FALSE(Widget<wxWindow>("Parameter_Name")->IsShown());

    Show(24, kControlTypeMMC);
    EXPECT_FALSE(Widget<wxTextCtrl>("Name")->IsEnabled()) << "an MMC control is named by its command";
    EXPECT_TRUE(Widget<wxWindow>("ID_SEPARATOR")->IsShown());
}

TEST_F(SettingsWindowTest, TheChannelFieldShowsAChannelInRangeOrTheGroupsChannel)
{
    // A channel outside the range, as a dump may hold it: a type chosen in
    // the window would bring it into range.
    State(0).SetControlType(kControlTypeCC, false);
    State(0).SetMIDIChannelOrMMCDeviceNum(0);
    Placed(0).ShowInEditWindow(false);
    NumberTextCtrl* channel = Widget<NumberTextCtrl>("Midi_Channel");
    EXPECT_EQ(channel->GetValue(), "1");
    EXPECT_EQ(State(0).GetMIDIChannelOrMMCDeviceNum(), 0) << "only the display is kept in range";
    Enter("Midi_Channel", "1");
    EXPECT_FALSE(Template().CanUndo());

    Template().GetGroups()->CommonChannel = 9;
    Choose("Midi_Chanel_Group", "Common");
    EXPECT_EQ(channel->GetValue(), "9");
    EXPECT_FALSE(channel->IsEnabled());
    Choose("Midi_Chanel_Group", "As below:");
    EXPECT_EQ(channel->GetValue(), "1");
    EXPECT_TRUE(channel->IsEnabled());
    EXPECT_EQ(Items(*Widget<wxChoice>("Midi_Chanel_Group")), (Names{"As below:", "Common", "Keyboard"}));
}

// ---- Hiding ------------------------------------------------------------------

TEST_F(SettingsWindowTest, HidingAddsTheNameToTheHistoryOnlyWhileTheControlIsStillSelected)
{
    ClearAutoCompleteHistory();
    State(3).SetName("Cutoff");
    Show(3, kControlTypeCC);
    Window().Hide();
    EXPECT_EQ(AutoCompleteHistory(), std::vector<wxString>{"Cutoff"});
    EXPECT_EQ(Window().GetControl(), nullptr);

    State(4).SetName("Reso");
    Show(4, kControlTypeCC);
    MainWindow()->GetDevicePanel()->SelectControlByID(4, false);
    MainWindow()->GetDevicePanel()->SelectControlByID(5, true);
    Window().Hide();
    EXPECT_EQ(AutoCompleteHistory(), std::vector<wxString>{"Cutoff"});
}

TEST_F(SettingsWindowTest, ClosingHidesTheWindowAndARightClickOpensNoMenu)
{
    Show(0, kControlTypeCC);
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, Window().GetId());
    menu.SetEventObject(&Window());
    EXPECT_TRUE(Window().ProcessWindowEvent(menu));
    EXPECT_TRUE(m_popups.empty());

    Window().Close();
    EXPECT_FALSE(Window().IsShown());
    EXPECT_FALSE(Window().IsBeingDeleted());
    EXPECT_EQ(Window().GetControlID(), -1);
    EXPECT_TRUE(MainWindow()->GetMenuBar()->FindItem(CMainFrame::kIdSelectAll)->IsEnabled())
        << "the Edit menu follows the hidden window";
}
// ---- Going ------------------------------------------------------------------

// A settings window that goes while a field holds an entry (the toolkit may
// tell the field that it lost the focus as its window goes): the entry is
// dropped, in the template shown and in one that went before the window.
TEST_F(SettingsWindowTest, AWindowThatGoesLetsGoOfWhatItsFieldsHoldFirst)
{
    constexpr int kControl = 0;
    State(kControl).SetControlType(kControlTypeCC, true);
    std::unique_ptr<CEditorTemplate> gone(wxGetApp().CreateTemplate());
    gone->SetDefaults();
    gone->GetControl(kControl)->SetControlType(kControlTypeCC, true);

    for (CEditorTemplate* edited : {&Template(), gone.get()})
    {
        const bool goesFirst = edited == gone.get();
        SCOPED_TRACE(goesFirst ? "the template went first" : "the template shown");
        auto* window = new CEditControlDialog(MainWindow());
        window->ShowControl(CPlacedControl(*edited, kControl));
        NumberTextCtrl* field = nullptr;
        for (CEditPanel* panel : window->GetPanels())
        {
            if (auto* found = dynamic_cast<NumberTextCtrl*>(panel->FindWindow(XRCID("CC_Number"))))
                field = found;
        }
        ASSERT_NE(field, nullptr);
        field->ChangeValue("42");
        bool told = false;
        window->Bind(wxEVT_DESTROY, [window, field, &told](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == window)
            {
                wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
                lost.SetEventObject(field);
                field->ProcessWindowEvent(lost);
                told = true;
            }
            event.Skip();
        });
        const int steps = Template().GetHistorySize();
        if (goesFirst)
            gone.reset();
        delete window;
        EXPECT_TRUE(told);
        EXPECT_EQ(Template().GetHistorySize(), steps);
        EXPECT_NE(State(kControl).GetMIDIControllerLSBNum(), 42);
    }
}
} // namespace
