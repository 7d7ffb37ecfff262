#pragma once

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"
#include "tests/support/AppFixture.h"

#include <wx/menu.h>

// The editor started with a new template current, for the tests of the
// editing dialogs.
class EditorFixture : public AppFixture
{
protected:
    void StartWithTemplate()
    {
        m_device = StartEditor({"Tessel MIDI"}).at(0);
        ASSERT_TRUE(MenuCommand(CMainFrame::kIdNew));
        ASSERT_NE(MainWindow()->GetCurrentTemplate(), nullptr);
    }

    CEditorTemplate& Template() { return *MainWindow()->GetCurrentTemplate(); }
    CBaseControlState& State(int id) { return *Template().GetControl(id); }
    CPlacedControl Placed(int id) { return CPlacedControl(Template(), id); }

    wxString UndoLabel() { return MainWindow()->GetMenuBar()->FindItem(CMainFrame::kIdUndo)->GetItemLabel(); }
    // The undo text of the last step, or "" when there is none.
    wxString LastStep() { return Template().CanUndo() ? Template().GetUndoDescription() : wxString(); }

    // The virtual device whose input and output the editor opened.
    int m_device = 0;
};
