#pragma once

#include "Common/app/MainFrame.h"
#include "Common/app/OpenTemplates.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <vector>

// The open templates found by the name in their settings, for the window
// tests that open several.
namespace TemplatesByName
{
// Those with this name, in list order.
inline std::vector<CEditorTemplate*> Named(const COpenTemplates& open, const wxString& name)
{
    std::vector<CEditorTemplate*> found;
    for (int i = 0; i < open.GetCount(); ++i)
    {
        if (open.Get(i)->GetLocals()->GetName() == name)
            found.push_back(open.Get(i));
    }
    return found;
}

// The one with this name; null (and a failure) when there is none or more.
inline CEditorTemplate* One(const COpenTemplates& open, const wxString& name)
{
    const std::vector<CEditorTemplate*> found = Named(open, name);
    EXPECT_EQ(found.size(), 1u) << name;
    return found.size() == 1 ? found[0] : nullptr;
}

// The Template menu's label of an open template (with "*" when it is
// modified); empty when it is not open.
inline wxString MenuLabel(const CMainFrame& window, const CEditorTemplate* editorTemplate)
{
    const COpenTemplates& open = window.GetOpenTemplates();
    for (int i = 0; i < open.GetCount(); ++i)
    {
        if (open.Get(i) == editorTemplate)
        {
            const wxMenuItem* item = window.GetMenuBar()->FindItem(CMainFrame::kIdTemplateFirst + i);
            return item ? item->GetItemLabelText() : wxString();
        }
    }
    return {};
}
}
