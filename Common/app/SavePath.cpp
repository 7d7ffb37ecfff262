#include "Common/app/SavePath.h"

std::optional<wxString> SavePathWithExtension(const wxString& chosen, const wxString& extension)
{
    wxString path = chosen;
    path.Trim(true);
    // The name only: a folder named "banks.blk" says nothing about the file.
    const wxString name = path.AfterLast('/');
    wxString stem = name;
    if (name.Lower().EndsWith(extension.Lower()))
        stem = name.Left(name.length() - extension.length());
    else if (name.EndsWith("."))
        path += extension.Mid(1);
    else
        path += extension;
    if (stem.find_first_not_of(" \t.") == wxString::npos)
        return std::nullopt;
    return path;
}
