// Stand-in until the crash handler and the problem report dialog exist.
#include "Common/crashreport/CrashReporter.h"

void InstallCrashReporter(CEditorApp*) {}

void ReportError(const wxString&, const wxString&, const wxString&, wxWindow*) {}
