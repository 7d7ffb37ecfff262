#include "Common/app/Selection.h"

#include "Common/model/IEditorHost.h"

#include <algorithm>

CSelection::CSelection(const CSelection& other)
{
    for (const auto& control : other.m_controls)
        Add(*control);
}

CSelection& CSelection::operator=(const CSelection& other)
{
    if (this != &other)
    {
        Clear();
        for (const auto& control : other.m_controls)
            Add(*control);
    }
    return *this;
}

void CSelection::Add(const CPlacedControl& control)
{
    const bool present = std::any_of(m_controls.begin(), m_controls.end(),
                                     [&](const auto& held) { return held->GetID() == control.GetID(); });
    if (!present)
        m_controls.push_back(control.CreateCopy());
}

void CSelection::Remove(const CPlacedControl& control)
{
    const auto found = std::find_if(m_controls.begin(), m_controls.end(), [&](const auto& held) {
        return held->GetID() == control.GetID() && held->GetState() == control.GetState();
    });
    if (found != m_controls.end())
        m_controls.erase(found);
}

bool CSelection::Contains(const CPlacedControl& control) const
{
    return std::any_of(m_controls.begin(), m_controls.end(), [&](const auto& held) {
        return held->GetID() == control.GetID() && held->GetState() == control.GetState();
    });
}

void CSelection::Clear()
{
    m_controls.clear();
}

bool CSelection::HasFixedControl() const
{
    return std::any_of(m_controls.begin(), m_controls.end(),
                       [](const auto& held) { return GetEditorHost().IsFixedControl(held->GetID()); });
}

void CSelection::EditSingle()
{
    if (m_controls.size() == 1)
        m_controls.front()->ShowInEditWindow(false);
}

bool CanPasteClipboard(const CSelection&)
{
    return false;
}

void ClearClipboard() {}
