// The main window's commands of the Edit, View, Device, Template and Help
// menus, and the plug-in import of the File menu.

#include "Common/app/MainFrame.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/AboutDialog.h"
#include "Common/app/Clipboard.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/Launch.h"
#include "Common/app/PanelCanvas.h"
#include "Common/app/PasteCommand.h"
#include "Common/app/Preferences.h"
#include "Common/app/QuestionWatch.h"
#include "Common/app/SelectMIDIDevices.h"
#include "Common/app/Selection.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/dialogs/EditPortGroups.h"
#include "Common/dialogs/PreferencesDialog.h"
#include "Common/dialogs/TemplateSettings.h"
#include "Common/model/EditorTemplate.h"
#include "Common/plugins/VSTSelector.h"
#include "Common/transfer/BulkDumpDialog.h"
#include "Common/transfer/UpdateOSDialog.h"

#include <wx/menu.h>
#include <wx/utils.h>

namespace
{
// The maker's web site; its support pages are under "/support/".
const wxString kWebsite = "https://www.brelmark.example";

void SayNoBrowser(const wxString& what, const wxString& where)
{
    wxGetApp().ShowMessage("No browser could open " + what + ":\n" + where, wxOK);
}
}

// ---- File ---------------------------------------------------------------------

void CMainFrame::OnImportNamesFromPlugin(wxCommandEvent&)
{
    HideEditWindow();
    // The chooser scans the folder before it is modal, and the scan lets the
    // idle passes run: what arrives waits for the scan as for the chooser.
    const CQuestionWatch::CScope choosing;
    CVSTSelector selector;
    if (!selector.Create(this) || selector.ShowModal() != wxOK)
        return;
    const CPluginData* plugin = selector.GetSelectedPlugin();
    if (!plugin)
        return;
    std::unique_ptr<CEditorTemplate> named(wxGetApp().CreateTemplate());
    {
        wxBusyCursor busy;
        named->ApplyPluginData(*plugin);
    }
    AddTemplate(std::move(named));
}

// ---- Edit ---------------------------------------------------------------------

void CMainFrame::OnUndo(wxCommandEvent&)
{
    CEditorTemplate* current = GetCurrentTemplate();
    if (!current)
        return;
    m_panel->GetSelection().Clear();
    current->Undo();
}

void CMainFrame::OnRedo(wxCommandEvent&)
{
    CEditorTemplate* current = GetCurrentTemplate();
    if (!current)
        return;
    m_panel->GetSelection().Clear();
    current->Redo();
}

// The clipboard commands act on the panel's selection of the current
// template; each edit is one undo step.
void CMainFrame::OnCut(wxCommandEvent&)
{
    CEditorTemplate* current = GetCurrentTemplate();
    const CSelection& selection = m_panel->GetSelection();
    if (!current || selection.IsEmpty() || selection.HasFixedControl())
        return;
    current->Submit(CutSelection(selection));
    HideEditWindow();
}

void CMainFrame::OnCopy(wxCommandEvent&)
{
    if (!GetCurrentTemplate())
        return;
    CopySelection(m_panel->GetSelection());
    // Paste follows what the clipboard now holds.
    UpdateSelectionState();
}

void CMainFrame::OnPaste(wxCommandEvent&)
{
    CEditorTemplate* current = GetCurrentTemplate();
    const CSelection& selection = m_panel->GetSelection();
    if (!current || !CanPasteClipboard(selection))
        return;
    current->Submit(PasteSelection(selection));
    HideEditWindow();
    m_canvas->SetToolTip(wxEmptyString);
}

void CMainFrame::OnDelete(wxCommandEvent&)
{
    CEditorTemplate* current = GetCurrentTemplate();
    const CSelection& selection = m_panel->GetSelection();
    if (!current || selection.IsEmpty() || selection.HasFixedControl())
        return;
    current->Submit(DeleteSelection(selection));
    HideEditWindow();
}

void CMainFrame::OnNewFromSelection(wxCommandEvent&)
{
    std::unique_ptr<CEditorTemplate> created(wxGetApp().CreateTemplate());
    created->SetSaved(false);
    CopySelection(m_panel->GetSelection());
    // The same IDs of the new template take the copies; not an undo step
    // of the new template.
    const std::unique_ptr<CSelection> targets = GetClipboard().BindToTemplate(*created);
    PasteSelection(*targets)->Execute();
    AddTemplate(std::move(created));
}

void CMainFrame::OnAssignImportedControl(wxCommandEvent& event)
{
    CEditorTemplate* current = GetCurrentTemplate();
    const CSelection& selection = m_panel->GetSelection();
    if (!current || selection.IsEmpty())
        return;
    const std::vector<CBaseControlState>& imported = current->GetImportedControls();
    const int index = event.GetId() - kIdImportedFirst;
    if (index < 0 || index >= static_cast<int>(imported.size()))
        return;
    auto command = std::make_unique<CMetaCommand>("Assign Imported Control");
    command->Add(std::make_unique<CPasteCommand>(selection[0], imported[static_cast<std::size_t>(index)]));
    current->Submit(std::move(command));
    RequestRedraw();
}

void CMainFrame::OnEditSelection(wxCommandEvent&)
{
    if (GetCurrentTemplate())
        m_panel->GetSelection().EditSingle();
}

