#include "tests/support/TestHost.h"

#include <wx/defs.h>

namespace
{
IEditorHost* s_current = nullptr;
}

CTestHost::CTestHost() : m_previous(s_current)
{
    s_current = this;
    SetEditorHost(this);
    AddStandardAbbreviations(m_abbreviator);
}

CTestHost::~CTestHost()
{
    s_current = m_previous;
    SetEditorHost(m_previous);
}

int CTestHost::ShowMessage(const wxString& text, long style)
{
    Messages.push_back({text, style});
    return Answer ? Answer(text, style) : wxOK;
}

void CTestHost::SendErrorReport(const wxString& message, const wxString& attachmentPath,
                                const wxString& title)
{
    ErrorReports.push_back({message, attachmentPath, title});
}
