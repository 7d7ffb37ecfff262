#include "Common/dialogs/AccessibleNames.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace
{
#if defined(__WXGTK__)
// The toolkit has no calls for these here. The functions are looked up in
// the libraries the toolkit has loaded, so the build needs none of their
// headers.
template <typename Function>
Function Find(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void* AccessibleOf(wxWindow* window)
{
    using GetAccessible = void* (*)(void* widget);
    static const auto getAccessible = Find<GetAccessible>("gtk_widget_get_accessible");
    return getAccessible && window->GetHandle() ? getAccessible(window->GetHandle()) : nullptr;
}
#endif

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
                SetAccessibleName(child, label);
            label.clear();
        }
        else if (!dynamic_cast<wxCheckBox*>(child) && !dynamic_cast<wxRadioButton*>(child))
        {
            NameChildren(child);
        }
    }
}
} // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
#if defined(__WXGTK__)
    using SetName = void (*)(void* accessible, const char* name);
    static const auto setName = Find<SetName>("atk_object_set_name");
    if (void* accessible = AccessibleOf(window); accessible && setName)
        setName(accessible, name.utf8_str());
#else
    window->SetName(name);
#endif
}

void SetAccessibleRole(wxWindow* window, const char* role)
{
#if defined(__WXGTK__)
    using RoleForName = int (*)(const char* name);
    using SetRole = void (*)(void* accessible, int role);
    static const auto roleForName = Find<RoleForName>("atk_role_for_name");
    static const auto setRole = Find<SetRole>("atk_object_set_role");
    void* accessible = AccessibleOf(window);
    if (!accessible || !roleForName || !setRole)
        return;
    // 0 is the invalid role: a name the toolkit does not know.
    if (const int found = roleForName(role); found != 0)
        setRole(accessible, found);
#else
    (void)window;
    (void)role;
#endif
}

void NameFieldsAfterLabels(wxWindow* root)
{
    NameChildren(root);
}
