#include "Common/app/Preferences.h"

#include <algorithm>
#include <array>
#include <memory>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace
{
constexpr long kConfigStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE;

CPreferenceValues s_values;
std::array<wxString, kRecentFileCount> s_recentFiles;
std::unique_ptr<wxFileConfig> s_store;

wxString RecentFileKey(int index)
{
    return wxString::Format("RecentFile%d", index);
}

void UseXdgLayout()
{
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
}
}

CPreferenceValues& Preferences()
{
    return s_values;
}

wxString GetSettingsFilePath(const wxString& applicationName)
{
    UseXdgLayout();
    return wxFileConfig::GetLocalFileName(applicationName, kConfigStyle);
}

bool LoadSettings(const wxString& applicationName)
{
    // The store writes its file at exit but does not make the folder for it.
    const wxFileName file(GetSettingsFilePath(applicationName));
    if (!file.DirExists())
        wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    s_store = std::make_unique<wxFileConfig>(applicationName, "Brelmark", wxString(), wxString(),
                                             kConfigStyle);
    s_store->SetRecordDefaults(true);

    wxFileConfig& store = *s_store;
    CPreferenceValues& v = s_values;
    v = CPreferenceValues();
    store.Read("StartupAction", &v.StartupAction, 0L);
    store.Read("ViewType", &v.ViewType, 1L);
    store.Read("ReleaseDriver", &v.ReleaseDriver, 1L);
    store.Read("UseExpandPanes", &v.UseExpandPanes, 1L);
    store.Read("ShowOldOSDialog", &v.ShowOldOSDialog, 1L);
    store.Read("SendErrorsHome", &v.SendErrorsHome, 0L);
    store.Read("ShowCtrlToolTips", &v.ShowCtrlToolTips, 1L);
    store.Read("AbbreviateNames", &v.AbbreviateNames, 1L);
    store.Read("InputDevice", &v.InputDevice, wxString());
    store.Read("OutputDevice", &v.OutputDevice, wxString());
    for (int i = 0; i < kRecentFileCount; ++i)
        store.Read(RecentFileKey(i), &s_recentFiles[i], wxString());
    store.Read("VSTDir", &v.VSTDir, GetDefaultVSTFolder());
    store.Read("LastPluginEnumerated", &v.LastPluginEnumerated, wxString());
    store.Read("PluginsEnumeratedOK", &v.PluginsEnumeratedOK, 1L);
    store.Read("ShouldUseAutoComplete", &v.ShouldUseAutoComplete, 1L);
    const CPreferenceValues defaults;
    store.Read("MailHost", &v.MailHost, defaults.MailHost);
    store.Read("MailPort", &v.MailPort, defaults.MailPort);
    store.Read("ReportMailbox", &v.ReportMailbox, defaults.ReportMailbox);
    store.Read("SenderMailbox", &v.SenderMailbox, defaults.SenderMailbox);
    return true;
}

void SaveSettings()
{
    if (!s_store)
        return;
    wxFileConfig& store = *s_store;
    const CPreferenceValues& v = s_values;
    store.Write("StartupAction", v.StartupAction);
    store.Write("ViewType", v.ViewType);
    store.Write("ReleaseDriver", v.ReleaseDriver);
    store.Write("UseExpandPanes", v.UseExpandPanes);
    store.Write("InputDevice", v.InputDevice);
    store.Write("OutputDevice", v.OutputDevice);
    store.Write("ShowOldOSDialog", v.ShowOldOSDialog);
    store.Write("SendErrorsHome", v.SendErrorsHome);
    store.Write("ShowCtrlToolTips", v.ShowCtrlToolTips);
    store.Write("AbbreviateNames", v.AbbreviateNames);
    for (int i = 0; i < kRecentFileCount; ++i)
        store.Write(RecentFileKey(i), s_recentFiles[i]);
    store.Write("VSTDir", v.VSTDir);
    store.Write("LastPluginEnumerated", v.LastPluginEnumerated);
    store.Write("PluginsEnumeratedOK", v.PluginsEnumeratedOK);
    store.Write("ShouldUseAutoComplete", v.ShouldUseAutoComplete);
    store.Write("MailHost", v.MailHost);
    store.Write("MailPort", v.MailPort);
    store.Write("ReportMailbox", v.ReportMailbox);
    store.Write("SenderMailbox", v.SenderMailbox);
}

void CloseSettings()
{
    SaveSettings();
    s_store.reset();
}

void FlushSettings()
{
    if (s_store)
        s_store->Flush();
}

void DiscardSettings()
{
    if (s_store)
        s_store->DisableAutoSave();
    s_store.reset();
}

long GetViewTypeSetting()
{
    return s_values.ViewType;
}

wxString GetDefaultVSTFolder()
{
    return wxFileName(wxGetHomeDir(), ".vst").GetFullPath();
}

int GetRecentFileCount()
{
    const auto firstEmpty = std::find_if(s_recentFiles.begin(), s_recentFiles.end(),
                                         [](const wxString& path) { return path.empty(); });
    return static_cast<int>(firstEmpty - s_recentFiles.begin());
}

wxString GetRecentFile(int index)
{
    return s_recentFiles.at(index);
}

void AddRecentFile(const wxString& path)
{
    auto found = std::find(s_recentFiles.begin(), s_recentFiles.end(), path);
    if (found == s_recentFiles.end())
        found = s_recentFiles.end() - 1;
    // Moving the entries behind the dropped one down makes room at the front.
    std::move_backward(s_recentFiles.begin(), found, found + 1);
    s_recentFiles.front() = path;
}

bool RemoveRecentFile(const wxString& path)
{
    auto found = std::find(s_recentFiles.begin(), s_recentFiles.end(), path);
    if (found == s_recentFiles.end())
        return false;
    std::move(found + 1, s_recentFiles.end(), found);
    s_recentFiles.back().clear();
    return true;
}

void ClearRecentFiles()
{
    for (wxString& path : s_recentFiles)
        path.clear();
}
