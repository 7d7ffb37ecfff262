#include "Common/app/LoadImageQuietly.h"

#include <wx/filename.h>
#include <wx/log.h>

wxImage LoadImageQuietly(const wxString& path, wxBitmapType type)
{
    wxImage image;
    if (path.empty() || !wxFileName::FileExists(path))
        return image;
    wxLogNull quiet;
    image.LoadFile(path, type);
    return image;
}
