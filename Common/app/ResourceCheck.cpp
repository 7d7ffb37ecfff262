#include "Common/app/ResourceCheck.h"

#include "Common/Resources/ResourcePath.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

std::vector<wxString> FindMissingResources(const std::vector<CNeededResource>& needed)
{
    std::vector<wxString> missing;
    wxLogNull quiet; // a broken picture is reported here, once
    for (const CNeededResource& resource : needed)
    {
        const wxString path = GetResourcePath(resource.Name, resource.Extension);
        if (path.empty() || (resource.Picture && !wxImage::CanRead(path)))
            missing.push_back(resource.Name + "." + resource.Extension);
    }
    return missing;
}

wxString DescribeMissingResources(const wxString& firstLine, const std::vector<wxString>& missing)
{
    wxString text = firstLine + "\n";
    for (const wxString& file : missing)
        text += "\n    " + file;
    const wxArrayString folders = GetResourceFolders();
    text += "\n\nSearched in ";
    for (size_t i = 0; i < folders.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == folders.size() ? " and " : ", ";
        text += folders[i];
    }
    wxString named;
    if (wxGetEnv("TESSEL_RESOURCES", &named) && !named.empty())
        text += " (named by TESSEL_RESOURCES)";
    return text + ".";
}
