#include "Common/app/ChooseFile.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/QuestionWatch.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

namespace
{
FileDialogHandler s_handler;

// Over the window in front: the main window, or a dialog that asked.
wxWindow* DialogParent()
{
    if (wxWindow* active = wxGetActiveWindow())
        return wxGetTopLevelParent(active);
    return wxGetApp().GetMainWindow();
}

std::optional<wxString> RunFileDialog(const CFileDialogRequest& request)
{
    const CQuestionWatch::CScope asking;
    if (s_handler)
        return s_handler(request);
    if (request.PickFolder)
    {
        // With no folder the toolkit opens its list of recent files, where
        // no folder can be typed in: the home folder is a place to start.
        wxDirDialog dialog(DialogParent(), request.Message, request.Folder.empty() ? wxGetHomeDir() : request.Folder);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.GetPath();
    }
    wxFileDialog dialog(DialogParent(), request.Message, request.Folder, request.File,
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

wxString FileFilter(const wxString& description, const wxString& extension)
{
    wxString pattern = "*";
    for (const wxUniChar c : extension)
    {
        const wxString lower = wxString(c).Lower();
        const wxString upper = wxString(c).Upper();
        pattern += lower == upper ? lower : "[" + lower + upper + "]";
    }
    // The plain pattern first: a name typed without an extension gets it.
    return wxString::Format("%s (*%s)|*%s;%s|All files (*)|*", description, extension, extension, pattern);
}

bool ChooseFile(wxString& path, bool save, const wxString& wildcard, const wxString& title)
{
    CFileDialogRequest request;
    request.Message = title;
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

bool ChooseOpenFile(wxString& path, const wxString& wildcard, const wxString& title)
{
    return ChooseFile(path, false, wildcard, title);
}

bool ChooseSaveFile(wxString& path, const wxString& wildcard, const wxString& title)
{
    return ChooseFile(path, true, wildcard, title);
}

bool ChooseFolder(wxString& path, const wxString& message)
{
    CFileDialogRequest request;
    request.Folder = path;
    request.PickFolder = true;
    request.Message = message;
    const std::optional<wxString> chosen = RunFileDialog(request);
    if (!chosen)
        return false;
    path = *chosen;
    return true;
}
