#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxStaticText;

// The user's preferences: what start-up does, which warnings, reports and
// tool tips appear, name abbreviation and completion, and the plug-in
// folder. The folder and the purge of the recent files take effect at once;
// everything else on OK, which also saves the preferences. Ends with 0 on
// OK and -1 on Cancel.
class CPreferencesDialog : public wxDialog
{
public:
    // The title is the editor's name and " preferences"; position, size and
    // style are the layout's.
    CPreferencesDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0);

private:
    bool CreateControls(wxWindow* parent);
    // The check boxes and the start-up action show these values.
    void ShowValues(long startupAction, long oldOS, long errors, long toolTips, long abbreviate, long autoComplete,
                    long expandPanes);

    void OnPurgeRecentFiles(wxCommandEvent& event);
    void OnChooseVSTDirectory(wxCommandEvent& event);
    void OnRestoreDefaults(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxChoice* m_startupAction = nullptr;
    wxCheckBox* m_warnOnOldOS = nullptr;
    wxCheckBox* m_sendErrorReports = nullptr;
    wxCheckBox* m_showToolTips = nullptr;
    wxCheckBox* m_abbreviateNames = nullptr;
    wxCheckBox* m_autoComplete = nullptr;
    wxCheckBox* m_expandPages = nullptr;
    wxStaticText* m_vstFolder = nullptr;
};
