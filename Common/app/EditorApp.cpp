#include "Common/app/EditorApp.h"

#include "Common/dialogs/AutoCompleteHistory.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>

CEditorApp::CEditorApp() = default;
CEditorApp::~CEditorApp()
{
    SetEditorHost(nullptr);
}

bool CEditorApp::OnInit()
{
    SetEditorHost(this);
    SetVendorName("Brelmark");
    SetAppName(GetEditorName());

    AddStandardAbbreviations(m_abbreviator);
    for (int i = 0; i < m_abbreviator.GetSize(); ++i)
        AddAutoCompleteWord(m_abbreviator.GetWord(i));

    auto* frame = new wxFrame(nullptr, wxID_ANY, GetEditorName());
    frame->Show();
    return true;
}

int CEditorApp::OnExit()
{
    return wxApp::OnExit();
}

int CEditorApp::ShowMessage(const wxString& text, long style)
{
    return wxMessageBox(text, GetEditorName(), style | wxCENTRE);
}

void CEditorApp::SendErrorReport(const wxString&, const wxString&, const wxString&) {}

bool CEditorApp::IsSingleMessageBulkDump() const
{
    return m_singleMessageBulkDump;
}

void CEditorApp::SetSingleMessageBulkDump(bool on)
{
    m_singleMessageBulkDump = on;
}

CEditorApp& wxGetApp()
{
    return *static_cast<CEditorApp*>(wxApp::GetInstance());
}
