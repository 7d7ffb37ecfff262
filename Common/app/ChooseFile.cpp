#include "Common/app/ChooseFile.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/app/QuestionWatch.h"
#include "Common/app/SavePath.h"
#include "Common/model/FileKind.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>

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
        // With no folder, or one that is not there (the plug-in folder of a
        // fresh install), the toolkit opens its list of recent files, where
        // no folder can be typed in: the nearest folder above it that is
        // there, or the home folder, is a place to start.
        wxFileName start = wxFileName::DirName(request.Folder);
        while (start.IsAbsolute() && !start.DirExists() && start.GetDirCount() > 0)
            start.RemoveLastDir();
        wxDirDialog dialog(DialogParent(), request.Message,
                           start.IsAbsolute() && start.DirExists() ? start.GetPath() : wxGetHomeDir());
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

// The toolkit's dialog, opening or saving. Saving asks no question of its
// own: it would ask about the name as typed, before the extension is added.
bool ChooseFile(wxString& path, bool save, const wxString& wildcard, const wxString& title, eLastFolder last)
{
    CFileDialogRequest request;
    request.Message = title;
    // Empty when "/" stands first; a path without a folder (a name, or
    // nothing) opens where the last file was opened or saved.
    request.Folder = path.Contains('/') ? path.BeforeLast('/') : GetLastFolder();
    request.File = path.AfterLast('/');
    request.Wildcard = wildcard;
    request.Style = save ? wxFD_SAVE : wxFD_OPEN;
    const std::optional<wxString> chosen = RunFileDialog(request);
    if (!chosen)
        return false;
    path = *chosen;
    if (last == eLastFolder::Follow)
        SetLastFolderOf(path);
    return true;
}

eFileKind FileKindOf(const wxString& path)
{
    return FileKindAt(std::filesystem::path(static_cast<const char*>(path.fn_str())));
}

// The first path that names something other than a file (a save would
// neither replace nor write into it), with a message; none: true.
bool AreFilesOrNothing(const std::vector<wxString>& paths)
{
    for (const wxString& path : paths)
    {
        const eFileKind found = FileKindOf(path);
        if (found == eFileKind::Missing || found == eFileKind::File)
            continue;
        wxGetApp().ShowMessage("\"" + path.AfterLast('/') + "\" in \"" + path.BeforeLast('/') + "\" is " +
                                   FileKindName(found) + ", not a file.\n\nPlease choose a different " +
                                   (paths.size() == 1 ? "filename." : "folder."),
                               wxOK);
        return false;
    }
    return true;
}

wxString ReplaceQuestion(const std::vector<wxString>& existing)
{
    const wxString& first = existing.front();
    const wxString where = "\"" + first.BeforeLast('/') + "\"";
    if (existing.size() == 1)
        return "A file named \"" + first.AfterLast('/') + "\" already exists in " + where +
               ".\n\nDo you want to replace it?";
    return wxString::Format("%d of the files already exist in %s, \"%s\" among them.\n\nDo you want to replace them?",
                            static_cast<int>(existing.size()), where, first.AfterLast('/'));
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

bool ChooseOpenFile(wxString& path, const wxString& wildcard, const wxString& title, eLastFolder last)
{
    return ChooseFile(path, false, wildcard, title, last);
}

bool ChooseSaveFile(wxString& path, const wxString& description, const wxString& extension, const wxString& title,
                    const CEditorTemplate* saving)
{
    wxString chosen = path;
    for (;;)
    {
        if (!ChooseFile(chosen, true, FileFilter(description, extension), title, eLastFolder::Follow))
            return false;
        const std::optional<wxString> target = SavePathWithExtension(chosen, extension);
        if (!target)
        {
            // Back in the dialog, which shows the folder.
            wxGetApp().ShowMessage("The file needs a name before \"" + extension +
                                       "\".\nPlease choose a different filename.",
                                   wxOK);
            chosen = chosen.BeforeLast('/') + "/";
            continue;
        }
        chosen = *target;
        switch (CheckSaveTargets({chosen}, saving))
        {
        case eSaveTargets::Accepted:
            path = chosen;
            return true;
        case eSaveTargets::Refused:
            path = chosen;
            return false;
        case eSaveTargets::ChooseAgain:
            // Back in the dialog with the name the question was about.
            break;
        }
    }
}

eSaveTargets CheckSaveTargets(const std::vector<wxString>& paths, const CEditorTemplate* saving)
{
    if (const CMainFrame* window = wxGetApp().GetMainWindow())
    {
        for (const wxString& path : paths)
        {
            if (!window->IsFileOpen(path, saving))
                continue;
            wxGetApp().ShowMessage(paths.size() == 1
                                       ? wxString("A template with the same filename is already loaded.\n"
                                                  "Please choose a different filename.")
                                       : "A template with the same filename is already loaded:\n" + path +
                                             "\nPlease choose a different folder.",
                                   wxOK);
            return eSaveTargets::Refused;
        }
    }
    if (!AreFilesOrNothing(paths))
        return eSaveTargets::ChooseAgain;
    std::vector<wxString> existing;
    for (const wxString& path : paths)
    {
        if (FileKindOf(path) == eFileKind::File)
            existing.push_back(path);
    }
    if (existing.empty() || wxGetApp().ShowMessage(ReplaceQuestion(existing), wxYES_NO) == wxYES)
        return eSaveTargets::Accepted;
    return eSaveTargets::ChooseAgain;
}

bool ChooseFolder(wxString& path, const wxString& message, eLastFolder last)
{
    CFileDialogRequest request;
    request.Folder = path.empty() ? GetLastFolder() : path;
    request.PickFolder = true;
    request.Message = message;
    const std::optional<wxString> chosen = RunFileDialog(request);
    if (!chosen)
        return false;
    path = *chosen;
    if (last == eLastFolder::Follow)
        SetLastFolder(path);
    return true;
}
