#include "Common/app/OpenTemplates.h"

#include "Common/model/EditorTemplate.h"

#include <stdexcept>

COpenTemplates::COpenTemplates() = default;

COpenTemplates::~COpenTemplates() = default;

void COpenTemplates::Select(int index)
{
    if (index >= GetCount())
        throw std::out_of_range("no open template at this index");
    m_currentIndex = index < 0 ? -1 : index;
}

void COpenTemplates::Add(std::unique_ptr<CEditorTemplate> editorTemplate)
{
    m_templates.insert(m_templates.begin(), std::move(editorTemplate));
    m_currentIndex = 0;
}

void COpenTemplates::MoveCurrentToFront()
{
    if (m_currentIndex < 0)
        return;
    const auto at = m_templates.begin() + m_currentIndex;
    std::unique_ptr<CEditorTemplate> current = std::move(*at);
    m_templates.erase(at);
    Add(std::move(current));
}

int COpenTemplates::GetNextIndex() const
{
    return m_templates.empty() ? -1 : (m_currentIndex + 1) % GetCount();
}

std::unique_ptr<CEditorTemplate> COpenTemplates::Replace(int index, std::unique_ptr<CEditorTemplate> editorTemplate)
{
    std::unique_ptr<CEditorTemplate>& slot = m_templates.at(static_cast<std::size_t>(index));
    std::swap(slot, editorTemplate);
    return editorTemplate;
}

std::unique_ptr<CEditorTemplate> COpenTemplates::RemoveCurrent()
{
    if (m_currentIndex < 0)
        return nullptr;
    const auto at = m_templates.begin() + m_currentIndex;
    std::unique_ptr<CEditorTemplate> removed = std::move(*at);
    m_templates.erase(at);
    m_currentIndex = m_templates.empty() ? -1 : 0;
    return removed;
}

void COpenTemplates::Clear()
{
    m_currentIndex = -1;
    m_templates.clear();
}

int COpenTemplates::Find(const wxString& path) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (Get(i)->GetFileName() == path)
            return i;
    }
    return -1;
}

bool COpenTemplates::IsFileOpen(const wxString& path, const CEditorTemplate* except) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (Get(i) != except && Get(i)->GetFileName() == path)
            return true;
    }
    return false;
}
