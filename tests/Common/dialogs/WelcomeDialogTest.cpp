#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "midi/MIDIManager.h"
#include "midi/VirtualService.h"
#include "tests/Common/dialogs/DialogFixture.h"

#include <fstream>

namespace
{
using namespace DialogDriver;

class WelcomeDialogTest : public AppFixture
{
protected:
    // Starts with the welcome dialog as the start-up action and these
    // devices, and runs action in the dialog.
    void StartWithWelcome(const std::vector<std::string>& devices, const std::function<void(wxDialog&)>& action)
    {
        MakeResourceFolder();
        std::ofstream(m_home / "resources" / "help.html") << "<html></html>";
        for (const std::string& name : devices)
            m_midi->AddDevice(name);
        WritePreferences({{"StartupAction", "0"}});
        bool ran = false;
        WhenModal([&](wxDialog& dialog) {
            ran = true;
            EXPECT_EQ(dialog.GetTitle(), "Welcome");
            action(dialog);
            if (dialog.IsModal())
                dialog.Close();
        });
        ASSERT_TRUE(StartApp());
        EXPECT_TRUE(ran);
    }

    // Picks the radio and presses OK, with "Dont_Show_Again" as told.
    static std::function<void(wxDialog&)> Choose(const char* radio, bool dontShowAgain)
    {
        return [=](wxDialog& dialog) {
            Find<wxRadioButton>(dialog, radio)->SetValue(true);
            Find<wxCheckBox>(dialog, "Dont_Show_Again")->SetValue(dontShowAgain);
            Press(dialog, wxID_OK);
        };
    }
};

TEST_F(WelcomeDialogTest, WithoutMIDIDevicesTheTransferChoicesAreHidden)
{
    StartWithWelcome({}, [](wxDialog& dialog) {
        for (const char* name : {"Create_A_New_Template", "Read_The_Help_File", "Nothing", "Dont_Show_Again"})
            EXPECT_TRUE(IsShown(dialog, name)) << name;
        for (const char* name : {"Listen_For_A_Template", "Update_The_OS", "Send_Bulk_Dumps"})
            EXPECT_FALSE(IsShown(dialog, name)) << name;
        // The product's name stands in for its placeholder everywhere.
        for (const char* name : {"wxID_STATIC", "Create_A_New_Template", "Listen_For_A_Template"})
        {
            EXPECT_FALSE(Label(dialog, name).Contains("$PRODUCT$")) << name;
        }
        EXPECT_TRUE(Label(dialog, "Listen_For_A_Template").Contains("Tessel")) << Label(dialog, "Listen_For_A_Template");
    });
}

TEST_F(WelcomeDialogTest, WithADeviceTheTransfersAreOfferedButNotTheUpdateThisProductCannotDo)
{
    StartWithWelcome({"Tessel MIDI"}, [](wxDialog& dialog) {
        EXPECT_TRUE(IsShown(dialog, "Listen_For_A_Template"));
        EXPECT_TRUE(IsShown(dialog, "Send_Bulk_Dumps"));
        EXPECT_FALSE(IsShown(dialog, "Update_The_OS"));
    });
}

struct WelcomeCase
{
    const char* Radio;
    bool DontShowAgain;
    long StartupAction; // afterwards, in memory
    int Templates;      // open afterwards
    int Launched;       // pages opened
};

void PrintTo(const WelcomeCase& c, std::ostream* out)
{
    *out << c.Radio << (c.DontShowAgain ? " not again" : "");
}

class WelcomeChoiceTest : public WelcomeDialogTest, public testing::WithParamInterface<WelcomeCase>
{
};

TEST_P(WelcomeChoiceTest, CarriesOutTheChoiceAndSetsTheNextStart)
{
    const WelcomeCase& c = GetParam();
    StartWithWelcome({}, Choose(c.Radio, c.DontShowAgain));
    EXPECT_EQ(Preferences().StartupAction, c.StartupAction);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), c.Templates);
    EXPECT_EQ(static_cast<int>(m_launchedURLs.size()), c.Launched);
    // A new template opens its settings, which this test leaves unanswered.
    EXPECT_EQ(m_unattendedDialogs, c.Templates ? std::vector<wxString>{"Template settings"} : std::vector<wxString>{});
}

INSTANTIATE_TEST_SUITE_P(Choices, WelcomeChoiceTest,
                         testing::Values(WelcomeCase{"Nothing", false, 0, 0, 0}, WelcomeCase{"Nothing", true, 1, 0, 0},
                                         WelcomeCase{"Create_A_New_Template", false, 0, 1, 0},
                                         WelcomeCase{"Create_A_New_Template", true, 2, 1, 0},
                                         WelcomeCase{"Read_The_Help_File", false, 0, 0, 1},
                                         WelcomeCase{"Read_The_Help_File", true, 1, 0, 1}));

TEST_F(WelcomeDialogTest, ClosingItDoesNothingEvenWithDontShowAgain)
{
    StartWithWelcome({}, [](wxDialog& dialog) {
        Find<wxRadioButton>(dialog, "Create_A_New_Template")->SetValue(true);
        Find<wxCheckBox>(dialog, "Dont_Show_Again")->SetValue(true);
        dialog.Close();
    });
    EXPECT_EQ(Preferences().StartupAction, 0);
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
}

TEST_F(WelcomeDialogTest, ListeningFirstAsksForAnInputDeviceThenListens)
{
    StartWithWelcome({"Tessel MIDI"}, Choose("Listen_For_A_Template", false));
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(MessageTexts().back(),
              "You will need to select a MIDI input device - please do so now before continuing.");
    ASSERT_EQ(m_unattendedDialogs.size(), 1u);
    EXPECT_TRUE(MIDIManager::IsListening());
}
} // namespace
