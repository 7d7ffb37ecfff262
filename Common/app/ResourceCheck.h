#pragma once

#include <vector>

#include <wx/string.h>

// A file among the resources that ship beside the program.
struct CNeededResource
{
    wxString Name;
    wxString Extension;
    bool Picture = false; // must also be a picture the toolkit can read
};

// The file names ("Background.png") of the needed resources that no
// resource folder has, or (pictures) that cannot be read as a picture.
std::vector<wxString> FindMissingResources(const std::vector<CNeededResource>& needed);

// Names the missing files and the folders searched, after the first line.
wxString DescribeMissingResources(const wxString& firstLine, const std::vector<wxString>& missing);
