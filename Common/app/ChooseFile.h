#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>
#include <vector>

class CEditorTemplate;

// Whether a chooser's answer becomes the folder the next one opens in: the
// choosers of templates and banks follow one another; one for a plug-in
// folder or a file of another kind keeps the folder as it was.
enum class eLastFolder
{
    Follow,
    Keep,
};

// The file dialogs of the main window and the transfer dialogs. A dialog
// starts in the folder and with the file name of path (a path without a
// folder: in the folder of the file last opened or saved, GetLastFolder);
// on OK, path becomes the chosen file, and its folder the one remembered
// unless last says Keep. True when a file was chosen and accepted.
bool ChooseOpenFile(wxString& path, const wxString& wildcard, const wxString& title = "Open",
                    eLastFolder last = eLastFolder::Follow);
// A save dialog for files that end in extension (".syx"), with the filter
// FileFilter(description, extension). The chosen name gets the extension
// when it has none (SavePathWithExtension; a name with nothing before it is
// refused with a message and the dialog comes back), and CheckSaveTargets
// runs on that path: a refused one ends the save, and when the user would
// rather not replace the file there the dialog comes back. saving: the
// template that the main window saves, whose own file may be chosen.
bool ChooseSaveFile(wxString& path, const wxString& description, const wxString& extension,
                    const wxString& title = "Save As", const CEditorTemplate* saving = nullptr);

enum class eSaveTargets
{
    Accepted,
    Refused,     // one is the file of another template open in the main window
    ChooseAgain, // one is not a file, or the user would not replace the files there
};
// Whether one save may write these files: refused, with a message, when one
// of them is the file of a template open in the main window (other than
// saving); chosen again, with a message, when one of them names a folder, a
// pipe, a device or a socket; otherwise, when some of them exist already,
// the user is asked whether to replace them.
eSaveTargets CheckSaveTargets(const std::vector<wxString>& paths, const CEditorTemplate* saving = nullptr);
// The folder chooser, with its message, starting in path (empty: the folder
// remembered); on OK path becomes the folder, and the one remembered unless
// last says Keep.
bool ChooseFolder(wxString& path, const wxString& message, eLastFolder last = eLastFolder::Follow);

// A dialog filter for the files that end in extension (".syx") in any
// case, then one for all files. The toolkit's patterns are case-sensitive.
wxString FileFilter(const wxString& description, const wxString& extension);

// What a file dialog is asked to show.
struct CFileDialogRequest
{
    wxString Message; // the dialog's title, or a folder chooser's message
    wxString Folder;
    wxString File;
    wxString Wildcard;
    long Style = 0;
    // A folder is asked for (ChooseFolder).
    bool PickFolder = false;
};

// Answers the file dialogs in place of the toolkit's (tests): the chosen
// path, or nothing for a cancelled dialog. An empty function restores the
// toolkit's dialog.
using FileDialogHandler = std::function<std::optional<wxString>(const CFileDialogRequest& request)>;
void SetFileDialogHandler(FileDialogHandler handler);
