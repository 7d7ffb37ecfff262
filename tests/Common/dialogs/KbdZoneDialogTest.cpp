#include "Common/app/DevicePanel.h"
#include "Common/app/KeyboardZoneStrip.h"
#include "Common/app/MainFrame.h"
#include "Common/app/PanelCanvas.h"
#include "Common/model/ControlTypes.h"
#include "Common/model/KeyboardZone.h"
#include "Common/model/TemplateGroupData.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "product/TesselLayout.h"
#include "tests/Common/dialogs/DialogFixture.h"

namespace
{
using namespace DialogDriver;
using F = CMainFrame;

class KbdZoneDialogTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        StartWithTemplate();
        Template().EnableZones(true);
        MainWindow()->UpdateWindowState();
        // Zone 2 as a template may hold it: USB port 3 and both groups set.
        CKeyboardZone& zone = Zone();
        zone.Reset(true);
        zone.LowNote = 48;
        zone.HighNote = 72;
        zone.Transpose = 64;
        zone.Channel = 0;
        zone.VelocityOffset = 2;
        zone.EnableUSBPort3 = true;
        zone.ChannelGroup = 2;
        zone.PortGroup = 1;
        zone.ModWheel = false;
        m_before = zone;
    }

    CKeyboardZone& Zone() { return *Template().GetKeyboardZone(1); }
    int RunZoneDialog(const std::function<void(wxDialog&)>& action)
    {
        return RunDialog(F::kIdEditZoneFirst + 1, action);
    }

    CKeyboardZone m_before;
};

TEST_F(KbdZoneDialogTest, ShowsTheZoneWithItsFieldConversions)
{
    RunZoneDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Keyboard zone 2 settings");
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Top_Note")->GetValue(), 72);
        EXPECT_EQ(Label(dialog, "Top_Note_Name"), "C4");
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Bottom_Note")->GetValue(), 48);
        EXPECT_EQ(Label(dialog, "Bottom_Note_Name"), "C2");
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Transpose")->GetValue(), 0);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Midi_Channel")->GetValue(), 1);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Velocity_Offset")->GetValue(), 3);
        // Each note field bounds the other.
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Bottom_Note")->GetMax(), 72);
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Top_Note")->GetMin(), 48);
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "After_Touch")->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Pitch_Bend")->GetValue());
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "Mod_Wheel")->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Enable_Midi_Port_1")->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Enable_Midi_Port_2")->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Enable_USB_Port")->GetValue());
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "Enable_USB_Port_2")->GetValue());
        EXPECT_EQ(Label(dialog, "Enable_Midi_Port_2"), "MIDI Port 2");
        EXPECT_EQ(Label(dialog, "Enable_USB_Port_2"), "USB Port 2");
        EXPECT_TRUE(IsShown(dialog, "Enable_USB_Port_2"));
        // The groups are carried, never shown.
        for (const char* name : {"Midi_Channel_Group", "Midi_Port_Group", "ID_MIDICHANGROUPTEXT", "ID_MIDIGROUPTEXT",
                                 "ID_TEXTSPACER1", "ID_TEXTSPACER2"})
            EXPECT_FALSE(IsShown(dialog, name)) << name;
        EXPECT_EQ(Find<wxChoice>(dialog, "Midi_Channel_Group")->GetSelection(), 2);
        EXPECT_EQ(Find<wxChoice>(dialog, "Midi_Port_Group")->GetSelection(), 1);
    });
}

