// Only the template on the panel takes selections and the settings window:
// a control, or an undo step, of another open template (an edit that lands
// in the template it was made for after another one came to the front)
// leaves both alone.

#include "tests/support/PanelFixture.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/MainFrame.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"
#include "tests/support/LoggingCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kControl = 3;

class ShownTemplateTest : public PanelFixture
{
protected:
    // "Hidden" open behind "Shown", which is on the panel.
    void OpenBoth()
    {
        StartWithTemplate({}, "Hidden");
        m_hidden = &Template();
        OpenTemplate("Shown");
        m_shown = &Template();
        ASSERT_NE(m_hidden, m_shown);
        RunIdle(2);
    }

    CEditControlDialog& Settings() { return *MainWindow()->GetEditControlDialog(); }

    // The settings window shows this template's control.
    bool ShowsControlOf(const CEditorTemplate* editorTemplate)
    {
        const CPlacedControl* shown = Settings().GetControl();
        return Settings().IsShown() && shown && shown->GetTemplate() == editorTemplate &&
               shown->GetID() == kControl;
    }

    CEditorTemplate* m_hidden = nullptr;
    CEditorTemplate* m_shown = nullptr;
};

TEST_F(ShownTemplateTest, AControlOfATemplateNotShownTakesNoSelectionAndNoSettingsWindow)
{
    OpenBoth();
    CPlacedControl hidden(*m_hidden, kControl);
    hidden.ShowInEditWindow(false);
    hidden.Redraw(true);
    // Deferred, as after a change of its type.
    hidden.ShowInEditWindow(true);
    RunIdle(2);
    EXPECT_FALSE(Settings().IsShown());
    EXPECT_EQ(Settings().GetControlID(), -1);
    EXPECT_TRUE(SelectedIDs().empty());

    // The same control of the template shown does both.
    CPlacedControl shown(*m_shown, kControl);
    shown.ShowInEditWindow(false);
    EXPECT_TRUE(ShowsControlOf(m_shown));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{kControl});

    // And once shown, a control of the other template neither takes the
    // window over nor changes the selection.
    hidden.ShowInEditWindow(false);
    hidden.Redraw(false);
    EXPECT_TRUE(ShowsControlOf(m_shown));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{kControl});
}

TEST_F(ShownTemplateTest, UndoStepsOfATemplateNotShownLeaveTheSettingsWindowAlone)
{
    OpenBoth();
    CPlacedControl(*m_shown, kControl).ShowInEditWindow(false);
    ASSERT_TRUE(ShowsControlOf(m_shown));

    // Commands whose refresh would hide the window, were it asked.
    std::vector<std::string> log;
    m_hidden->Submit(std::make_unique<CLoggingCommand>("A", log, false));
    m_hidden->Undo();
    // The redo tail dropped: the new command is refreshed where it is shown.
    m_hidden->Submit(std::make_unique<CLoggingCommand>("B", log, false));
    m_hidden->Undo();
    m_hidden->Redo();
    EXPECT_EQ(log, (std::vector<std::string>{"do A", "undo A", "do B", "undo B", "do B"}));
    EXPECT_TRUE(ShowsControlOf(m_shown));
    EXPECT_EQ(SelectedIDs(), std::vector<int>{kControl});
    EXPECT_EQ(&Template(), m_shown);
}
} // namespace
