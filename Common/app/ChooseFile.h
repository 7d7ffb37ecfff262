#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>

// The template file dialogs of the main window and the transfer dialogs.
// The dialog starts in the folder and with the file name of path; on OK,
// path becomes the chosen file. A save dialog asks before an existing file
// is replaced, and refuses (with a message) a file that another open
// template already uses. True when a file was chosen and accepted.
bool ChooseFile(wxString& path, bool save, const wxString& wildcard, const wxString& title);
bool ChooseOpenFile(wxString& path, const wxString& wildcard, const wxString& title = "Open");
bool ChooseSaveFile(wxString& path, const wxString& wildcard, const wxString& title = "Save As");

// A dialog filter for the files that end in extension (".syx") in any
// case, then one for all files. The toolkit's patterns are case-sensitive.
wxString FileFilter(const wxString& description, const wxString& extension);

// What a file dialog is asked to show.
struct CFileDialogRequest
{
    wxString Message; // the dialog's title
    wxString Folder;
    wxString File;
    wxString Wildcard;
    long Style = 0;
};

// Answers the file dialogs in place of the toolkit's (tests): the chosen
// path, or nothing for a cancelled dialog. An empty function restores the
// toolkit's dialog.
using FileDialogHandler = std::function<std::optional<wxString>(const CFileDialogRequest& request)>;
void SetFileDialogHandler(FileDialogHandler handler);
