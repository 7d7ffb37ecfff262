#include "Common/app/EditorApp.h"

#include "Common/model/Command.h"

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

// Until the main window exists there is no observer, panel, settings
// window or open template for these to reach.
void CEditorApp::NotifySnapshotObserver() {}
void CEditorApp::NotifyActionObservers() {}
void CEditorApp::SelectControlOnPanel(int, bool) {}
void CEditorApp::ShowControlInEditWindow(const CPlacedControl&, bool) {}
void CEditorApp::SubmitCommand(std::unique_ptr<ICommand>) {}
bool CEditorApp::AreKeyboardZonesEnabled() const
{
    return false;
}
void CEditorApp::EditKeyboardZone(CKeyboardZone&, const wxString&) {}

void CEditorApp::RequestRedraw()
{
    if (wxWindow* window = GetTopWindow())
        window->Refresh();
}

CEditorApp& wxGetApp()
{
    return *static_cast<CEditorApp*>(wxApp::GetInstance());
}
