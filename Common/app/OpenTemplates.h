#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

class CEditorTemplate;

// The open templates, the most recently used first, and which of them is
// current. Owns them. Needs no window: the main window shows what it holds.
class COpenTemplates
{
public:
    COpenTemplates();
    ~COpenTemplates();
    COpenTemplates(const COpenTemplates&) = delete;
    COpenTemplates& operator=(const COpenTemplates&) = delete;

    int GetCount() const { return static_cast<int>(m_templates.size()); }
    bool IsEmpty() const { return m_templates.empty(); }
    CEditorTemplate* Get(int index) const { return m_templates.at(static_cast<std::size_t>(index)).get(); }
    // -1 when none is current.
    int GetCurrentIndex() const { return m_currentIndex; }
    CEditorTemplate* GetCurrent() const { return m_currentIndex < 0 ? nullptr : Get(m_currentIndex); }

    // A negative index makes none current.
    void Select(int index);
    // Takes the template in at the front, where it becomes current.
    void Add(std::unique_ptr<CEditorTemplate> editorTemplate);
    // The current template moves to the front; the others keep their order.
    void MoveCurrentToFront();
    // Where a cycle through the list goes from the current template: the
    // next one, after the last the first; the current one when it is alone.
    int GetNextIndex() const;
    // Puts a template in place of the one at index, which is handed back.
    std::unique_ptr<CEditorTemplate> Replace(int index, std::unique_ptr<CEditorTemplate> editorTemplate);
    // Takes the current template out and hands it back; the first of the
    // rest becomes current, or none when none is left.
    std::unique_ptr<CEditorTemplate> RemoveCurrent();
    void Clear();

    // The template itself is still open.
    bool Contains(const CEditorTemplate* editorTemplate) const;
    // The first template whose file is the file at path; -1 when none.
    int Find(const wxString& path) const;
    // A template other than except (none: any template) has the file at
    // path. A save is refused onto such a file: the main window's Save As
    // passes the template it saves, every other save nothing.
    bool IsFileOpen(const wxString& path, const CEditorTemplate* except = nullptr) const;

private:
    // The template's file is the file at path, however either is spelt (a
    // link, "..", relative to the working folder); a template without a
    // file matches its made-up name only.
    static bool IsSameFile(const CEditorTemplate& editorTemplate, const wxString& path);

    std::vector<std::unique_ptr<CEditorTemplate>> m_templates;
    int m_currentIndex = -1;
};
