// A modal window of any kind begins a question: also one that is neither a
// message box nor a file chooser (those say so themselves). The toolkit
// closes an open menu when a modal window appears without telling the main
// window, so what arrives then waits for the window, not for the menu.

#include "tests/support/AppFixture.h"

#include "Common/app/MainFrame.h"
#include "Common/app/QuestionWatch.h"
#include "midi/VirtualService.h"
#include "tests/Common/app/TemplateDumps.h"

#include <wx/dialog.h>
#include <wx/menu.h>

namespace
{
using F = CMainFrame;

const wxString kHeldStatus = "Template dump completed - it opens once this dialog is closed";

class QuestionWatchTest : public AppFixture
{
protected:
    // A menu of the menu bar opens, as the toolkit tells the window.
    void OpenMenu(const wxString& title)
    {
        wxMenuBar* bar = MainWindow()->GetMenuBar();
        wxMenu* menu = bar->GetMenu(static_cast<size_t>(bar->FindMenu(title)));
        wxMenuEvent event(wxEVT_MENU_OPEN, 0, menu);
        event.SetEventObject(menu);
        MainWindow()->ProcessWindowEvent(event);
    }
};

TEST_F(QuestionWatchTest, APlainModalWindowOverAnOpenMenuHoldsArrivalsUntilItCloses)
{
    const int device = StartEditor({"Tessel MIDI"}).front();
    ASSERT_TRUE(MenuCommand(F::kIdListen));
    OpenMenu("Help");

    bool ran = false;
    WhenModal([&](wxDialog& dialog) {
        ran = true;
        EXPECT_TRUE(CQuestionWatch::IsAsking());
        m_midi->Inject(device, TemplateDumps::Named("Received"));
        ASSERT_TRUE(m_midi->WaitIdle());
        RunIdle(3);
        // Held by the window: the menu it closed holds nothing any more.
        EXPECT_EQ(StatusText(), kHeldStatus);
        EXPECT_EQ(CurrentTemplateName(), "(none)");
        dialog.EndModal(wxID_OK);
    });
    wxDialog plain(MainWindow(), wxID_ANY, "Plain");
    plain.ShowModal();
    ASSERT_TRUE(ran);

    RunIdle(2);
    EXPECT_FALSE(CQuestionWatch::IsAsking());
    EXPECT_EQ(CurrentTemplateName(), "Unknown - Received");
    EXPECT_TRUE(m_messages.empty());
}
} // namespace
