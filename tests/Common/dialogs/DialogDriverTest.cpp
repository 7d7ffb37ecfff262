// The dialog driver presses a button only as a person can: one that is
// missing, hidden (by itself or with what holds it) or switched off fails
// the test and is not pressed, though a handler bound by its id would fire.

#include "tests/support/DialogDriver.h"

#include <gtest/gtest-spi.h>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// What the failure checks reach: they cannot see a test's own variables.
struct SDriven
{
    wxDialog* Dialog = nullptr;
    wxButton* Shown = nullptr;
    wxButton* Hidden = nullptr;
    wxButton* InHiddenPanel = nullptr;
    wxButton* Off = nullptr;
    wxStaticText* Label = nullptr;
    wxWindow* Unsized = nullptr;
    int Pressed = 0;
};
SDriven g_driven;

class DialogDriverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SDriven& d = g_driven;
        d = SDriven();
        d.Dialog = new wxDialog(nullptr, wxID_ANY, "Driven");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        d.Shown = new wxButton(d.Dialog, wxID_OK, "OK");
        d.Hidden = new wxButton(d.Dialog, XRCID("Hidden_Button"), "Hidden");
        auto* panel = new wxPanel(d.Dialog);
        d.InHiddenPanel = new wxButton(panel, wxID_ANY, "Inside");
        d.Off = new wxButton(d.Dialog, wxID_CANCEL, "Cancel");
        d.Label = new wxStaticText(d.Dialog, XRCID("Shown_Label"), "Label");
        d.Unsized = new wxStaticText(d.Dialog, XRCID("Unsized_Label"), "Outside the layout");
        for (wxWindow* window : std::initializer_list<wxWindow*>{d.Shown, d.Hidden, panel, d.Off, d.Label})
            sizer->Add(window);
        d.Dialog->SetSizer(sizer);
        d.Hidden->Hide();
        panel->Hide();
        d.Off->Disable();
        // Handlers bound by id, as the dialogs bind theirs.
        d.Dialog->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ++g_driven.Pressed; });
    }

    void TearDown() override
    {
        delete g_driven.Dialog;
        g_driven = SDriven();
    }
};

TEST_F(DialogDriverTest, PressesAButtonThatIsShownAndOn)
{
    DialogDriver::PressButton(g_driven.Shown, "OK");
    DialogDriver::Press(*g_driven.Dialog, wxID_OK);
    EXPECT_EQ(g_driven.Pressed, 2);
}

TEST_F(DialogDriverTest, AButtonThatIsMissingHiddenOrOffFailsTheTestAndIsNotPressed)
{
    EXPECT_FATAL_FAILURE(DialogDriver::PressButton(nullptr, "Gone"), "no button Gone");
    EXPECT_FATAL_FAILURE(DialogDriver::Press(*g_driven.Dialog, "No_Such_Button"), "no button No_Such_Button");
    EXPECT_FATAL_FAILURE(DialogDriver::Press(*g_driven.Dialog, wxID_APPLY), "no button");
    EXPECT_FATAL_FAILURE(DialogDriver::PressButton(g_driven.Label, "Label"), "no button Label");
    EXPECT_FATAL_FAILURE(DialogDriver::PressButton(g_driven.Hidden, "Hidden"), "the button Hidden is hidden");
    EXPECT_FATAL_FAILURE(DialogDriver::PressButton(g_driven.InHiddenPanel, "Inside"), "the button Inside is hidden");
    EXPECT_FATAL_FAILURE(DialogDriver::Press(*g_driven.Dialog, wxID_CANCEL), "is switched off");
    EXPECT_EQ(g_driven.Pressed, 0);
}

// A widget that is neither shown nor hidden, because the dialog lacks it,
// fails the test; one hidden, in a hidden window or outside the layout is
// not shown.
TEST_F(DialogDriverTest, IsShownNeedsTheWidgetShownInTheLayout)
{
    EXPECT_NONFATAL_FAILURE(DialogDriver::IsShown(*g_driven.Dialog, "No_Such_Widget"), "No_Such_Widget");
    EXPECT_TRUE(DialogDriver::IsShown(*g_driven.Dialog, "Shown_Label"));
    EXPECT_FALSE(DialogDriver::IsShown(*g_driven.Dialog, "Hidden_Button"));
    EXPECT_FALSE(DialogDriver::IsShown(*g_driven.Dialog, "Unsized_Label"));
    EXPECT_TRUE(DialogDriver::ShownInItsWindow(g_driven.Shown));
    EXPECT_FALSE(DialogDriver::ShownInItsWindow(g_driven.InHiddenPanel));
}
} // namespace