TEST_F(KbdZoneDialogTest, OKMakesOneUndoStepAndKeepsWhatItDoesNotShow)
{
    // The zone's channel comes from the keyboard group: its field is off.
    const int result = RunZoneDialog([&](wxDialog& dialog) {
        Type(Find<wxSpinCtrl>(dialog, "Transpose"), "-5");
        Type(Find<wxSpinCtrl>(dialog, "Velocity_Offset"), "1");
        Type(Find<wxSpinCtrl>(dialog, "Top_Note"), "84");
        Type(Find<wxSpinCtrl>(dialog, "Bottom_Note"), "36");
        Click(Find<wxCheckBox>(dialog, "Mod_Wheel"));
        Click(Find<wxCheckBox>(dialog, "Enable_Midi_Port_2"));
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep(), "Edit Keyboard Zone");
    EXPECT_EQ(UndoLabel(), "&Undo Edit Keyboard Zone\tCtrl+Z");
    EXPECT_EQ(Zone().Transpose, 59);
    EXPECT_EQ(Zone().Channel, 0);
    EXPECT_EQ(Zone().VelocityOffset, 0);
    EXPECT_EQ(Zone().HighNote, 84);
    EXPECT_EQ(Zone().LowNote, 36);
    EXPECT_TRUE(Zone().ModWheel);
    EXPECT_FALSE(Zone().EnableMIDIPort2);
    EXPECT_TRUE(Zone().EnableUSBPort3);
    EXPECT_EQ(Zone().ChannelGroup, 2);
    EXPECT_EQ(Zone().PortGroup, 1);

    Template().Undo();
    EXPECT_TRUE(Zone() == m_before);
}

// A zone holds a channel of its own only when its channel does not come
// from a group: only then can the channel field be changed, and OK takes
// it. Otherwise the field shows the group's channel, switched off, and OK
// leaves the zone's channel alone.
TEST_F(KbdZoneDialogTest, TheChannelFieldIsOnOnlyForAChannelOfTheZonesOwn)
{
    CTemplateGroupData& groups = *Template().GetGroups();
    groups.CommonChannel = 5;
    groups.KeyboardChannel = 9;
    const struct
    {
        int Group;
        bool On;
        int Shown;
    } cases[] = {{kGroupOwn, true, 4}, {kGroupCommon, false, 5}, {kGroupKeyboard, false, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "channel group " << c.Group);
        Zone().ChannelGroup = c.Group;
        Zone().Channel = c.Group == kGroupOwn ? 3 : 0;
        const CKeyboardZone before = Zone();
        RunZoneDialog([&](wxDialog& dialog) {
            wxSpinCtrl* channel = Find<wxSpinCtrl>(dialog, "Midi_Channel");
            EXPECT_EQ(channel->IsEnabled(), c.On);
            EXPECT_TRUE(IsShown(dialog, "Midi_Channel"));
            EXPECT_EQ(channel->GetValue(), c.Shown);
            if (c.On)
                Type(channel, "15");
            Press(dialog, wxID_OK);
        });
        if (c.On)
        {
            ASSERT_EQ(Steps(), 1);
            EXPECT_EQ(Zone().Channel, 14);
            Template().Undo();
        }
        else
        {
            EXPECT_EQ(Steps(), 0);
        }
        EXPECT_TRUE(Zone() == before);
        Template().ClearHistory();
    }
}

TEST_F(KbdZoneDialogTest, NothingChangesWithoutOKOrWithoutAChange)
{
    const struct
    {
        const char* Name;
        bool Edit;
        std::function<void(wxDialog&)> End;
        int Result;
    } cases[] = {
        {"OK unchanged", false, [](wxDialog& dialog) { Press(dialog, wxID_OK); }, 0},
        {"Cancel", true, [](wxDialog& dialog) { Press(dialog, wxID_CANCEL); }, -1},
        {"close box", true, [](wxDialog& dialog) { dialog.Close(); }, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const int result = RunZoneDialog([&](wxDialog& dialog) {
            if (c.Edit)
            {
                Type(Find<wxSpinCtrl>(dialog, "Transpose"), "12");
                Click(Find<wxCheckBox>(dialog, "Pitch_Bend"));
            }
            c.End(dialog);
            EXPECT_FALSE(dialog.IsModal());
        });
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(Steps(), 0);
        EXPECT_TRUE(Zone() == m_before);
    }
}

TEST_F(KbdZoneDialogTest, OneUSBPortAtATime)
{
    RunZoneDialog([&](wxDialog& dialog) {
        wxCheckBox* usb1 = Find<wxCheckBox>(dialog, "Enable_USB_Port");
        wxCheckBox* usb2 = Find<wxCheckBox>(dialog, "Enable_USB_Port_2");
        Click(usb2);
        EXPECT_FALSE(usb1->GetValue());
        EXPECT_TRUE(usb2->GetValue());
        Click(usb1);
        EXPECT_TRUE(usb1->GetValue());
        EXPECT_FALSE(usb2->GetValue());
        Click(usb1);
        EXPECT_FALSE(usb1->GetValue());
        EXPECT_FALSE(usb2->GetValue());
    });
}

TEST_F(KbdZoneDialogTest, ATypedNoteBeyondTheOtherEndIsRefused)
{
    RunZoneDialog([&](wxDialog& dialog) {
        wxSpinCtrl* bottom = Find<wxSpinCtrl>(dialog, "Bottom_Note");
        Type(bottom, "80");
        EXPECT_EQ(bottom->GetTextValue(), "48");
        Type(Find<wxSpinCtrl>(dialog, "Top_Note"), "60");
        EXPECT_EQ(Label(dialog, "Top_Note_Name"), "C3");
        EXPECT_EQ(bottom->GetMax(), 60);
    });
}

// Notes played on the device's keyboard while the dialog is open.
TEST_F(KbdZoneDialogTest, APlayedNoteFillsOnlyTheFocusedNoteField)
{
    const struct
    {
        const char* Name;
        const char* Focus;
        std::vector<std::uint8_t> Message;
        int Top, Bottom;
        const char* BottomName;
    } cases[] = {
        {"note on, bottom focused", "Bottom_Note", {0x90, 50, 100}, 72, 50, "D2"},
        {"note on, top focused", "Top_Note", {0x90, 96, 100}, 96, 48, "C2"},
        {"velocity 0 on channel 4", "Bottom_Note", {0x93, 40, 0}, 72, 40, "E1"},
        {"note off", "Bottom_Note", {0x80, 50, 0}, 72, 48, "C2"},
        {"controller", "Bottom_Note", {0xB0, 50, 1}, 72, 48, "C2"},
        {"another field focused", "Transpose", {0x90, 50, 100}, 72, 48, "C2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RunZoneDialog([&](wxDialog& dialog) {
            wxWindow* focus = dialog.FindWindow(XRCID(c.Focus));
            focus->SetFocus();
            RunIdle(2);
            if (wxWindow::FindFocus() != focus)
                GTEST_SKIP() << "the X server gives no keyboard focus here";
            m_midi->Inject(m_device, c.Message);
            m_midi->WaitIdle();
            RunIdle(2);
            EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Top_Note")->GetValue(), c.Top);
            EXPECT_EQ(Find<wxSpinCtrl>(dialog, "Bottom_Note")->GetValue(), c.Bottom);
            EXPECT_EQ(Label(dialog, "Bottom_Note_Name"), c.BottomName);
        });
    }
}

TEST_F(KbdZoneDialogTest, TheDialogStopsListeningWhenItCloses)
{
    RunZoneDialog([](wxDialog&) {});
    // A note after the dialog went must reach nothing that is gone.
    m_midi->Inject(m_device, {0x90, 50, 100});
    m_midi->WaitIdle();
    RunIdle(2);
    EXPECT_TRUE(Zone() == m_before);
}

TEST_F(KbdZoneDialogTest, ADoubleClickOnAZoneBarOpensThatZone)
{
    // The middle of zone 2's bar, in the window: a press there grabs the
    // whole zone, which a release on the same spot leaves where it is.
    const CKeyboardZoneStrip* strip = MainWindow()->GetDevicePanel()->GetKeyboardStrip();
    ASSERT_NE(strip, nullptr);
    std::vector<wxPoint> bar;
    for (int y = 0; y < strip->GetSize().y && bar.empty(); ++y)
        for (int x = 0; x < strip->GetSize().x; ++x)
            if (strip->ZoneAtPoint({x, y}) == 1)
                bar.push_back({x, y + 2});
    ASSERT_FALSE(bar.empty());
    wxPoint onBar = bar[bar.size() / 2];
    onBar += wxPoint(TesselLayout::kStripOrigin.X, TesselLayout::kStripOrigin.Y);

    std::vector<wxString> titles;
    WhenModal([&](wxDialog& dialog) {
        titles.push_back(dialog.GetTitle());
        Press(dialog, wxID_CANCEL);
    });
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(onBar);
        wxWindow* canvas = MainWindow()->GetPanelCanvas();
        event.SetEventObject(canvas);
        canvas->ProcessWindowEvent(event);
    }
    EXPECT_EQ(titles, std::vector<wxString>{"Keyboard zone 2 settings"});
    EXPECT_EQ(Steps(), 0) << LastStep();
    const std::size_t unattended = m_unattendedDialogs.size();

    // With the zones off the bar opens nothing.
    Template().EnableZones(false);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(onBar);
        wxWindow* canvas = MainWindow()->GetPanelCanvas();
        event.SetEventObject(canvas);
        canvas->ProcessWindowEvent(event);
    }
    EXPECT_EQ(m_unattendedDialogs.size(), unattended);
}
} // namespace
