#pragma once

#include <wx/dnd.h>

class CMainFrame;

// Opens ".syx" files dropped on the main window, in the order given. A drop
// is taken whole or not at all: every path must be a file whose extension
// is "syx" in any case (".SYX" too, as the file dialogs take it).
class CSyxFileDropTarget : public wxFileDropTarget
{
public:
    explicit CSyxFileDropTarget(CMainFrame* window) : m_window(window) {}

    // One path of such a drop: a file, not a folder, named ".syx" in any case.
    static bool AcceptsFile(const wxString& path);
    static bool AcceptsFiles(const wxArrayString& paths);
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    CMainFrame* m_window;
};
