#pragma once

#include <wx/image.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>

// The path of a shipped resource file: in the build's resource folder, a
// copy of the committed resources/ folder, or else in the source tree.
inline std::string ResourcePath(const std::string& fileName)
{
    if (const char* resources = std::getenv("TESSEL_RESOURCES"))
        return std::string(resources) + "/" + fileName;
    const char* root = std::getenv("TESSEL_SOURCE_DIR");
    return std::string(root ? root : ".") + "/resources/" + fileName;
}

inline wxImage LoadResourcePicture(const std::string& name)
{
    // A missing picture fails the test's own check; the toolkit's error
    // box would only stall the run.
    wxLogNull quiet;
    wxImage image;
    image.LoadFile(wxString::FromUTF8(ResourcePath(name + ".png")), wxBITMAP_TYPE_PNG);
    return image;
}
