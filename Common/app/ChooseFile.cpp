#include "Common/app/ChooseFile.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"

#include <wx/filedlg.h>

namespace
{
FileDialogHandler s_handler;

std::optional<wxString> RunFileDialog(const CFileDialogRequest& request)
{
    if (s_handler)
        return s_handler(request);
    wxFileDialog dialog(wxGetApp().GetMainWindow(), wxEmptyString, request.Folder, request.File,
                        request.Wildcard, request.Style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}
}

void SetFileDialogHandler(FileDialogHandler handler)
{
    s_handler = std::move(handler);
}

bool ChooseFile(wxString& path, bool save, const wxString& wildcard)
{
    CFileDialogRequest request;
    // Empty when there is no "/" or it stands first; the whole path when
    // there is none.
    request.Folder = path.BeforeLast('/');
    request.File = path.AfterLast('/');
    request.Wildcard = wildcard;
    request.Style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN;
    const std::optional<wxString> chosen = RunFileDialog(request);
    if (!chosen)
        return false;
    path = *chosen;
    if (save)
    {
        const CMainFrame* window = wxGetApp().GetMainWindow();
        if (window && window->IsFileOpen(path))
        {
            wxGetApp().ShowMessage("A template with the same filename is already loaded.\n"
                                   "Please choose a different filename.",
                                   wxOK);
            return false;
        }
    }
    return true;
}

bool ChooseOpenFile(wxString& path, const wxString& wildcard)
{
    return ChooseFile(path, false, wildcard);
}

bool ChooseSaveFile(wxString& path, const wxString& wildcard)
{
    return ChooseFile(path, true, wildcard);
}
