#pragma once

#include <gtest/gtest.h>

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/string.h>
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

// Shown in its window, whether that window is up yet or not (tests may
// drive a dialog that was never shown).
inline bool ShownInItsWindow(const wxWindow* window)
{
    for (; window && !window->IsTopLevel(); window = window->GetParent())
    {
        if (!window->IsShown())
            return false;
    }
    return window != nullptr;
}

// Clicks a button as a person does. A button that is not there, is hidden
// or is switched off fails the test: handlers bound by id would fire
// anyway, and a renamed or hidden button would leave its test green.
inline void PressButton(wxWindow* window, const wxString& what)
{
    auto* button = dynamic_cast<wxAnyButton*>(window);
    ASSERT_NE(button, nullptr) << "no button " << what;
    ASSERT_TRUE(ShownInItsWindow(button)) << "the button " << what << " is hidden";
    ASSERT_TRUE(button->IsEnabled()) << "the button " << what << " is switched off";
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

inline void Press(wxWindow& dialog, int id)
{
    PressButton(dialog.FindWindow(id), wxString::Format("%d", id));
}

inline void Press(wxWindow& dialog, const char* name)
{
    PressButton(dialog.FindWindow(XRCID(name)), name);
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