void CMainFrame::OnGetInfo(wxCommandEvent&)
{
    if (GetCurrentTemplate())
        m_panel->ShowSelectionInfo();
}

void CMainFrame::OnSelectAll(wxCommandEvent&)
{
    if (!GetCurrentTemplate())
        return;
    m_panel->SelectAll();
    UpdateSelectionState();
}

// ---- View -------------------------------------------------------------------

void CMainFrame::SetViewType(int viewType)
{
    Preferences().ViewType = viewType;
    UpdateWindowState();
}

void CMainFrame::OnViewInfo(wxCommandEvent&)
{
    SetViewType(0);
}

void CMainFrame::OnViewName(wxCommandEvent&)
{
    SetViewType(1);
}

void CMainFrame::OnViewChannel(wxCommandEvent&)
{
    SetViewType(2);
}

// ---- Device -------------------------------------------------------------------

void CMainFrame::OnSelectMIDIDevices(wxCommandEvent&)
{
    // A listen this ends is said to have ended.
    StopListening(MIDIManager::IsListeningFor(this));
    HideEditWindow();
    CSelectMIDIDevices dialog;
    if (dialog.Create(this))
        dialog.ShowModal();
    UpdateWindowState();
}

void CMainFrame::OnBulkDumps(wxCommandEvent&)
{
    RunBankWindow(true, "Bulk dump");
}

void CMainFrame::OnPatchLibrarian(wxCommandEvent&)
{
    RunBankWindow(false, "Patch librarian");
}

void CMainFrame::RunBankWindow(bool bulkMode, const wxString& title)
{
    HideEditWindow();
    bool quit = false;
    {
        CBulkDumpDialog dialog(this, bulkMode, 10038, title, wxDefaultPosition, wxSize(400, 300));
        dialog.ShowModal();
        quit = dialog.IsQuitRequested();
    }
    // Only once the window has gone: how its last entry ends is then the
    // quit's to tell, not a message box of a window nobody sees.
    if (quit)
        Close(false);
}

void CMainFrame::OnUpdateOS(wxCommandEvent&)
{
    HideEditWindow();
    CUpdateOSDialog dialog(this, 10020, "Update device OS", wxDefaultPosition, wxSize(400, 300));
    dialog.ShowModal();
}

// ---- Template -------------------------------------------------------------

void CMainFrame::OnTemplateSettings(wxCommandEvent&)
{
    CEditorTemplate* current = GetCurrentTemplate();
    if (!current || !current->GetLocals())
        return;
    HideEditWindow();
    CTemplateSettings dialog(this, *current, 10018, "Template settings", wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    dialog.ShowModal();
    RefreshCurrentTemplate();
}

void CMainFrame::OnMIDIGroups(wxCommandEvent&)
{
    CEditorTemplate* current = GetCurrentTemplate();
    if (!current || !current->GetGroups())
        return;
    HideEditWindow();
    CEditPortGroups dialog(this, *current, 10083, "Edit Port Groups", wxDefaultPosition,
                           wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    dialog.ShowModal();
    if (m_editDialog)
        m_editDialog->Refresh(false);
}

void CMainFrame::OnEnableZones(wxCommandEvent& event)
{
    HideEditWindow();
    if (wxMenuItem* item = GetMenuBar()->FindItem(kIdEnableZones))
        item->Check(event.IsChecked());
    m_panel->EnableZones(event.IsChecked());
}

void CMainFrame::OnEditZone(wxCommandEvent& event)
{
    HideEditWindow();
    m_panel->EditZone(event.GetId() - kIdEditZoneFirst);
}

void CMainFrame::OnSelectTemplateItem(wxCommandEvent& event)
{
    const int index = event.GetId() - kIdTemplateFirst;
    if (index < 0 || index >= m_open.GetCount())
        return;
    m_open.Select(index);
    MoveCurrentToFront();
}

// ---- Help -------------------------------------------------------------------

void CMainFrame::OnViewHelp(wxCommandEvent&)
{
    // Without the page, an empty path would open the working folder.
    const wxString path = GetResourcePath("help", "html");
    if (!path.empty() && !LaunchFile(path))
        SayNoBrowser("the help page", path);
}

void CMainFrame::OnVisitWebsite(wxCommandEvent&)
{
    if (!LaunchURL(kWebsite))
        SayNoBrowser("the web site", kWebsite);
}

void CMainFrame::OnOnlineSupport(wxCommandEvent&)
{
    const wxString support = kWebsite + "/support/";
    if (!LaunchURL(support))
        SayNoBrowser("the support page", support);
}

void CMainFrame::OnAbout(wxCommandEvent&)
{
    HideEditWindow();
    CEditorApp& app = wxGetApp();
    CAboutDialog dialog(this, GetResourcePath("signatures", "png"), "About " + app.GetEditorName(),
                        app.GetAboutText(), 26);
    dialog.ShowModal();
}

void CMainFrame::OnPreferences(wxCommandEvent&)
{
    HideEditWindow();
    CPreferencesDialog dialog(this, 10011, "Preferences", wxDefaultPosition, wxSize(400, 300),
                              wxDEFAULT_DIALOG_STYLE);
    dialog.ShowModal();
    RequestRedraw();
}
