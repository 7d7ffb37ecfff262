#pragma once

#include "tests/Common/dialogs/EditorFixture.h"
#include "tests/support/DialogDriver.h"

#include <functional>

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The editor with a new template, and a way to run its modal dialogs.
class DialogFixture : public EditorFixture
{
protected:
    // Chooses the menu item and runs action in the modal dialog it opens;
    // a dialog the action leaves open is cancelled. The dialog's result.
    int RunDialog(int menuId, const std::function<void(wxDialog&)>& action)
    {
        int result = 1000;
        bool ran = false;
        WhenModal([&](wxDialog& dialog) {
            ran = true;
            action(dialog);
            if (dialog.IsModal())
                DialogDriver::Press(dialog, wxID_CANCEL);
            result = dialog.GetReturnCode();
        });
        EXPECT_TRUE(MenuCommand(menuId));
        EXPECT_TRUE(ran);
        return result;
    }

    // The undo steps of the current template.
    int Steps() { return Template().GetHistorySize(); }
};
