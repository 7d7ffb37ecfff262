#include "Common/app/MainFrame.h"
#include "Common/model/TemplateGroupData.h"
#include "tests/Common/dialogs/DialogFixture.h"

#include <wx/statbox.h>

namespace
{
using namespace DialogDriver;
using F = CMainFrame;
using Bytes = std::array<uint8_t, CTemplateGroupData::kSize>;

// Keyboard: channel 5, MIDI port 2 and USB port 2, USB port 3 (no field);
// common: channel 9, MIDI port 1 and USB port 1; nothing follows.
const Bytes kStored{5, 0, 1, 0, 1, 1, 9, 1, 0, 1, 0, 0, 0, 0};

class EditPortGroupsTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        StartWithTemplate();
        Groups().FromBytes(kStored);
    }

    CTemplateGroupData& Groups() { return *Template().GetGroups(); }
    int RunGroups(const std::function<void(wxDialog&)>& action) { return RunDialog(F::kIdMIDIGroups, action); }
};

TEST_F(EditPortGroupsTest, ShowsBothGroups)
{
    RunGroups([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Port Groups");
        EXPECT_EQ(Find<wxStaticBox>(dialog, "KEYBOARD_GROUP")->GetLabel(), "Keyboard");
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Common_Channel")->GetValue(), 9);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Midi_Channel")->GetValue(), 5);
        const struct
        {
            const char* Box;
            const char* Label;
            bool Checked;
        } boxes[] = {
            {"Common_Midi_Port_1", "MIDI Port 1", true}, {"Common_Midi_Port_2", "MIDI Port 2", false},
            {"Common_USB_Port", "USB Port 1", true},     {"Common_USB_Port_B", "USB Port 2", false},
            {"Common_USB_Port_C", "USB Port 3", false},  {"Midi_Port_1", "MIDI Port 1", false},
            {"Midi_Port_2", "MIDI Port 2", true},        {"USB_Port", "USB Port 1", false},
            {"USB_Port_2", "USB Port 2", true},          {"As_Common_Channel", nullptr, false},
            {"As_Common_Ports", nullptr, false},
        };
        for (const auto& b : boxes)
        {
            SCOPED_TRACE(b.Box);
            EXPECT_TRUE(IsShown(dialog, b.Box));
            if (b.Label)
            {
                EXPECT_EQ(Label(dialog, b.Box), b.Label);
            }
            EXPECT_EQ(Find<wxCheckBox>(dialog, b.Box)->GetValue(), b.Checked);
            EXPECT_TRUE(Find<wxCheckBox>(dialog, b.Box)->IsEnabled());
        }
    });
}

TEST_F(EditPortGroupsTest, FollowingTheCommonGroupShowsItsValuesAndKeepsTheKeyboardsOwn)
{
    RunGroups([](wxDialog& dialog) {
        wxSpinCtrl* channel = Find<wxSpinCtrl>(dialog, "Midi_Channel");
        Click(Find<wxCheckBox>(dialog, "As_Common_Channel"));
        EXPECT_EQ(channel->GetValue(), 9);
        EXPECT_FALSE(channel->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(XRCID("ID_KBDCHANTEXT"))->IsEnabled());
        // A change of the common channel shows through at once.
        Type(Find<wxSpinCtrl>(dialog, "Common_Channel"), "12");
        EXPECT_EQ(channel->GetValue(), 12);

        Click(Find<wxCheckBox>(dialog, "As_Common_Ports"));
        for (const char* box : {"Midi_Port_1", "Midi_Port_2", "USB_Port", "USB_Port_2"})
            EXPECT_FALSE(Find<wxCheckBox>(dialog, box)->IsEnabled()) << box;
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Midi_Port_1")->GetValue());
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "Midi_Port_2")->GetValue());
        Press(dialog, wxID_OK);
    });
    // Underneath, the keyboard keeps its own channel and ports.
    EXPECT_EQ(Groups().ToBytes(), (Bytes{5, 0, 1, 0, 1, 1, 12, 1, 0, 1, 0, 0, 1, 1}));
    EXPECT_EQ(Groups().GetKeyboardChannel(), 12);
    EXPECT_EQ(LastStep(), "Edit Port Groups");
}

TEST_F(EditPortGroupsTest, ATypedKeyboardChannelSurvivesAClickOnACommonBox)
{
    RunGroups([](wxDialog& dialog) {
        Type(Find<wxSpinCtrl>(dialog, "Midi_Channel"), "14");
        Click(Find<wxCheckBox>(dialog, "Common_Midi_Port_2"));
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Midi_Channel")->GetValue(), 14);
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Groups().KeyboardChannel, 14);
    EXPECT_EQ(Groups().CommonMIDIPort2, 1);
}

TEST_F(EditPortGroupsTest, OneUSBPortAtATimeInEachGroup)
{
    RunGroups([](wxDialog& dialog) {
        Click(Find<wxCheckBox>(dialog, "Common_USB_Port_B"));
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "Common_USB_Port")->GetValue());
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "Common_USB_Port_C")->GetValue());
        Click(Find<wxCheckBox>(dialog, "Common_USB_Port_C"));
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "Common_USB_Port_B")->GetValue());
        Click(Find<wxCheckBox>(dialog, "USB_Port"));
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "USB_Port_2")->GetValue());
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Groups().ToBytes(), (Bytes{5, 0, 1, 1, 0, 1, 9, 1, 0, 0, 0, 1, 0, 0}));
}

TEST_F(EditPortGroupsTest, RestoreDefaultsThenOKStoresTheDefaults)
{
    RunGroups([](wxDialog& dialog) {
        Press(dialog, "Restore_Defaults");
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(Groups().ToBytes(), (Bytes{1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0}));
    ASSERT_EQ(Steps(), 1);
    Template().Undo();
    EXPECT_EQ(Groups().ToBytes(), kStored);
}

TEST_F(EditPortGroupsTest, OKUnchangedMakesOneStepAndChangesNothing)
{
    EXPECT_EQ(RunGroups([](wxDialog& dialog) { Press(dialog, wxID_OK); }), 0);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "Edit Port Groups");
    EXPECT_EQ(Groups().ToBytes(), kStored);
}

TEST_F(EditPortGroupsTest, CancelAndTheCloseBoxChangeNothing)
{
    for (const bool closeBox : {false, true})
    {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const int result = RunGroups([&](wxDialog& dialog) {
            Press(dialog, "Restore_Defaults");
            Type(Find<wxSpinCtrl>(dialog, "Common_Channel"), "3");
            if (closeBox)
                dialog.Close();
            else
                Press(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(Groups().ToBytes(), kStored);
    }
}
} // namespace
