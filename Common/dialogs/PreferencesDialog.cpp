#include "Common/dialogs/PreferencesDialog.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/ChooseFile.h"
#include "Common/app/EditorApp.h"
#include "Common/app/HideControl.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"

#include <array>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace
{
// The start-up actions 0 to 4, in order.
const std::array<const char*, 5> kStartupActions = {
    "Show welcome dialog", "Blank window", "New blank template", "Open last template", "File open dialog",
};

void Check(wxCheckBox* box, long value)
{
    box->SetValue(value == 1);
}

long Flag(const wxCheckBox* box)
{
    return box->GetValue() ? 1 : 0;
}
}

CPreferencesDialog::CPreferencesDialog(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&,
                                       const wxSize&, long)
{
    if (!CreateControls(parent))
        return;
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    SetTitle(wxGetApp().GetEditorName() + " preferences");
}

bool CPreferencesDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_PREFSDIALOG"))
        return false;
    m_startupAction = XRCCTRL(*this, "Startup_Action", wxChoice);
    m_warnOnOldOS = XRCCTRL(*this, "Warn_On_Old_OS", wxCheckBox);
    m_sendErrorReports = XRCCTRL(*this, "Send_Error_Reports", wxCheckBox);
    m_showToolTips = XRCCTRL(*this, "Show_Control_Tooltips", wxCheckBox);
    m_abbreviateNames = XRCCTRL(*this, "Abbreviate_Names", wxCheckBox);
    m_autoComplete = XRCCTRL(*this, "Auto_Complete_Names", wxCheckBox);
    m_expandPages = XRCCTRL(*this, "Use_Expanding_Pages", wxCheckBox);
    m_vstFolder = XRCCTRL(*this, "VST_Directory", wxStaticText);
    XRCCTRL(*this, "wxID_OK", wxButton)->SetDefault();

    const CEditorApp& app = wxGetApp();
    // Nothing to abbreviate where the display shows whole names.
    const bool wholeNames = app.GetDisplayNameLength() >= app.GetMaxControlNameLength();
    HideControl(m_abbreviateNames, wholeNames);
    HideControl(FindWindow(XRCID("ID_ABBREV_SPACER")), wholeNames);
    HideControl(m_autoComplete, true);
    HideControl(m_expandPages, !app.HasExpandPanesOption());

    for (const char* item : kStartupActions)
        m_startupAction->Append(item);
    const CPreferenceValues& prefs = Preferences();
    ShowValues(prefs.StartupAction, prefs.ShowOldOSDialog, prefs.SendErrorsHome, prefs.ShowCtrlToolTips,
               prefs.AbbreviateNames, prefs.ShouldUseAutoComplete, prefs.UseExpandPanes);
    m_vstFolder->SetLabel(prefs.VSTDir);
    NameFieldsAfterLabels(this);
    SetAccessibleName(*m_vstFolder, "VST plug-in folder");

    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnPurgeRecentFiles, this, XRCID("Purge_Recent_Files"));
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnChooseVSTDirectory, this, XRCID("Choose_VST_Directory"));
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnRestoreDefaults, this, XRCID("Restore_Defaults"));
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CPreferencesDialog::OnCancel, this, wxID_CANCEL);
    return true;
}

void CPreferencesDialog::ShowValues(long startupAction, long oldOS, long errors, long toolTips, long abbreviate,
                                    long autoComplete, long expandPanes)
{
    // A stored action without an item selects none; OK then keeps it.
    const bool listed = startupAction >= 0 && startupAction < static_cast<long>(kStartupActions.size());
    m_startupAction->SetSelection(listed ? static_cast<int>(startupAction) : wxNOT_FOUND);
    Check(m_warnOnOldOS, oldOS);
    Check(m_sendErrorReports, errors);
    Check(m_showToolTips, toolTips);
    Check(m_abbreviateNames, abbreviate);
    Check(m_autoComplete, autoComplete);
    Check(m_expandPages, expandPanes);
}

void CPreferencesDialog::OnPurgeRecentFiles(wxCommandEvent&)
{
    ClearRecentFiles();
    if (CMainFrame* window = wxGetApp().GetMainWindow())
        window->UpdateWindowState();
}

void CPreferencesDialog::OnChooseVSTDirectory(wxCommandEvent&)
{
    wxString& folder = Preferences().VSTDir;
    if (ChooseFolder(folder, "Select VST plugins directory", eLastFolder::Keep))
        m_vstFolder->SetLabel(folder);
}

// The store's own defaults: problem reports stay off.
void CPreferencesDialog::OnRestoreDefaults(wxCommandEvent&)
{
    const CPreferenceValues defaults;
    ShowValues(defaults.StartupAction, defaults.ShowOldOSDialog, defaults.SendErrorsHome, defaults.ShowCtrlToolTips,
               defaults.AbbreviateNames, defaults.ShouldUseAutoComplete, defaults.UseExpandPanes);
}

void CPreferencesDialog::OnOK(wxCommandEvent&)
{
    CPreferenceValues& prefs = Preferences();
    if (m_startupAction->GetSelection() != wxNOT_FOUND)
        prefs.StartupAction = m_startupAction->GetSelection();
    prefs.UseExpandPanes = Flag(m_expandPages);
    prefs.ShowOldOSDialog = Flag(m_warnOnOldOS);
    prefs.SendErrorsHome = Flag(m_sendErrorReports);
    prefs.ShowCtrlToolTips = Flag(m_showToolTips);
    prefs.AbbreviateNames = Flag(m_abbreviateNames);
    prefs.ShouldUseAutoComplete = Flag(m_autoComplete);
    // A tool tip showing now goes at once.
    if (!m_showToolTips->GetValue())
        if (CMainFrame* window = wxGetApp().GetMainWindow())
            window->SetToolTip(wxEmptyString);
    SaveSettings();
    EndModal(0);
}

void CPreferencesDialog::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
