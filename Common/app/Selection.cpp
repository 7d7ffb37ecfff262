#include "Common/app/Selection.h"

#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"

#include <algorithm>

namespace
{
bool SameControl(const CPlacedControl& a, const CPlacedControl& b)
{
    return a.GetID() == b.GetID() && a.GetState() == b.GetState();
}
}

CSelection::CSelection(const CSelection& other)
{
    AddAll(other);
}

CSelection& CSelection::operator=(const CSelection& other)
{
    if (*this != other)
    {
        Clear();
        AddAll(other);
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

int CSelection::AddAll(const CSelection& other)
{
    // By index: the other may be this set.
    const int count = other.GetCount();
    for (int i = 0; i < count; ++i)
        Add(other[i]);
    return count;
}

void CSelection::Remove(const CPlacedControl& control)
{
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [&](const auto& held) { return SameControl(*held, control); });
    if (found != m_controls.end())
        m_controls.erase(found);
}

bool CSelection::Contains(const CPlacedControl& control) const
{
    return std::any_of(m_controls.begin(), m_controls.end(),
                       [&](const auto& held) { return SameControl(*held, control); });
}

void CSelection::Clear()
{
    m_controls.clear();
}

bool CSelection::operator==(const CSelection& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    return std::all_of(m_controls.begin(), m_controls.end(), [&](const auto& held) {
        return std::any_of(other.m_controls.begin(), other.m_controls.end(),
                           [&](const auto& theirs) { return theirs->GetID() == held->GetID(); });
    });
}

bool CSelection::HasFixedControl() const
{
    const IEditorHost& host = GetEditorHost();
    return std::any_of(m_controls.begin(), m_controls.end(),
                       [&](const auto& held) { return host.IsFixedControl(held->GetID()); });
}

bool CSelection::CanPaste(const CSelection& targets) const
{
    if (targets.IsEmpty() || targets.HasFixedControl() || targets.GetCount() != GetCount())
        return false;
    const IEditorHost& host = GetEditorHost();
    for (int i = 0; i < GetCount(); ++i)
    {
        if (!host.CanTakeState(&targets[i], (*this)[i].GetState()))
            return false;
    }
    return true;
}

void CSelection::EditSingle()
{
    if (m_controls.size() == 1)
        m_controls.front()->ShowInEditWindow(false);
}

std::unique_ptr<CSelection> CSelection::BindToTemplate(CEditorTemplate& editorTemplate) const
{
    auto bound = std::make_unique<CSelection>();
    for (const auto& held : m_controls)
    {
        bound->Add(CPlacedControl(editorTemplate, held->GetID()));
    }
    return bound;
}
