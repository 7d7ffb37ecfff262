#pragma once

#include "Common/dialogs/EditControlDialog.h"
#include "Common/dialogs/EditPanel.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "tests/Common/dialogs/EditorFixture.h"
#include "tests/support/DialogDriver.h"

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

// The settings window of a new template, with what a person does to its
// widgets: each helper changes the widget and sends the event its toolkit
// sends.
class PanelFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        StartWithTemplate();
    }

    CEditControlDialog& Window() { return *MainWindow()->GetEditControlDialog(); }

    // Shows a control of the current template as a double click does, with
    // its stack built anew.
    void Show(int id, eMIDIControlType type)
    {
        State(id).SetControlType(type, true);
        ShowStored(id);
    }
    // The same with the state as it stands.
    void ShowStored(int id)
    {
        Window().Hide();
        Placed(id).ShowInEditWindow(false);
    }

    // A widget of the current stack.
    template <class T>
    T* Widget(const char* name)
    {
        for (CEditPanel* panel : Window().GetPanels())
        {
            if (auto* widget = dynamic_cast<T*>(panel->FindWindow(XRCID(name))))
                return widget;
        }
        ADD_FAILURE() << "no widget " << name;
        return nullptr;
    }

    // Paints every panel, as the window does when it is shown again.
    void Repaint()
    {
        for (CEditPanel* panel : Window().GetPanels())
            panel->RefreshPanel();
    }

    void Send(wxWindow* widget, wxEventType type, int value)
    {
        wxCommandEvent event(type, widget->GetId());
        event.SetEventObject(widget);
        event.SetInt(value);
        widget->ProcessWindowEvent(event);
    }

    void Choose(const char* name, int index)
    {
        wxChoice* choice = Widget<wxChoice>(name);
        choice->SetSelection(index);
        Send(choice, wxEVT_CHOICE, index);
    }

    // Chooses the item with this text.
    void Choose(const char* name, const wxString& item)
    {
        wxChoice* choice = Widget<wxChoice>(name);
        ASSERT_TRUE(choice);
        const int index = choice->FindString(item);
        ASSERT_NE(index, wxNOT_FOUND) << item;
        Choose(name, index);
    }

    void Click(const char* name, bool checked)
    {
        wxCheckBox* box = Widget<wxCheckBox>(name);
        box->SetValue(checked);
        Send(box, wxEVT_CHECKBOX, checked ? 1 : 0);
    }

    void Select(const char* name)
    {
        wxRadioButton* radio = Widget<wxRadioButton>(name);
        radio->SetValue(true);
        Send(radio, wxEVT_RADIOBUTTON, 1);
    }

    void Press(const char* name) { DialogDriver::PressButton(Widget<wxButton>(name), name); }

    // Types over a number field and leaves it.
    void Enter(const char* name, const wxString& text)
    {
        NumberTextCtrl* field = Widget<NumberTextCtrl>(name);
        field->ChangeValue(text);
        wxFocusEvent leave(wxEVT_KILL_FOCUS, field->GetId());
        leave.SetEventObject(field);
        field->ProcessWindowEvent(leave);
    }

    // Types into a text field (each change sends its text event).
    void Type(const char* name, const wxString& text) { Widget<wxTextCtrl>(name)->SetValue(text); }

    void TypeSpin(const char* name, const wxString& text)
    {
        wxSpinCtrl* spin = Widget<wxSpinCtrl>(name);
        wxCommandEvent event(wxEVT_TEXT, spin->GetId());
        event.SetEventObject(spin);
        event.SetString(text);
        spin->ProcessWindowEvent(event);
    }

    // One action on the panel: the undo step it adds (null: none) and what
    // the state holds afterwards.
    struct SEdit
    {
        const char* What;
        std::function<void()> Edit;
        const char* Step;
        std::function<bool()> Done;
    };
    void RunEdits(const std::vector<SEdit>& edits)
    {
        int steps = Template().GetHistorySize();
        for (const SEdit& e : edits)
        {
            SCOPED_TRACE(e.What);
            e.Edit();
            if (e.Step)
            {
                ++steps;
                EXPECT_EQ(LastStep(), e.Step);
            }
            EXPECT_EQ(Template().GetHistorySize(), steps);
            EXPECT_TRUE(e.Done());
        }
    }

    wxString Text(const char* name) { return Widget<wxTextCtrl>(name)->GetValue(); }
    bool Selected(const char* name) { return Widget<wxRadioButton>(name)->GetValue(); }
    bool Shown(const char* name) { return Widget<wxWindow>(name)->IsShown(); }
    bool Enabled(const char* name) { return Widget<wxWindow>(name)->IsEnabled(); }
};
