#include "tests/support/AppFixture.h"
#include "tests/support/DialogDriver.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"
#include "Common/plugins/ExaminingPlugins.h"
#include "Common/plugins/VSTSelector.h"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>

namespace
{
using DialogDriver::Press;
const std::filesystem::path kTestPlugins = TESSEL_TEST_PLUGINS;

// The chooser as a person meets it: its list's rows and its buttons.
class VSTSelectorTest : public AppFixture
{
protected:
    void StartWithPluginFolder(const std::filesystem::path& folder)
    {
        MakeResourceFolder();
        WritePreferences({{"StartupAction", "1"}, {"VSTDir", folder.string()}});
        ASSERT_TRUE(StartApp());
        m_messages.clear();
    }

    static wxDataViewListCtrl& List(wxDialog& dialog)
    {
        return *XRCCTRL(dialog, "VST_Plugins_Found", wxDataViewListCtrl);
    }

    static wxButton& OK(wxDialog& dialog) { return *XRCCTRL(dialog, "wxID_OK", wxButton); }

    // Each row as "manufacturer | name".
    static std::vector<wxString> Rows(wxDialog& dialog)
    {
        wxDataViewListCtrl& list = List(dialog);
        std::vector<wxString> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(list.GetTextValue(row, 0) + " | " + list.GetTextValue(row, 1));
        return rows;
    }

    static int RowNamed(wxDialog& dialog, const wxString& name)
    {
        wxDataViewListCtrl& list = List(dialog);
        for (int row = 0; row < list.GetItemCount(); ++row)
        {
            if (list.GetTextValue(row, 1) == name)
                return row;
        }
        return -1;
    }

    // Selects a row as a click does: the selection changes, then the list says so.
    static void SelectRow(wxDialog& dialog, int row)
    {
        wxDataViewListCtrl& list = List(dialog);
        if (row < 0)
            list.UnselectAll();
        else
            list.SelectRow(static_cast<unsigned>(row));
        wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, &list,
                              row < 0 ? wxDataViewItem() : list.RowToItem(row));
        list.ProcessWindowEvent(event);
    }

    static void ActivateRow(wxDialog& dialog, int row)
    {
        wxDataViewListCtrl& list = List(dialog);
        wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_ACTIVATED, &list, list.RowToItem(row));
        list.ProcessWindowEvent(event);
    }

    static void PressChooseFolder(wxDialog& dialog) { Press(dialog, "Choose_VST_Directory"); }

    // Names of the controls with IDs first .. last of a template.
    static std::vector<wxString> ControlNames(CEditorTemplate& named, int first, int last)
    {
        std::vector<wxString> names;
        for (int id = first; id <= last; ++id)
            names.push_back(named.GetControl(id)->GetName());
        return names;
    }
};

TEST_F(VSTSelectorTest, ImportingAChosenPluginNamesANewTemplatesControls)
{
    StartWithPluginFolder(kTestPlugins / "scan");
    bool wasDisabled = false;
    std::vector<wxString> rows;
    WhenModal([&](wxDialog& dialog) {
        rows = Rows(dialog);
        wasDisabled = !OK(dialog).IsEnabled();
        SelectRow(dialog, RowNamed(dialog, "Handful Synth"));
        EXPECT_TRUE(OK(dialog).IsEnabled());
        Press(dialog, wxID_OK);
    });
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdImportNames));

    EXPECT_EQ(rows, (std::vector<wxString>{wxString(512, 'N') + " | Unnamed", "Quillon Audio | Handful Synth"}));
    EXPECT_TRUE(wasDisabled) << "OK waits for a row";
    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    CEditorTemplate& named = *MainWindow()->GetCurrentTemplate();
    // Named after the plug-in and its maker.
    EXPECT_EQ(named.GetName(), "Quillon Audio - Handful Synth");
    EXPECT_EQ(named.GetLocals()->GetName(), "Handful Synth");
    EXPECT_EQ(named.GetLocals()->GetMfrName(), "Quillon Audio");
    EXPECT_FALSE(named.IsSaved());
    EXPECT_FALSE(named.HasFile());
    EXPECT_EQ(ControlNames(named, 0, 3), (std::vector<wxString>{"FltCut", "Osc2Lvl", "Res", "MstrVol"}));
    std::vector<wxString> imported;
    for (const CBaseControlState& state : named.GetImportedControls())
        imported.push_back(state.GetLongName());
    EXPECT_EQ(imported, (std::vector<wxString>{"Filter Cutoff", "Osc 2 Level", "Resonance", "Master Volume"}));
    EXPECT_EQ(MainWindow()->GetTitle(), "Tessel Editor - Quillon Audio - Handful Synth.syx*");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(VSTSelectorTest, TooManyParametersAreListedButNotAllMapped)
{
    StartWithPluginFolder(kTestPlugins / "crowded");
    WhenModal([&](wxDialog& dialog) { ActivateRow(dialog, 0); });
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdImportNames));

    ASSERT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 1);
    CEditorTemplate& named = *MainWindow()->GetCurrentTemplate();
    EXPECT_EQ(named.GetImportedControls().size(), 100u);
    EXPECT_EQ(ControlNames(named, 84, 85), (std::vector<wxString>{"Level 85", "Level 86"}));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].Text,
              "Too many parameters - 14 were not mapped out of a total of 100.\n\n"
              "You can map the other parameters by right-clicking on a control and choosing \"Imported Controls\".  "
              "The menu shows all the parameters from the plugin - those which have been assigned to the template "
              "have a check mark next to them.");
}

