// The template dialogs change the template they were opened on, also when
// another one is shown by the time OK is pressed: the Template menu marks
// that one modified, the window's title stays as it was.

#include "Common/app/EditorApp.h"
#include "Common/dialogs/EditPortGroups.h"
#include "Common/dialogs/TemplateSettings.h"
#include "Common/model/KeyboardZone.h"
#include "tests/Common/app/TemplatesByName.h"
#include "tests/Common/dialogs/DialogFixture.h"

#include <wx/spinctrl.h>

namespace
{
using namespace DialogDriver;
using F = CMainFrame;

struct DialogCase
{
    const char* Name;
    // Opens the dialog on the template modally.
    std::function<void(CEditorTemplate& owner)> Open;
    // Changes something in the dialog before OK.
    std::function<void(wxDialog& dialog)> Change;
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TemplateDialogsTargetTest : public DialogFixture, public testing::WithParamInterface<DialogCase>
{
};

const DialogCase kDialogs[] = {
    {"TemplateSettings",
     [](CEditorTemplate& owner) {
         CTemplateSettings dialog(wxGetApp().GetMainWindow(), owner, 10018, "Template settings");
         dialog.ShowModal();
     },
     [](wxDialog& dialog) { Find<wxTextCtrl>(dialog, "Template_Name")->SetValue("Renamed"); }},
    {"PortGroups",
     [](CEditorTemplate& owner) {
         CEditPortGroups dialog(wxGetApp().GetMainWindow(), owner, 10083, "Edit Port Groups");
         dialog.ShowModal();
     },
     [](wxDialog& dialog) { Find<wxSpinCtrl>(dialog, "Common_Channel")->SetValue(9); }},
    {"KeyboardZone",
     [](CEditorTemplate& owner) { wxGetApp().EditKeyboardZone(*owner.GetKeyboardZone(0), "Keyboard zone 1 settings"); },
     [](wxDialog& dialog) { Find<wxSpinCtrl>(dialog, "Top_Note")->SetValue(60); }},
};

TEST_P(TemplateDialogsTargetTest, OKChangesTheTemplateTheDialogWasOpenedOn)
{
    StartWithTemplate();
    CEditorTemplate& edited = Template();
    // Another template is shown.
    ASSERT_TRUE(MenuCommand(F::kIdNew));
    CEditorTemplate& shown = Template();
    ASSERT_NE(&shown, &edited);

    bool ran = false;
    WhenModal([&](wxDialog& dialog) {
        ran = true;
        GetParam().Change(dialog);
        Press(dialog, wxID_OK);
    });
    GetParam().Open(edited);
    ASSERT_TRUE(ran);

    EXPECT_EQ(edited.GetHistorySize(), 1);
    EXPECT_FALSE(edited.IsSaved());
    EXPECT_EQ(shown.GetHistorySize(), 0);
    EXPECT_TRUE(shown.IsSaved());
    EXPECT_EQ(&Template(), &shown);
    EXPECT_FALSE(MainWindow()->GetTitle().EndsWith("*"));
    // Where a person sees that the other template changed.
    EXPECT_EQ(TemplatesByName::MenuLabel(*MainWindow(), &edited), edited.GetFileName() + "*");
    EXPECT_EQ(TemplatesByName::MenuLabel(*MainWindow(), &shown), shown.GetFileName());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TemplateDialogsTargetTest, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.Name); });
} // namespace
