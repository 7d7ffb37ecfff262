#include "Common/app/Launch.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
std::function<bool(const wxString&)> s_launcher;
}

void SetURLLauncher(std::function<bool(const wxString& url)> launcher)
{
    s_launcher = std::move(launcher);
}

bool LaunchURL(const wxString& url)
{
    if (s_launcher)
        return s_launcher(url);
    // The caller says what failed in words; the toolkit's log would show
    // an error number.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(url);
}

wxString FileURL(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return wxFileName::FileNameToURL(name);
}

bool LaunchFile(const wxString& path)
{
    return LaunchURL(FileURL(path));
}
