#pragma once

#include <functional>

#include <wx/string.h>

// Opens a URL in the user's browser; failures are silent.
void LaunchURL(const wxString& url);
// Opens a local file in the browser as an absolute file:// URL.
void LaunchFile(const wxString& path);

// Replaces what LaunchURL does (tests record the URL instead of opening a
// browser); an empty function restores the default browser.
void SetURLLauncher(std::function<void(const wxString& url)> launcher);
