#include "Common/app/Preferences.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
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

std::unique_ptr<wxFileConfig> OpenStore(const wxString& applicationName)
{
    auto store = std::make_unique<wxFileConfig>(applicationName, "Brelmark", wxString(), wxString(), kConfigStyle);
    // Paths, device names and plug-in settings may hold "$": they come back
    // as they were written.
    store->SetExpandEnvVars(false);
    return store;
}

// What the toolkit says, or asserts, while it reads a file it cannot parse,
// kept instead of shown: a damaged file is dealt with here, once.
class CParseProblems final : public wxLog
{
public:
    CParseProblems() : m_previousLog(wxLog::SetActiveTarget(this)), m_previousAssert(wxSetAssertHandler(OnAssert))
    {
        s_asserted = false;
    }
    ~CParseProblems() override
    {
        wxSetAssertHandler(m_previousAssert);
        wxLog::SetActiveTarget(m_previousLog);
    }

    bool Any() const { return m_count > 0 || s_asserted; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            ++m_count;
    }

private:
    static void OnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
    {
        s_asserted = true;
    }

    static inline bool s_asserted = false;
    wxLog* m_previousLog;
    wxAssertHandler_t m_previousAssert;
    int m_count = 0;
};

bool IsPlainKey(const wxString& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](wxUniChar c) {
        return c.IsAscii() && (std::isalnum(static_cast<unsigned char>(c.GetValue())) || c == '_');
    });
}

// The lines of the file that are text (UTF-8 without control characters):
// the toolkit would stop reading at the first that is not. dropped tells
// whether there was such a line. False when the file cannot be read.
bool ReadTextLines(const wxString& path, std::string& text, bool& dropped)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in)
        return false;
    dropped = false;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool control = std::any_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\t';
        });
        if (control || (!line.empty() && wxString::FromUTF8(line.data(), line.size()).empty()))
        {
            dropped = true;
            continue;
        }
        text += line;
        text += '\n';
    }
    return !in.bad();
}

// A free name beside the file: the file with ".damaged", then ".damaged-2" ...
wxString AsideName(const wxString& path)
{
    wxString aside = path + ".damaged";
    for (int n = 2; wxFileName::Exists(aside); ++n)
        aside = wxString::Format("%s.damaged-%d", path, n);
    return aside;
}

void Say(const wxString& line)
{
    std::fprintf(stderr, "%s\n", line.utf8_str().data());
}

// A preferences file the toolkit cannot parse is moved aside, so that its
// garbage does not come back at every start; what could be read of it
// (the plain keys of its top level) goes on in a new store.
std::unique_ptr<wxFileConfig> OpenRepairedStore(const wxString& applicationName)
{
    const wxString path = GetSettingsFilePath(applicationName);
    if (!wxFileName::FileExists(path))
        return OpenStore(applicationName);

    std::unique_ptr<wxFileConfig> parsed;
    bool damaged = false;
    {
        CParseProblems problems;
        std::string text;
        if (ReadTextLines(path, text, damaged))
        {
            wxMemoryInputStream in(text.data(), text.size());
            parsed = std::make_unique<wxFileConfig>(in, wxConvUTF8);
        }
        damaged = damaged || !parsed || problems.Any();
    }
    if (!damaged)
        return OpenStore(applicationName);

    const wxString aside = AsideName(path);
    if (!wxRenameFile(path, aside, false))
    {
        Say(applicationName + ": the preferences file " + path +
            " cannot be read whole, nor moved aside; the editor starts with what it could read of it.");
        // Its problems are known: reading it again need not show them.
        CParseProblems quiet;
        return OpenStore(applicationName);
    }
    Say(applicationName + ": the preferences file " + path + " cannot be read whole; it was moved to " + aside +
        ", and the editor starts with what it could read of it and the defaults for the rest.");

    auto store = OpenStore(applicationName);
    if (parsed)
    {
        parsed->SetExpandEnvVars(false);
        wxString name;
        long index = 0;
        for (bool more = parsed->GetFirstEntry(name, index); more; more = parsed->GetNextEntry(name, index))
        {
            if (IsPlainKey(name))
                store->Write(name, parsed->Read(name, wxString()));
        }
    }
    return store;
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

    s_store = OpenRepairedStore(applicationName);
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
    store.Read("LastFolder", &v.LastFolder, wxString());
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
    store.Write("LastFolder", v.LastFolder);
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

wxString GetLastFolder()
{
    return wxFileName::DirExists(s_values.LastFolder) ? s_values.LastFolder : wxString();
}

void SetLastFolder(const wxString& folder)
{
    if (wxFileName::DirName(folder).IsAbsolute())
        s_values.LastFolder = folder;
}

void SetLastFolderOf(const wxString& filePath)
{
    SetLastFolder(wxFileName(filePath).GetPath());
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
