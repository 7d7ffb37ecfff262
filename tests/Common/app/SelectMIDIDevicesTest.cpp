#include "tests/support/AppFixture.h"
#include "tests/support/DialogDriver.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

namespace
{
using DialogDriver::Press;
using F = CMainFrame;

const wxString kCannotSetInput = "Unable to set the input device.\n\n"
                                 "Perhaps it has been removed since the program was launched,\n"
                                 "or is already in use by another program.";

// Devices "Keys" and "Tessel MIDI": inputs 0 and 1, outputs 2 and 3.
class SelectMIDIDevicesTest : public AppFixture
{
protected:
    void Start(const std::vector<std::pair<std::string, std::string>>& preferences = {})
    {
        MakeResourceFolder();
        m_keys = m_midi->AddDevice("Keys");
        m_tessel = m_midi->AddDevice("Tessel MIDI");
        auto keys = preferences;
        keys.emplace_back("StartupAction", "1");
        WritePreferences(keys);
        ASSERT_TRUE(StartApp());
        m_messages.clear();
    }

    static wxChoice* Input(wxDialog& dialog) { return XRCCTRL(dialog, "Input_Midi_Device", wxChoice); }
    static wxChoice* Output(wxDialog& dialog) { return XRCCTRL(dialog, "Output_Midi_Device", wxChoice); }

    static std::vector<wxString> Items(wxChoice* choice)
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            items.push_back(choice->GetString(i));
        return items;
    }

    // Opens the dialog from the Device menu and runs action in it.
    void RunDialog(std::function<void(wxDialog&)> action)
    {
        bool ran = false;
        WhenModal([&](wxDialog& dialog) {
            ran = true;
            action(dialog);
            if (dialog.IsModal())
                Press(dialog, wxID_CANCEL);
        });
        ASSERT_TRUE(MenuCommand(F::kIdSelectDevices));
        EXPECT_TRUE(ran);
    }

    MIDI::VirtualService::DeviceId m_keys = 0;
    MIDI::VirtualService::DeviceId m_tessel = 0;
};

TEST_F(SelectMIDIDevicesTest, ListsEachSideWithTheCurrentDevicesChosen)
{
    Start();
    ASSERT_EQ(MIDIManager::GetInputIndex(), 1);
    ASSERT_EQ(MIDIManager::GetOutputIndex(), 3);
    RunDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Select MIDI devices");
        ASSERT_NE(Input(dialog), nullptr);
        ASSERT_NE(Output(dialog), nullptr);
        EXPECT_EQ(Items(Input(dialog)), (std::vector<wxString>{MIDIManager::GetDeviceName(0),
                                                               MIDIManager::GetDeviceName(1)}));
        EXPECT_EQ(Items(Output(dialog)), (std::vector<wxString>{MIDIManager::GetDeviceName(2),
                                                                MIDIManager::GetDeviceName(3)}));
        EXPECT_EQ(Input(dialog)->GetSelection(), 1);
        EXPECT_EQ(Output(dialog)->GetSelection(), 1);
    });
}

TEST_F(SelectMIDIDevicesTest, OKSelectsTheChosenDevicesAndRemembersTheirNames)
{
    Start();
    int result = 1;
    WhenModal([&](wxDialog& dialog) {
        Input(dialog)->SetSelection(0);
        Output(dialog)->SetSelection(0);
        Press(dialog, wxID_OK);
        EXPECT_FALSE(dialog.IsModal());
        result = dialog.GetReturnCode();
    });
    ASSERT_TRUE(MenuCommand(F::kIdSelectDevices));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(MIDIManager::GetInputIndex(), 0);
    EXPECT_EQ(MIDIManager::GetOutputIndex(), 2);
    EXPECT_EQ(Preferences().InputDevice, MIDIManager::GetDeviceName(0));
    EXPECT_EQ(Preferences().OutputDevice, MIDIManager::GetDeviceName(2));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(SelectMIDIDevicesTest, CancelChangesNothing)
{
    Start({{"InputDevice", "Tessel"}, {"OutputDevice", "Tessel"}});
    int result = 1;
    WhenModal([&](wxDialog& dialog) {
        Input(dialog)->SetSelection(0);
        Output(dialog)->SetSelection(0);
        Press(dialog, wxID_CANCEL);
        result = dialog.GetReturnCode();
    });
    ASSERT_TRUE(MenuCommand(F::kIdSelectDevices));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(MIDIManager::GetInputIndex(), 1);
    EXPECT_EQ(MIDIManager::GetOutputIndex(), 3);
    EXPECT_EQ(Preferences().InputDevice, "Tessel");
    EXPECT_EQ(Preferences().OutputDevice, "Tessel");
}

TEST_F(SelectMIDIDevicesTest, AnInputThatFailsKeepsTheDialogOpenAfterTheOutputIsSet)
{
    Start();
    m_midi->SetInputFails(m_keys, true);
    RunDialog([&](wxDialog& dialog) {
        Input(dialog)->SetSelection(0);
        Output(dialog)->SetSelection(0);
        Press(dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(MessageTexts(), std::vector<wxString>{kCannotSetInput});
        EXPECT_EQ(MIDIManager::GetOutputIndex(), 2);
        EXPECT_EQ(Preferences().OutputDevice, MIDIManager::GetDeviceName(2));
        EXPECT_TRUE(Preferences().InputDevice.empty());
    });
}

TEST_F(SelectMIDIDevicesTest, OKWithNothingChosenOnASideLeavesThatSide)
{
    Start({{"InputDevice", "Tessel"}});
    int result = 1;
    WhenModal([&](wxDialog& dialog) {
        Input(dialog)->SetSelection(wxNOT_FOUND);
        Output(dialog)->SetSelection(0);
        Press(dialog, wxID_OK);
        result = dialog.GetReturnCode();
    });
    ASSERT_TRUE(MenuCommand(F::kIdSelectDevices));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(MIDIManager::GetInputIndex(), 1);
    EXPECT_EQ(Preferences().InputDevice, "Tessel");
    EXPECT_EQ(MIDIManager::GetOutputIndex(), 2);
    EXPECT_EQ(Preferences().OutputDevice, MIDIManager::GetDeviceName(2));
}

TEST_F(SelectMIDIDevicesTest, ASideWithoutDevicesIsOff)
{
    MakeResourceFolder();
    MIDI::VirtualService::DeviceSetup outputOnly;
    outputOnly.portName = "Synth";
    outputOnly.source = false;
    m_midi->AddDevice(outputOnly);
    WritePreferences({{"StartupAction", "1"}});
    ASSERT_TRUE(StartApp());
    RunDialog([&](wxDialog& dialog) {
        EXPECT_FALSE(Input(dialog)->IsEnabled());
        EXPECT_EQ(Input(dialog)->GetCount(), 0u);
        EXPECT_TRUE(Output(dialog)->IsEnabled());
        Press(dialog, wxID_OK);
        EXPECT_FALSE(dialog.IsModal());
    });
}

TEST_F(SelectMIDIDevicesTest, OpeningTheDialogEndsAListen)
{
    Start();
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    ASSERT_TRUE(MIDIManager::IsListening());
    RunDialog([](wxDialog&) {});
    EXPECT_FALSE(MIDIManager::IsListening());
    EXPECT_FALSE(MainWindow()->GetMenuBar()->FindItem(F::kIdListen)->IsChecked());
}
} // namespace
