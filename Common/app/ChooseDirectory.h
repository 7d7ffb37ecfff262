#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>

class wxWindow;

// The toolkit's folder chooser with this message, starting in start: the
// chosen folder, or nothing when it was cancelled.
std::optional<wxString> ChooseDirectory(wxWindow* parent, const wxString& message, const wxString& start);

// Answers the folder chooser in place of the toolkit's (tests). An empty
// function restores the toolkit's chooser.
using DirDialogHandler = std::function<std::optional<wxString>(const wxString& message, const wxString& start)>;
void SetDirDialogHandler(DirDialogHandler handler);
