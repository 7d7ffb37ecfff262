#include "Common/Resources/ResourcePath.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

wxArrayString GetResourceFolders()
{
    wxArrayString folders;
    wxString fromEnvironment;
    if (wxGetEnv("TESSEL_RESOURCES", &fromEnvironment) && !fromEnvironment.empty())
    {
        folders.Add(fromEnvironment);
        return folders;
    }
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    wxFileName beside(executable.GetPath(), "");
    beside.AppendDir("resources");
    folders.Add(beside.GetPath());
    wxFileName installed(executable.GetPath(), "");
    installed.AppendDir("..");
    installed.AppendDir("share");
    installed.AppendDir("tessel-editor");
    installed.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    folders.Add(installed.GetPath());
    return folders;
}

wxString GetResourcePath(const wxString& name, const wxString& extension)
{
    // A name that reaches outside the resource folder is no resource.
    if (name.empty() || name.find_first_of("/\\") != wxString::npos || name.StartsWith(".") ||
        extension.find_first_of("/\\") != wxString::npos)
        return wxString();

    const wxString variants[][2] = {
        {name, extension.Lower()},
        {name, extension.Upper()},
        {name.Lower(), extension.Upper()},
    };
    for (const wxString& folder : GetResourceFolders())
    {
        if (!wxFileName::DirExists(folder))
            continue;
        for (const auto& variant : variants)
        {
            const wxFileName candidate(folder, variant[0], variant[1]);
            if (candidate.FileExists())
                return candidate.GetFullPath();
        }
    }
    return wxString();
}