TEST_F(VSTSelectorTest, CancelMakesNoTemplate)
{
    StartWithPluginFolder(kTestPlugins / "scan");
    WhenModal([&](wxDialog& dialog) {
        SelectRow(dialog, 0);
        Press(dialog, wxID_CANCEL);
    });
    ASSERT_TRUE(MenuCommand(CMainFrame::kIdImportNames));
    EXPECT_EQ(MainWindow()->GetOpenTemplates().GetCount(), 0);
}

TEST_F(VSTSelectorTest, EndsWithFourOnOKOrActivationAndSixteenOnCancel)
{
    StartWithPluginFolder(kTestPlugins / "scan" / "more");
    struct Case
    {
        const char* Name;
        std::function<void(wxDialog&)> Action;
        int Result;
        bool Chosen;
    };
    const Case cases[] = {
        {"activated row", [](wxDialog& d) { ActivateRow(d, 0); }, wxOK, true},
        {"selected row and OK", [](wxDialog& d) { SelectRow(d, 0); Press(d, wxID_OK); }, wxOK, true},
        {"cancel", [](wxDialog& d) { Press(d, wxID_CANCEL); }, wxCANCEL, false},
        {"close box", [](wxDialog& d) { d.Close(); }, wxCANCEL, false},
    };
    for (const Case& c : cases)
    {
        CVSTSelector selector;
        ASSERT_TRUE(selector.Create(MainWindow()));
        WhenModal(c.Action);
        EXPECT_EQ(selector.ShowModal(), c.Result) << c.Name;
        ASSERT_EQ(selector.GetSelectedPlugin() != nullptr, c.Chosen) << c.Name;
        if (c.Chosen)
        {
            EXPECT_EQ(selector.GetSelectedPlugin()->FileName, "Unnamed");
        }
    }
}

TEST_F(VSTSelectorTest, ChoosingAnotherFolderScansItAndForgetsTheSelection)
{
    StartWithPluginFolder(kTestPlugins / "scan");
    // The file choosers go on opening where the last template was.
    SetLastFolder(m_home.string());
    m_fileAnswers = {(kTestPlugins / "crowded").string(), std::nullopt};
    CVSTSelector selector;
    ASSERT_TRUE(selector.Create(MainWindow()));
    SelectRow(selector, 0);
    ASSERT_TRUE(OK(selector).IsEnabled());

    PressChooseFolder(selector);
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_TRUE(m_fileDialogs[0].PickFolder);
    EXPECT_EQ(m_fileDialogs[0].Message, "Select VST plugins directory");
    EXPECT_EQ(m_fileDialogs[0].Folder, (kTestPlugins / "scan").string());
    EXPECT_EQ(Rows(selector), std::vector<wxString>{"Quillon Audio | Crowded Synth"});
    EXPECT_FALSE(OK(selector).IsEnabled());
    EXPECT_EQ(selector.GetSelectedPlugin(), nullptr);
    EXPECT_EQ(Preferences().VSTDir, (kTestPlugins / "crowded").string());
    EXPECT_EQ(GetLastFolder(), m_home.string());

    // A cancelled chooser changes nothing.
    PressChooseFolder(selector);
    EXPECT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_EQ(Preferences().VSTDir, (kTestPlugins / "crowded").string());
    EXPECT_EQ(Rows(selector).size(), 1u);
}

TEST_F(VSTSelectorTest, DeselectingDisablesOK)
{
    StartWithPluginFolder(kTestPlugins / "scan");
    CVSTSelector selector;
    ASSERT_TRUE(selector.Create(MainWindow()));
    SelectRow(selector, 1);
    EXPECT_TRUE(OK(selector).IsEnabled());
    SelectRow(selector, -1);
    EXPECT_FALSE(OK(selector).IsEnabled());
}

TEST_F(VSTSelectorTest, AnEmptyFolderListsNothing)
{
    StartWithPluginFolder(m_home / "no plug-ins here");
    CVSTSelector selector;
    ASSERT_TRUE(selector.Create(MainWindow()));
    EXPECT_TRUE(Rows(selector).empty());
    EXPECT_FALSE(OK(selector).IsEnabled());
}

TEST_F(VSTSelectorTest, ProgressShowsTheFileNameOfThePath)
{
    StartWithPluginFolder(kTestPlugins / "scan");
    CExaminingPlugins progress(MainWindow());
    EXPECT_EQ(progress.GetPluginName(), "");
    const std::pair<wxString, wxString> cases[] = {
        {"/usr/lib/vst/Foo.so", "Foo.so"},
        {"C:\\Plug-ins\\Bar.so", "Bar.so"},
        {"Baz.so", "Baz.so"},
        {"/a\\b/R&B.so", "R&B.so"},
    };
    for (const auto& [path, shown] : cases)
    {
        progress.OnLoadPlugin(path);
        EXPECT_EQ(progress.GetPluginName(), shown) << path;
    }
}
}
