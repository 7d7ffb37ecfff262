#include "Common/app/SyxFileDropTarget.h"

#include "Common/app/MainFrame.h"

#include <wx/filename.h>

bool CSyxFileDropTarget::AcceptsFiles(const wxArrayString& paths)
{
    if (paths.empty())
        return false;
    for (const wxString& path : paths)
    {
        const wxFileName name(path);
        // In any case, as the file dialogs show them.
        if (name.IsDir() || wxFileName::DirExists(path) || name.GetExt().Lower() != "syx")
            return false;
    }
    return true;
}

bool CSyxFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths)
{
    if (!AcceptsFiles(paths))
        return false;
    m_window->OpenDroppedFiles(paths);
    return true;
}
