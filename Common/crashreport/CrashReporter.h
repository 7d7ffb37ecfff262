#pragma once

#include "Common/crashreport/ReportMail.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class CEditorApp;
class wxApp;
class wxAppConsole;
class wxWindow;

// The option the crash handler starts the program with, followed by the
// crash file: the program then shows only the report of that crash.
inline const char kCrashReportOption[] = "--crash-report";

// Installs the handler that, on a fatal signal, writes the crash file and
// starts the program again as the reporter of the crash. Called once, at
// start-up.
void InstallCrashReporter(CEditorApp* app);

// When the command line asks for the report of a crash, shows it and has the
// application end afterwards: true. Otherwise false and nothing happens.
bool ShowCrashReportIfAsked(wxApp& app, const wxArrayString& arguments);

// Offers a problem report that is not about a crash (data errors); nothing
// before the crash reporter is installed.
void ReportError(const wxString& message, const wxString& attachmentPath, const wxString& title,
                 wxWindow* parent);

// Offers to mail the file: the report dialog, unless the mail host cannot
// be reached (checked within a few seconds). Its modal result, or
// kReportNotSent when no dialog was shown.
int ReportProblem(const wxAppConsole* application, const CMailSettings& settings, const wxString& file,
                  const wxString& message, const wxString& kind, wxWindow* parent);

// The mail host, its port and the two mailboxes from the preferences.
CMailSettings MailSettingsFromPreferences();

// The crash file: "<program name>.crash.log" in the editor's state folder,
// beside the data-error file.
wxString GetCrashFilePath();

// A file of the editor's own state folder, which the reporter may delete
// once sent.
bool IsOwnReportFile(const wxString& path);

// Tests that run the application in their own process keep the fatal
// signals to themselves.
void SuppressCrashHandler(bool suppress);
