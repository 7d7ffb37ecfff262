#include "Common/app/MainFrame.h"

#include <wx/menu.h>

namespace
{
constexpr int kIdQuit = 2;
constexpr int kIdOpen = 3;
constexpr int kIdNew = 10;
}

CMainFrame::CMainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style)
{
}

CMainFrame::~CMainFrame()
{
    MIDIManager::RemoveMessageListener(this);
}

bool CMainFrame::Init()
{
    auto* file = new wxMenu;
    file->Append(kIdNew, "&New\tCtrl+N");
    file->Append(kIdOpen, "&Open...\tCtrl+O");
    file->AppendSeparator();
    file->Append(kIdQuit, "&Quit\tCtrl+Q");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    SetMenuBar(bar);
    Bind(wxEVT_MENU, &CMainFrame::OnNew, this, kIdNew);
    Bind(wxEVT_MENU, &CMainFrame::OnOpen, this, kIdOpen);
    Bind(wxEVT_MENU, &CMainFrame::OnQuit, this, kIdQuit);
    SetClientSize(900, 560);
    return true;
}

bool CMainFrame::OpenTemplate(const wxString& path, bool)
{
    StandInCalls.push_back("OpenTemplate " + path);
    return false;
}

void CMainFrame::OnNew(wxCommandEvent&)
{
    StandInCalls.push_back("OnNew");
}

void CMainFrame::OnOpen(wxCommandEvent&)
{
    StandInCalls.push_back("OnOpen");
}

void CMainFrame::OnQuit(wxCommandEvent&)
{
    Close();
}

void CMainFrame::RedrawIfRequested()
{
    if (!m_redrawRequested)
        return;
    Refresh(false);
    m_redrawRequested = false;
}
