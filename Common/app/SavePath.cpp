#include "Common/app/SavePath.h"

wxString SavePathWithExtension(const wxString& chosen, const wxString& extension)
{
    wxString path = chosen;
    path.Trim(true);
    // "my.blk.old" is a name the user gave on purpose; a folder named
    // "banks.blk" says nothing about the file.
    if (!path.AfterLast('/').Lower().Contains(extension.Lower()))
        path += extension;
    return path;
}
