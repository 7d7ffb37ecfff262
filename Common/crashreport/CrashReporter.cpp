#include "Common/crashreport/CrashReporter.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/EditorApp.h"
#include "Common/app/Preferences.h"
#include "Common/crashreport/CrashHandler.h"
#include "Common/crashreport/MailConnection.h"
#include "Common/crashreport/MyDialog.h"
#include "Common/formats/TemplateImport.h"

#include <filesystem>
#include <system_error>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace
{
const wxAppConsole* s_application = nullptr;
bool s_suppressed = false;

// The check that the mail host answers keeps the user waiting at most this.
constexpr std::chrono::milliseconds kReachabilityTimeLimit{3000};
// Folders of the user's state are private to the user.
constexpr int kStateFolderPermissions = 0700;

wxString StateFolder()
{
    return wxFileName(GetDataErrorFilePath()).GetPath();
}

std::filesystem::path Canonical(const wxString& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path.fn_str().data(), error);
    return error ? std::filesystem::path() : canonical;
}
}

void SuppressCrashHandler(bool suppress)
{
    s_suppressed = suppress;
}

CMailSettings MailSettingsFromPreferences()
{
    const CPreferenceValues& prefs = Preferences();
    CMailSettings settings;
    settings.Host = prefs.MailHost.utf8_string();
    settings.Port = static_cast<int>(prefs.MailPort);
    settings.ReportMailbox = prefs.ReportMailbox.utf8_string();
    settings.SenderMailbox = prefs.SenderMailbox.utf8_string();
    return settings;
}

wxString GetCrashFilePath()
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    return wxFileName(StateFolder(), program.GetName() + ".crash.log").GetFullPath();
}

bool IsOwnReportFile(const wxString& path)
{
    const std::filesystem::path file = Canonical(path);
    const std::filesystem::path folder = Canonical(StateFolder());
    return !file.empty() && !folder.empty() && file.parent_path() == folder;
}

void InstallCrashReporter(CEditorApp* app)
{
    s_application = app;
    if (!app || s_suppressed)
        return;
    const wxString program = wxStandardPaths::Get().GetExecutablePath();
    if (program.empty())
        return;
    const wxString folder = StateFolder();
    {
        wxLogNull quiet;
        if (!wxFileName::DirExists(folder))
            wxFileName::Mkdir(folder, kStateFolderPermissions, wxPATH_MKDIR_FULL);
    }
    InstallCrashHandler({(app->GetAppName() + " crashed").utf8_string(), std::string(GetCrashFilePath().fn_str()),
                         std::string(program.fn_str()), kCrashReportOption});
}

bool ShowCrashReportIfAsked(wxApp& app, const wxArrayString& arguments)
{
    if (arguments.size() != 3 || arguments[1] != kCrashReportOption)
        return false;

    wxXmlResource::Get()->InitAllHandlers();
    const wxString layouts = GetResourcePath("Common", "xrc");
    if (!layouts.empty())
        wxXmlResource::Get()->Load(layouts);
    // The preferences are only read: the crashed program's are not ours to
    // write.
    LoadSettings(app.GetAppName());
    const CMailSettings settings = MailSettingsFromPreferences();
    DiscardSettings();

    // A crash that left no file has nothing to report.
    if (wxFileName::FileExists(arguments[2]))
        ReportProblem(&app, settings, arguments[2], wxString(), "Crash", nullptr);
    app.CallAfter([&app] { app.ExitMainLoop(); });
    return true;
}

void ReportError(const wxString& message, const wxString& attachmentPath, const wxString& title, wxWindow* parent)
{
    if (s_application)
        ReportProblem(s_application, MailSettingsFromPreferences(), attachmentPath, message, title, parent);
}

int ReportProblem(const wxAppConsole* application, const CMailSettings& settings, const wxString& file,
                  const wxString& message, const wxString& kind, wxWindow* parent)
{
    if (!application)
        return kReportNotSent;
    {
        wxBusyCursor busy;
        if (!ConnectToMailHost(settings.Host, settings.Port, kReachabilityTimeLimit))
            return kReportNotSent;
    }
    MyDialog dialog;
    if (!dialog.Create(parent, wxID_ANY, application, settings, file, message, kind))
        return kReportNotSent;
    return dialog.ShowModal();
}
