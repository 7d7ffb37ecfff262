#pragma once

#include <wx/string.h>

// The program-wide preference values, each named after its key in the
// preferences store. Read once at start-up, written back at exit.
struct CPreferenceValues
{
    long StartupAction = 0;
    long ViewType = 1;
    long ReleaseDriver = 1;
    long UseExpandPanes = 1;
    long ShowOldOSDialog = 1;
    long SendErrorsHome = 0;
    long ShowCtrlToolTips = 1;
    long AbbreviateNames = 1;
    wxString InputDevice;
    wxString OutputDevice;
    wxString VSTDir;
    wxString LastPluginEnumerated;
    long PluginsEnumeratedOK = 1;
    long ShouldUseAutoComplete = 1;
    // The folder of the file last opened or saved, where file choosers open.
    wxString LastFolder;
    // Where problem reports are mailed.
    wxString MailHost = "localhost";
    long MailPort = 25;
    wxString ReportMailbox = "reports@brelmark.example";
    wxString SenderMailbox = "editor@brelmark.example";
};

// What start-up does when no file is named on the command line.
enum eStartupAction : long
{
    kStartupWelcome = 0,
    kStartupNewTemplate = 2,
    kStartupLastFile = 3,
    kStartupOpenDialog = 4,
};

constexpr int kRecentFileCount = 8;

CPreferenceValues& Preferences();

// Creates the store (the toolkit's file configuration, XDG layout) and reads
// every key, recording the defaults of absent ones. Always true.
bool LoadSettings(const wxString& applicationName);
// Copies every value into the store; nothing when there is no store.
void SaveSettings();
// Saves, then deletes the store, which writes its file.
void CloseSettings();
// Writes the store through to its file now (the plug-in scan's markers).
void FlushSettings();
// Deletes the store without writing anything (a start-up that failed).
void DiscardSettings();
// The file the store is written to.
wxString GetSettingsFilePath(const wxString& applicationName);

long GetViewTypeSetting();
wxString GetDefaultVSTFolder();

// Where a file chooser given no folder opens: LastFolder while it is a
// folder still, else empty (the toolkit's choice).
wxString GetLastFolder();
// LastFolder := folder, when its path is absolute.
void SetLastFolder(const wxString& folder);
// LastFolder := the folder of this file (SetLastFolder).
void SetLastFolderOf(const wxString& filePath);

int GetRecentFileCount();
wxString GetRecentFile(int index);
void AddRecentFile(const wxString& path);
bool RemoveRecentFile(const wxString& path);
void ClearRecentFiles();
