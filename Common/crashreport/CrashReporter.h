#pragma once

#include <wx/string.h>

class CEditorApp;
class wxWindow;

// Installs the handler that offers a problem report after a crash.
void InstallCrashReporter(CEditorApp* app);

// Offers a problem report that is not about a crash (data errors).
void ReportError(const wxString& message, const wxString& attachmentPath, const wxString& title,
                 wxWindow* parent);
