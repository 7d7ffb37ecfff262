#pragma once

#include <wx/string.h>

// One undoable edit. Every change to a template is a command submitted to
// the template's history.
class ICommand
{
public:
    virtual ~ICommand() = default;

    virtual void Execute() = 0;
    virtual void UnExecute() = 0;
    // Brings the control settings window up to date after Execute (false)
    // or UnExecute (true); false makes the history hide that window.
    virtual bool RefreshDialog(bool afterUndo) = 0;
    // The text shown after "&Undo " and "&Redo " in the Edit menu.
    virtual wxString GetDescription() const = 0;
};
