#include "Common/dialogs/EditControlDialog.h"

#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/dialogs/AutoCompleteHistory.h"
#include "Common/dialogs/EditPanel.h"
#include "Common/dialogs/PanelStacks.h"
#include "Common/model/BaseControlState.h"

#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CEditControlDialog, wxFrame);

namespace
{
constexpr wxWindowID kWindowID = 10007;
constexpr long kStyle = wxCAPTION | wxTAB_TRAVERSAL | wxWANTS_CHARS | wxCLOSE_BOX | wxSYSTEM_MENU |
                        wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW;

CMainFrame* MainWindow()
{
    return wxGetApp().GetMainWindow();
}
} // namespace

CEditControlDialog::CEditControlDialog() = default;

CEditControlDialog::CEditControlDialog(wxWindow* parent)
    : wxFrame(parent, kWindowID, _(" Control settings"), wxDefaultPosition, wxSize(-1, -1), kStyle)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Fit(this);
    Centre(wxBOTH);
    Init();
}

CEditControlDialog::~CEditControlDialog()
{
    ReleasePanels();
}

void CEditControlDialog::Init()
{
    Bind(wxEVT_CLOSE_WINDOW, &CEditControlDialog::OnClose, this);
    Bind(wxEVT_CONTEXT_MENU, &CEditControlDialog::OnContextMenu, this);
}

void CEditControlDialog::SetControl(const CPlacedControl* control)
{
    if (!control)
    {
        m_control.reset();
        m_controlID = -1;
        if (auto* window = dynamic_cast<CMainFrame*>(GetParent()))
            window->ClearObservers();
        return;
    }
    m_control = control->CreateCopy();
    m_controlID = control->GetID();
}

void CEditControlDialog::ShowControl(const CPlacedControl& control)
{
    if (IsShown() && m_controlID == control.GetID())
    {
        SetControl(&control);
        for (CEditPanel* panel : m_panels)
            panel->RefreshPanel();
        Refresh(false);
        return;
    }
    Rebuild(control);
}

void CEditControlDialog::Rebuild(const CPlacedControl& control)
{
    Hide();
    SetControl(&control);
    RetirePanels();
    m_panels = BuildPanelStack(this, control);
    GetSizer()->Fit(this);
    Layout();
    Enable();
    wxFrame::Show(true);
}

void CEditControlDialog::FinishEntries()
{
    // By index: a finished entry may show the control again.
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i]->FinishEntries();
}

void CEditControlDialog::ReleasePanels()
{
    for (CEditPanel* panel : m_panels)
        panel->ReleaseControl();
}

void CEditControlDialog::RetirePanels()
{
    ReleasePanels();
    m_panels.clear();
    GetSizer()->Clear(false);
    for (wxWindow* child : GetChildren())
    {
        if (wxTheApp->IsScheduledForDestruction(child))
            continue;
        child->Hide();
        wxTheApp->ScheduleForDestruction(child);
    }
}

bool CEditControlDialog::Show(bool show)
{
    const bool wasShown = IsShown();
    if (wasShown && !show)
        FinishEntries();
    const bool changed = wxFrame::Show(show);
    if (wasShown && !show)
        ForgetControl();
    return changed;
}

void CEditControlDialog::ForgetControl()
{
    const CMainFrame* window = MainWindow();
    const CSelection* selection = window && window->GetDevicePanel() ? &window->GetDevicePanel()->GetSelection() : nullptr;
    if (selection && !selection->IsEmpty() && m_control)
    {
        // The window keeps a copy of the handle: the same control is the
        // same ID on the same state.
        const CPlacedControl& first = (*selection)[0];
        if (first.GetID() == m_control->GetID() && first.GetState() == m_control->GetState() && first.GetState())
            AddAutoCompleteText(first.GetState()->GetName());
    }
    SetControl(nullptr);
    // Hidden, the panels are built anew before they show again; until then
    // nothing of them may reach the control.
    ReleasePanels();
}

void CEditControlDialog::OnClose(wxCloseEvent&)
{
    Hide();
    if (CMainFrame* window = MainWindow(); window && window->GetCurrentTemplate())
        window->UpdateSelectionState();
}

void CEditControlDialog::OnContextMenu(wxContextMenuEvent&)
{
    // Consumed: a right click here never opens the main window's menu.
}
