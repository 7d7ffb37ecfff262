#pragma once

#include <functional>

#include <wx/string.h>

// Opens a URL in the user's browser; false when no browser took it.
bool LaunchURL(const wxString& url);
// Opens a local file in the browser as an absolute file:// URL.
bool LaunchFile(const wxString& path);
// The file:// URL of a path, made absolute, with the characters a URL
// cannot carry as they stand (blanks, "#", "%") escaped.
wxString FileURL(const wxString& path);

// Replaces what LaunchURL does (tests record the URL instead of opening a
// browser, and say whether one took it); an empty function restores the
// default browser.
void SetURLLauncher(std::function<bool(const wxString& url)> launcher);
