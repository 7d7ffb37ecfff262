#include "Common/app/OpenTemplates.h"

#include "Common/model/EditorTemplate.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace
{
std::filesystem::path ToPath(const wxString& path)
{
    return std::filesystem::path(static_cast<const char*>(path.fn_str()));
}

// The path from the root, through the links of the part that exists.
std::filesystem::path Resolved(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return path.lexically_normal();
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}
}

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

bool COpenTemplates::Contains(const CEditorTemplate* editorTemplate) const
{
    return std::any_of(m_templates.begin(), m_templates.end(),
                       [editorTemplate](const auto& open) { return open.get() == editorTemplate; });
}

int COpenTemplates::Find(const wxString& path) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (IsSameFile(*Get(i), path))
            return i;
    }
    return -1;
}

bool COpenTemplates::IsFileOpen(const wxString& path, const CEditorTemplate* except) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (Get(i) != except && IsSameFile(*Get(i), path))
            return true;
    }
    return false;
}

bool COpenTemplates::IsSameFile(const CEditorTemplate& editorTemplate, const wxString& path)
{
    const wxString fileName = editorTemplate.GetFileName();
    if (fileName == path)
        return true;
    if (!editorTemplate.HasFile())
        return false;
    const std::filesystem::path own = ToPath(fileName);
    const std::filesystem::path other = ToPath(path);
    // Both there: the same device and inode.
    std::error_code error;
    const bool same = std::filesystem::equivalent(own, other, error);
    if (!error)
        return same;
    return Resolved(own) == Resolved(other);
}
