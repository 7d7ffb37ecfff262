#include "Common/dialogs/AccessibleNames.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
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
    // The toolkit has no call for it here. The two functions are looked up
    // in the libraries the toolkit has loaded, so the build needs no headers
    // of them.
    using GetAccessible = void* (*)(void* widget);
    using SetName = void (*)(void* accessible, const char* name);
    static const auto getAccessible = reinterpret_cast<GetAccessible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
    static const auto setName = reinterpret_cast<SetName>(dlsym(RTLD_DEFAULT, "atk_object_set_name"));
    void* widget = window->GetHandle();
    // A list's handle is the scrolled window around it.
    if (auto* list = dynamic_cast<wxDataViewCtrl*>(window))
        widget = list->GtkGetTreeView();
    if (!getAccessible || !setName || !widget)
        return;
    if (void* accessible = getAccessible(widget))
        setName(accessible, name.utf8_str());
#else
    window->SetName(name);
#endif
}

void NameFieldsAfterLabels(wxWindow* root)
{
    NameChildren(root);
}
