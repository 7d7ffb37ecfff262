#include "Common/app/SyxFileDropTarget.h"

#include "Common/app/MainFrame.h"

#include <algorithm>

#include <wx/filename.h>

bool CSyxFileDropTarget::AcceptsFile(const wxString& path)
{
    const wxFileName name(path);
    // In any case, as the file dialogs show them.
    return !name.IsDir() && !wxFileName::DirExists(path) && name.GetExt().Lower() == "syx";
}

bool CSyxFileDropTarget::AcceptsFiles(const wxArrayString& paths)
{
    return !paths.empty() && std::all_of(paths.begin(), paths.end(), &CSyxFileDropTarget::AcceptsFile);
}

bool CSyxFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths)
{
    if (!AcceptsFiles(paths))
        return false;
    m_window->OpenDroppedFiles(paths);
    return true;
}
