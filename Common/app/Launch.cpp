#include "Common/app/Launch.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
std::function<void(const wxString&)> s_launcher;
}

void SetURLLauncher(std::function<void(const wxString& url)> launcher)
{
    s_launcher = std::move(launcher);
}

void LaunchURL(const wxString& url)
{
    if (s_launcher)
    {
        s_launcher(url);
        return;
    }
    wxLaunchDefaultBrowser(url);
}

void LaunchFile(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    wxString url = "file://" + name.GetFullPath();
    url.Replace("\\", "/");
    LaunchURL(url);
}
