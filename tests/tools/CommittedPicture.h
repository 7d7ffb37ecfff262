#pragma once

#include <wx/filename.h>
#include <wx/image.h>

#include <cstdlib>

// The picture as committed under resources/ (not the build's copy), so
// that a test failure points at the file in the repository.
inline wxImage LoadCommittedPicture(const wxString& name)
{
    const char* root = std::getenv("TESSEL_SOURCE_DIR");
    const wxFileName path(wxFileName::DirName(wxString::FromUTF8(root ? root : ".")).GetPath() +
                              "/resources",
                          name, "png");
    wxImage image;
    image.LoadFile(path.GetFullPath(), wxBITMAP_TYPE_PNG);
    return image;
}
