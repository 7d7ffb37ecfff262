#pragma once

#include "tests/Common/dialogs/EditorFixture.h"

#include <functional>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

// Drives a modal dialog's widgets with the events the toolkit sends when a
// person uses them.
namespace DialogDriver
{
// The dialog's widget with this layout name.
template <class T>
T* Find(wxWindow& dialog, const char* name)
{
    auto* window = dynamic_cast<T*>(dialog.FindWindow(XRCID(name)));
    EXPECT_NE(window, nullptr) << name;
    return window;
}

inline void Press(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.ProcessWindowEvent(event);
}

inline void Press(wxDialog& dialog, const char* name)
{
    Press(dialog, XRCID(name));
}

// Toggles the box.
inline void Click(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
}

// The spin's text becomes text, as typing it does.
inline void Type(wxSpinCtrl* spin, const wxString& text)
{
    spin->SetValue(text);
    wxCommandEvent event(wxEVT_TEXT, spin->GetId());
    event.SetEventObject(spin);
    event.SetString(text);
    event.SetInt(spin->GetValue());
    spin->ProcessWindowEvent(event);
}

inline void Choose(wxChoice* choice, int item)
{
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(item);
    choice->ProcessWindowEvent(event);
}

inline wxString Label(wxWindow& dialog, const char* name)
{
    wxWindow* window = Find<wxWindow>(dialog, name);
    return window ? window->GetLabel() : wxString();
}

// Shown and in the layout. A widget the dialog lacks fails the test: it is
// neither shown nor hidden.
inline bool IsShown(wxWindow& dialog, const char* name)
{
    wxWindow* window = Find<wxWindow>(dialog, name);
    return window && window->IsShown() && window->GetContainingSizer();
}
} // namespace DialogDriver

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
