#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "tests/Common/dialogs/DialogFixture.h"

#include <wx/menu.h>
#include <wx/tooltip.h>

namespace
{
using namespace DialogDriver;
using F = CMainFrame;

class PreferencesDialogTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        StartWithTemplate();
        CPreferenceValues& prefs = Preferences();
        prefs.StartupAction = 3;
        prefs.ShowOldOSDialog = 0;
        prefs.SendErrorsHome = 1;
        prefs.ShowCtrlToolTips = 1;
        prefs.AbbreviateNames = 0;
        prefs.ShouldUseAutoComplete = 0;
        prefs.UseExpandPanes = 0;
        prefs.VSTDir = "/opt/plugins";
        m_before = prefs;
    }

    int RunPreferences(const std::function<void(wxDialog&)>& action) { return RunDialog(F::kIdPreferences, action); }

    // The six check-box keys and the start-up action, in one line for
    // comparisons.
    static std::vector<long> Keys(const CPreferenceValues& p)
    {
        return {p.StartupAction,    p.ShowOldOSDialog, p.SendErrorsHome,       p.ShowCtrlToolTips,
                p.AbbreviateNames, p.UseExpandPanes,  p.ShouldUseAutoComplete};
    }

    int RecentMenuItems()
    {
        return static_cast<int>(MainWindow()->GetMenuBar()->FindItem(F::kIdRecentFiles)->GetSubMenu()->GetMenuItemCount());
    }

    CPreferenceValues m_before;
};

TEST_F(PreferencesDialogTest, ShowsTheStoredPreferences)
{
    RunPreferences([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Tessel Editor preferences");
        wxChoice* action = Find<wxChoice>(dialog, "Startup_Action");
        ASSERT_EQ(action->GetCount(), 5u);
        EXPECT_EQ(action->GetString(0), "Show welcome dialog");
        EXPECT_EQ(action->GetString(4), "File open dialog");
        EXPECT_EQ(action->GetStringSelection(), "Open last template");
        EXPECT_FALSE(Find<wxCheckBox>(dialog, "Warn_On_Old_OS")->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Send_Error_Reports")->GetValue());
        EXPECT_TRUE(Find<wxCheckBox>(dialog, "Show_Control_Tooltips")->GetValue());
        for (const char* name : {"Startup_Action", "Warn_On_Old_OS", "Send_Error_Reports", "Show_Control_Tooltips",
                                 "Purge_Recent_Files", "Choose_VST_Directory", "Restore_Defaults"})
            EXPECT_TRUE(IsShown(dialog, name)) << name;
        // The display shows whole names; completion and expanding pages are
        // not offered here.
        for (const char* name : {"Abbreviate_Names", "ID_ABBREV_SPACER", "Auto_Complete_Names", "Use_Expanding_Pages"})
            EXPECT_FALSE(IsShown(dialog, name)) << name;
        EXPECT_EQ(Label(dialog, "VST_Directory"), "/opt/plugins");
    });
}

TEST_F(PreferencesDialogTest, RestoreDefaultsThenOKStoresTheStoresDefaultsWithReportsOff)
{
    EXPECT_EQ(RunPreferences([](wxDialog& dialog) {
                  Press(dialog, "Restore_Defaults");
                  EXPECT_EQ(Find<wxChoice>(dialog, "Startup_Action")->GetSelection(), 0);
                  EXPECT_FALSE(Find<wxCheckBox>(dialog, "Send_Error_Reports")->GetValue());
                  Press(dialog, wxID_OK);
              }),
              0);
    EXPECT_EQ(Keys(Preferences()), (std::vector<long>{0, 1, 0, 1, 1, 1, 1}));
}

TEST_F(PreferencesDialogTest, CancelAndTheCloseBoxChangeNothing)
{
    for (const bool closeBox : {false, true})
    {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        EXPECT_EQ(RunPreferences([&](wxDialog& dialog) {
                      Press(dialog, "Restore_Defaults");
                      Choose(Find<wxChoice>(dialog, "Startup_Action"), 4);
                      Click(Find<wxCheckBox>(dialog, "Warn_On_Old_OS"));
                      if (closeBox)
                          dialog.Close();
                      else
                          Press(dialog, wxID_CANCEL);
                  }),
                  -1);
        EXPECT_EQ(Keys(Preferences()), Keys(m_before));
    }
}

TEST_F(PreferencesDialogTest, OKStoresTheChoicesAndTakesAShowingToolTipAway)
{
    MainWindow()->SetToolTip("A control's tool tip");
    RunPreferences([](wxDialog& dialog) {
        Choose(Find<wxChoice>(dialog, "Startup_Action"), 4);
        Click(Find<wxCheckBox>(dialog, "Warn_On_Old_OS"));
        Click(Find<wxCheckBox>(dialog, "Send_Error_Reports"));
        Click(Find<wxCheckBox>(dialog, "Show_Control_Tooltips"));
        Press(dialog, wxID_OK);
    });
    // The hidden boxes keep what they were given.
    EXPECT_EQ(Keys(Preferences()), (std::vector<long>{4, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(MainWindow()->GetToolTipText(), "");
}

TEST_F(PreferencesDialogTest, PurgingTheRecentFilesHappensAtOnceEvenWhenCancelled)
{
    AddRecentFile((m_home / "one.syx").string());
    AddRecentFile((m_home / "two.syx").string());
    MainWindow()->UpdateWindowState();
    ASSERT_EQ(RecentMenuItems(), 2);
    RunPreferences([&](wxDialog& dialog) {
        Press(dialog, "Purge_Recent_Files");
        EXPECT_EQ(RecentMenuItems(), 0);
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(GetRecentFileCount(), 0);
    EXPECT_EQ(RecentMenuItems(), 0);
}

TEST_F(PreferencesDialogTest, TheChosenPluginFolderIsKeptAtOnceAndACancelledChooserKeepsTheOld)
{
    // The file choosers go on opening where the last template was.
    SetLastFolder(m_home.string());
    m_fileAnswers = {std::nullopt, wxString("/home/me/vst")};
    RunPreferences([](wxDialog& dialog) {
        Press(dialog, "Choose_VST_Directory");
        EXPECT_EQ(Preferences().VSTDir, "/opt/plugins");
        Press(dialog, "Choose_VST_Directory");
        EXPECT_EQ(Label(dialog, "VST_Directory"), "/home/me/vst");
        Press(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(Preferences().VSTDir, "/home/me/vst");
    ASSERT_EQ(m_fileDialogs.size(), 2u);
    for (const CFileDialogRequest& asked : m_fileDialogs)
    {
        EXPECT_TRUE(asked.PickFolder);
        EXPECT_EQ(asked.Message, "Select VST plugins directory");
        EXPECT_EQ(asked.Folder, "/opt/plugins");
    }
    EXPECT_EQ(GetLastFolder(), m_home.string());
}
} // namespace
