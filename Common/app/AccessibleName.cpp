#include "Common/app/AccessibleName.h"

#include "Common/app/ToolkitFunction.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace
{
// The few calls of the toolkit's accessibility library that are needed,
// found in the running program: the toolkit has loaded the library, and
// the program needs none of its headers.
using GetAccessibleFunction = void* (*)(void* widget);
using SetNameFunction = void (*)(void* accessible, const char* name);
using RoleForNameFunction = int (*)(const char* name);
using SetRoleFunction = void (*)(void* accessible, int role);

template <typename Function>
Function Find(const char* symbol)
{
    return FindToolkitFunction<Function>(symbol, "accessibility");
}

void* AccessibleOf(wxWindow& window)
{
    static const auto getAccessible = Find<GetAccessibleFunction>("gtk_widget_get_accessible");
    void* widget = window.GetHandle();
    // A list's handle, and a multi-line field's, is the scrolled window
    // around it.
    if (auto* list = dynamic_cast<wxDataViewCtrl*>(&window))
        widget = list->GtkGetTreeView();
    else if (auto* text = dynamic_cast<wxTextCtrl*>(&window))
        widget = text->GetConnectWidget();
    return getAccessible && widget ? getAccessible(widget) : nullptr;
}

bool IsField(const wxWindow* window)
{
    return dynamic_cast<const wxTextCtrl*>(window) || dynamic_cast<const wxChoice*>(window) ||
           dynamic_cast<const wxSpinCtrl*>(window);
}

void NameChildren(wxWindow* parent)
{
    wxString label;
    for (wxWindow* child : parent->GetChildren())
    {
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
        {
            label = text->GetLabelText();
            label.Trim(true);
            if (label.EndsWith(":"))
                label.RemoveLast();
        }
        else if (IsField(child))
        {
            if (!label.empty())
                SetAccessibleName(*child, label);
            label.clear();
        }
        else if (!dynamic_cast<wxCheckBox*>(child) && !dynamic_cast<wxRadioButton*>(child))
        {
            NameChildren(child);
        }
    }
}
} // namespace

void SetAccessibleName(wxWindow& window, const wxString& name)
{
    static const auto setName = Find<SetNameFunction>("atk_object_set_name");
    void* accessible = AccessibleOf(window);
    if (setName && accessible)
        setName(accessible, name.utf8_str());
}

void SetAccessibleRole(wxWindow& window, const char* roleName)
{
    static const auto roleForName = Find<RoleForNameFunction>("atk_role_for_name");
    static const auto setRole = Find<SetRoleFunction>("atk_object_set_role");
    void* accessible = AccessibleOf(window);
    if (!roleForName || !setRole || !accessible)
        return;
    // 0 is the library's "invalid" role: an unknown name changes nothing.
    const int role = roleForName(roleName);
    if (role != 0)
        setRole(accessible, role);
}

void NameFieldsAfterLabels(wxWindow* root)
{
    NameChildren(root);
}
