#include "Common/app/MainFrame.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/Clipboard.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/EditorApp.h"
#include "Common/app/IObserver.h"
#include "Common/app/PanelCanvas.h"
#include "Common/app/Preferences.h"
#include "Common/app/QuestionWatch.h"
#include "Common/app/QuitWaitDialog.h"
#include "Common/app/Selection.h"
#include "Common/app/StatusBar.h"
#include "Common/dialogs/AutoCompleteHistory.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/model/ControlTypes.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/TemplateLocalData.h"
#include "midi/MIDIManager.h"

#include <utility>

#include <wx/control.h>
#include <wx/menu.h>
#include <wx/scopeguard.h>
#include <wx/statusbr.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace
{
CMainFrame::PopupMenuHandler& PopupHandler()
{
    static CMainFrame::PopupMenuHandler handler;
    return handler;
}

// One text for the Redo accelerator of every Redo label.
const wxString kRedoAccelerator = "Ctrl+Shift+Z";
// Room around a status field's text: the field's borders and margins.
constexpr int kStatusFieldPadding = 16;

// The Template menu's label of an open template: its file name, without
// any folder written with backslashes; "*" while it is modified.
wxString TemplateItemLabel(const CEditorTemplate& editorTemplate)
{
    const wxString path = editorTemplate.GetFileName();
    wxString label = path;
    if (path.Contains('\\'))
    {
        label = path.AfterLast('\\');
        if (label.empty())
            label = path.AfterLast('/');
    }
    if (!editorTemplate.IsSaved())
        label += "*";
    // Shown as it is: "&" would mark a mnemonic.
    return wxControl::EscapeMnemonics(label);
}
}

CMainFrame::CMainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : wxFrame(nullptr, wxID_ANY, title, position, size, style, wxEmptyString)
{
    Bind(wxEVT_MENU, &CMainFrame::OnQuit, this, kIdQuit);
    Bind(wxEVT_MENU, &CMainFrame::OnOpen, this, kIdOpen);
    Bind(wxEVT_MENU, &CMainFrame::OnImportControls, this, kIdImportControls);
    Bind(wxEVT_MENU, &CMainFrame::OnSave, this, kIdSave);
    Bind(wxEVT_MENU, &CMainFrame::OnNew, this, kIdNew);
    Bind(wxEVT_MENU, &CMainFrame::OnNewFromSelection, this, kIdNewFromSelection);
    Bind(wxEVT_MENU, &CMainFrame::OnImportNamesFromPlugin, this, kIdImportNames);
    Bind(wxEVT_MENU, &CMainFrame::OnSaveAs, this, kIdSaveAs);
    Bind(wxEVT_MENU, &CMainFrame::OnPreferences, this, kIdPreferences);
    Bind(wxEVT_MENU, &CMainFrame::OnClose, this, kIdClose);
    Bind(wxEVT_MENU, &CMainFrame::OnRecentFile, this, kIdRecentFirst, kIdRecentLast);
    Bind(wxEVT_MENU, &CMainFrame::OnCut, this, kIdCut);
    Bind(wxEVT_MENU, &CMainFrame::OnCopy, this, kIdCopy);
    Bind(wxEVT_MENU, &CMainFrame::OnPaste, this, kIdPaste);
    Bind(wxEVT_MENU, &CMainFrame::OnDelete, this, kIdDelete);
    Bind(wxEVT_MENU, &CMainFrame::OnUndo, this, kIdUndo);
    Bind(wxEVT_MENU, &CMainFrame::OnRedo, this, kIdRedo);
    Bind(wxEVT_MENU, &CMainFrame::OnEditSelection, this, kIdEditSelection);
    Bind(wxEVT_MENU, &CMainFrame::OnGetInfo, this, kIdGetInfo);
    Bind(wxEVT_MENU, &CMainFrame::OnSelectAll, this, kIdSelectAll);
    Bind(wxEVT_MENU, &CMainFrame::OnListen, this, kIdListen);
    Bind(wxEVT_MENU, &CMainFrame::OnUpload, this, kIdUpload);
    Bind(wxEVT_MENU, &CMainFrame::OnSelectMIDIDevices, this, kIdSelectDevices);
    Bind(wxEVT_MENU, &CMainFrame::OnBulkDumps, this, kIdBulkDumps);
    Bind(wxEVT_MENU, &CMainFrame::OnPatchLibrarian, this, kIdPatchLibrarian);
    Bind(wxEVT_MENU, &CMainFrame::OnUpdateOS, this, kIdUpdateOS);
    Bind(wxEVT_MENU, &CMainFrame::OnViewHelp, this, kIdViewHelp);
    Bind(wxEVT_MENU, &CMainFrame::OnVisitWebsite, this, kIdVisitWebsite);
    Bind(wxEVT_MENU, &CMainFrame::OnOnlineSupport, this, kIdOnlineSupport);
    Bind(wxEVT_MENU, &CMainFrame::OnAbout, this, kIdAbout);
    Bind(wxEVT_MENU, &CMainFrame::OnTemplateSettings, this, kIdTemplateSettings);
    Bind(wxEVT_MENU, &CMainFrame::OnMIDIGroups, this, kIdMIDIGroups);
    Bind(wxEVT_MENU, &CMainFrame::OnEnableZones, this, kIdEnableZones);
    Bind(wxEVT_MENU, &CMainFrame::OnEditZone, this, kIdEditZoneFirst, kIdEditZoneLast);
    Bind(wxEVT_MENU, &CMainFrame::OnSelectTemplateItem, this, kIdTemplateFirst, kIdTemplateLast);
    Bind(wxEVT_MENU, &CMainFrame::OnAssignImportedControl, this, kIdImportedFirst, kIdImportedLast);
    Bind(wxEVT_MENU, &CMainFrame::OnViewInfo, this, kIdViewInfo);
    Bind(wxEVT_MENU, &CMainFrame::OnViewName, this, kIdViewName);
    Bind(wxEVT_MENU, &CMainFrame::OnViewChannel, this, kIdViewChannel);
    // The canvas passes the context menu on to here.
    Bind(wxEVT_CONTEXT_MENU, &CMainFrame::OnContextMenu, this);
    Bind(wxEVT_MENU_OPEN, &CMainFrame::OnMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &CMainFrame::OnMenuClose, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
    m_questionWatch = std::make_unique<CQuestionWatch>(
        [this] {
            // The toolkit closes an open menu when a modal window appears,
            // and the window never hears of it: the question holds what
            // arrives now, and nothing after it does.
            m_openMenus.clear();
        },
        [this] {
            // After the event that ended the question: another may follow.
            if (!m_held.empty())
                CallAfter(&CMainFrame::OpenHeldArrivals);
        });
    m_previousSendEndObserver = MIDIManager::SetSendEndObserver(
        [this](const CSendLabel& label, bool delivered, bool heard) { OnSendEnd(label, delivered, heard); });
}

CMainFrame::~CMainFrame()
{
    m_questionWatch.reset();
    // The manager must not call back into a window that is gone.
    MIDIManager::RemoveMessageListener(this);
    MIDIManager::ReleaseListeners(this, this);
    MIDIManager::SetSendEndObserver(std::move(m_previousSendEndObserver));
    ClearClipboard();
    m_pendingEditControl.reset();
    // The settings window goes before the templates it edits: a field of it
    // that still holds an entry lets go of its control with it.
    delete std::exchange(m_editDialog, nullptr);
    m_open.Clear();
    m_panel.reset();
    wxGetApp().ForgetMainWindow(this);
}

bool CMainFrame::Init()
{
    m_panel.reset(wxGetApp().CreateDevicePanel());
    if (!m_panel)
        return false;
    m_panel->SetTransfers(this);
    m_canvas = new CPanelCanvas(*this, *m_panel);
    CreateMenuBar();
    SetUpStatusBar();
    UpdateWindowState();
    SetClientSize(m_panel->GetWidth(), m_panel->GetHeight());
    m_editDialog = new CEditControlDialog(this);
    m_editDialog->Hide();
    m_canvas->SetFocus();
    return true;
}

void CMainFrame::CreateMenuBar()
{
    const CEditorApp& app = wxGetApp();

    auto* file = new wxMenu;
    file->Append(kIdNew, "&New\tCtrl+N", "Create a new empty template");
    file->Append(kIdOpen, "&Open...\tCtrl+O", "Open file...");
    file->Append(kIdClose, "&Close", "Close current template");
    file->AppendSeparator();
    file->Append(kIdSave, "&Save\tCtrl+S", "Save file");
    file->Append(kIdSaveAs, "S&ave As...\tCtrl+Shift+S", "Save file as...");
    file->AppendSeparator();
    file->Append(kIdImportControls, "&Import Controls from Template...\tCtrl+I",
                 "Import controls from another template");
    file->Append(kIdImportNames, "Import Names from &Plug-in...\tCtrl+Shift+I",
                 "Import parameter names from a plug-in");
    file->AppendSeparator();
    file->Append(kIdRecentFiles, "Recent files...", new wxMenu, wxEmptyString);
    // No application menu here: Quit ends the File menu.
    file->AppendSeparator();
    file->Append(kIdQuit, "&Quit\tCtrl+Q", "Quit the editor");

    auto* edit = new wxMenu;
    edit->Append(kIdUndo, "&Undo\tCtrl+Z", "Undo");
    edit->Append(kIdRedo, "&Redo\t" + kRedoAccelerator, "Redo");
    edit->AppendSeparator();
    edit->Append(kIdCut, "Cu&t\tCtrl+X", "Cut");
    edit->Append(kIdCopy, "&Copy\tCtrl+C", "Copy");
    edit->Append(kIdPaste, "&Paste\tCtrl+V", "Paste");
    edit->Append(kIdDelete, "&Delete\tDel", "Delete");
    edit->AppendSeparator();
    edit->Append(kIdSelectAll, "Select &All\tCtrl+A", "Select All");
    edit->Append(kIdGetInfo, "&Get Info...\tCtrl+G", "Info on selected control(s)");

    wxMenu* view = nullptr;
    if (app.HasViewMenu())
    {
        view = new wxMenu;
        view->AppendCheckItem(kIdViewInfo, "&Info", "Display type-specific info under each control");
        view->AppendCheckItem(kIdViewName, "&Name", "Display name under each control");
        view->AppendCheckItem(kIdViewChannel, "&MIDI channel", "Display MIDI channel / MMC device under each control");
    }

    auto* device = new wxMenu;
    device->Append(kIdSelectDevices, "&Select MIDI input/output device...", "Choose input and output MIDI devices");
    device->AppendSeparator();
    device->AppendCheckItem(kIdListen, "&Listen for template dump\tCtrl+L",
                            "Listen for a template dump from the hardware");
    device->Append(kIdUpload, "&Upload template\tCtrl+U", "Send a template dump to the hardware");
    device->AppendSeparator();
    if (app.HasBulkDumps())
        device->Append(kIdBulkDumps, "&Bulk dumps...\tCtrl+B", "Dump multiple templates");
    if (app.HasPatchLibrarian())
        device->Append(kIdPatchLibrarian, "&Patch Librarian...\t", "Manage patches and banks");
    if (app.CanUpdateOS())
    {
        device->AppendSeparator();
        device->Append(kIdUpdateOS, "Update &OS...", "Update the hardware operating system");
    }

    auto* help = new wxMenu;
    help->Append(kIdViewHelp, "&View help...\t", "View documentation");
    help->Append(kIdVisitWebsite, "Visit the Brelmark &website...\t", "Visit the Brelmark website");
    help->Append(kIdOnlineSupport, "Online &support...\t", "Visit the online support pages");
    help->Append(kIdAbout, "&About...\tF1", "Show about dialog");
    help->Append(kIdPreferences, "&Preferences...\tCtrl-,", "Edit preferences");

    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    if (view)
        bar->Append(view, "&View");
    bar->Append(device, "&Device");
    bar->Append(new wxMenu, "&Template");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
}

void CMainFrame::SetUpStatusBar()
{
    auto* bar = new CStatusBar(this, 0, 0, wxEmptyString);
    bar->SetFieldsCount(5);
    SetStatusBar(bar);
    // Fields 1 to 4 are at least as wide as the widest text a received
    // message puts there (the usual widths are too narrow for the system
    // font); field 0 takes the rest of the panel's width.
    int widths[5] = {0, 74, 74, 74, 84};
    for (int status = 0x00; status <= 0xF0; status += 0x10)
    {
        const CMIDIMessageString texts = DescribeMIDIMessage(status | 0x0F, 127, 127);
        const wxString fields[4] = {texts.Kind, texts.Channel, texts.Data1, texts.Data2};
        for (int i = 0; i < 4; ++i)
            widths[i + 1] = std::max(widths[i + 1], bar->GetTextExtent(fields[i]).x + kStatusFieldPadding);
    }
    widths[0] = m_panel->GetWidth() - (widths[1] + widths[2] + widths[3] + widths[4]);
    SetStatusWidths(5, widths);
}

wxMenu* CMainFrame::FindMenuByTitle(const wxString& title) const
{
    const wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return nullptr;
    const int index = bar->FindMenu(title);
    return index == wxNOT_FOUND ? nullptr : bar->GetMenu(static_cast<size_t>(index));
}

void CMainFrame::EnableItem(int id, bool enable)
{
    if (wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(id) : nullptr)
        item->Enable(enable);
}

void CMainFrame::SetFocus()
{
    if (m_canvas)
        m_canvas->SetFocus();
    else
        wxFrame::SetFocus();
}

// ---- Observers and the settings window -----------------------------------

void CMainFrame::ClearObservers()
{
    m_snapshotObserver = nullptr;
    m_actionObservers.clear();
}

void CMainFrame::NotifySnapshotObserver()
{
    if (m_snapshotObserver)
        m_snapshotObserver->Notify();
}

int CMainFrame::NotifyActionObservers()
{
    // By index: an observer may register another while it is told.
    for (std::size_t i = 0; i < m_actionObservers.size(); ++i)
        m_actionObservers[i]->Notify();
    return static_cast<int>(m_actionObservers.size());
}

void CMainFrame::SetPendingEditControl(const CPlacedControl& control)
{
    m_pendingEditControl = control.CreateCopy();
}

void CMainFrame::ShowInEditWindow(const CPlacedControl& control)
{
    if (m_editDialog)
        m_editDialog->ShowControl(control);
}

void CMainFrame::HideEditWindow()
{
    if (m_editDialog)
        m_editDialog->Hide();
}

// ---- Title, menus and status bar ------------------------------------------

void CMainFrame::UpdateTitle()
{
    const CEditorTemplate* current = GetCurrentTemplate();
    wxString title = wxGetApp().GetEditorName() + " - ";
    if (current)
        title += current->GetFileName() + (current->IsSaved() ? "" : "*");
    else
        title += "No Template Loaded";
    SetTitle(title);
}

void CMainFrame::UpdateWindowState()
{
    UpdateEditMenu();
    UpdateFileMenu();
    UpdateDeviceMenu();
    UpdateViewMenu();
    UpdateTemplateMenu();
    UpdateTitle();
    RequestRedraw();
}

void CMainFrame::ShowHistoryChanged(const CEditorTemplate& changed)
{
    if (&changed == GetCurrentTemplate())
        UpdateWindowState();
    else
        UpdateTemplateMenu();
}

void CMainFrame::SetTemplateStatus(const wxString& text)
{
    SetStatus(text);
    m_statusTemplate = GetCurrentTemplate();
    m_templateStatus = text;
}

void CMainFrame::UpdateSelectionState()
{
    UpdateEditMenu();
    RequestRedraw();
}

void CMainFrame::UpdateEditMenu()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    const CEditorTemplate* current = GetCurrentTemplate();
    const bool canUndo = current && current->CanUndo();
    const bool canRedo = current && current->CanRedo();
    const wxString undo = canUndo ? "&Undo " + current->GetUndoDescription() + "\tCtrl+Z" : "Can't undo\tCtrl+Z";
    const wxString redo = canRedo ? "&Redo " + current->GetRedoDescription() + "\t" + kRedoAccelerator
                                  : "Can't redo\t" + kRedoAccelerator;
    if (wxMenuItem* item = bar->FindItem(kIdUndo))
    {
        item->Enable(canUndo);
        item->SetItemLabel(undo);
    }
    if (wxMenuItem* item = bar->FindItem(kIdRedo))
    {
        item->Enable(canRedo);
        item->SetItemLabel(redo);
    }

    const bool editable = current && !(m_editDialog && m_editDialog->IsShown());
    const CSelection& selection = m_panel->GetSelection();
    const bool selected = editable && !selection.IsEmpty();
    EnableItem(kIdCut, selected && !selection.HasFixedControl());
    EnableItem(kIdDelete, selected && !selection.HasFixedControl());
    EnableItem(kIdCopy, selected);
    EnableItem(kIdGetInfo, selected);
    EnableItem(kIdPaste, editable && CanPasteClipboard(selection));
    EnableItem(kIdSelectAll, editable);
}

void CMainFrame::UpdateFileMenu()
{
    const bool current = GetCurrentTemplate() != nullptr;
    EnableItem(kIdSave, current);
    EnableItem(kIdSaveAs, current);
    EnableItem(kIdClose, current);
    EnableItem(kIdImportControls, current);

    wxMenuItem* recentItem = GetMenuBar() ? GetMenuBar()->FindItem(kIdRecentFiles) : nullptr;
    wxMenu* recent = recentItem ? recentItem->GetSubMenu() : nullptr;
    if (!recent)
        return;
    while (recent->GetMenuItemCount() > 0)
        recent->Destroy(recent->FindItemByPosition(0));
    const int count = GetRecentFileCount();
    recentItem->Enable(count > 0);
    for (int i = 0; i < count; ++i)
        recent->Append(kIdRecentFirst + i, wxControl::EscapeMnemonics(GetRecentFile(i)), wxEmptyString);
}

void CMainFrame::UpdateDeviceMenu()
{
    const int input = MIDIManager::GetInputIndex();
    const int output = MIDIManager::GetOutputIndex();
    EnableItem(kIdUpload, GetCurrentTemplate() && output >= 0);
    EnableItem(kIdListen, input >= 0);
    EnableItem(kIdSelectDevices, MIDIManager::GetDeviceCount() > 0);
    if (wxGetApp().CanUpdateOS())
        EnableItem(kIdUpdateOS, output >= 0);
}

void CMainFrame::UpdateViewMenu()
{
    const CEditorApp& app = wxGetApp();
    if (!app.HasViewMenu())
        return;
    const int viewType = app.GetViewType();
    const int ids[3] = {kIdViewInfo, kIdViewName, kIdViewChannel};
    for (int i = 0; i < 3; ++i)
    {
        if (wxMenuItem* item = GetMenuBar()->FindItem(ids[i]))
            item->Check(viewType == i);
    }
}

void CMainFrame::UpdateTemplateMenu()
{
    wxMenu* menu = FindMenuByTitle("Template");
    if (!menu)
        return;
    const CEditorApp& app = wxGetApp();
    const CEditorTemplate* current = GetCurrentTemplate();

    if (!menu->FindItem(kIdTemplateSettings))
        menu->Append(kIdTemplateSettings, "Edit Se&ttings...\tCtrl+T", "Edit the settings of the current template");
    if (app.HasPortGroups() && !menu->FindItem(kIdMIDIGroups))
        // No accelerator: Ctrl+G belongs to Get Info.
        menu->Append(kIdMIDIGroups, "MIDI &Groups...", "Edit the Keyboard and Common MIDI port & channel groups");
    if (app.HasAudioFXSettings() && !menu->FindItem(kIdAudioFXSettings))
        menu->Append(kIdAudioFXSettings, "Audio + &FX Settings...\tCtrl+F", "Edit the audio & FX settings");
    if (app.HasKeyboardZones())
    {
        if (!menu->FindItem(kIdEnableZones))
        {
            menu->AppendSeparator();
            menu->AppendCheckItem(kIdEnableZones, "Enable Keyboard &Zones", "Use zones");
        }
        if (!menu->FindItem(kIdEditZoneMenu))
        {
            auto* zones = new wxMenu;
            for (int zone = 0; zone < 4; ++zone)
                zones->Append(kIdEditZoneFirst + zone, wxString::Format("&%d...", zone + 1), wxEmptyString);
            menu->Append(kIdEditZoneMenu, "Edit Keyboard Zone", zones, wxEmptyString);
        }
        const bool zonesOn = current && current->ZonesEnabled();
        for (int id = kIdEditZoneFirst; id <= kIdEditZoneLast; ++id)
            menu->Enable(id, zonesOn);
        menu->Enable(kIdEnableZones, current != nullptr);
        menu->Check(kIdEnableZones, zonesOn);
    }
    if (!menu->FindItem(kIdTemplateFirst))
        menu->AppendSeparator();

    if (current)
    {
        menu->Enable(kIdTemplateSettings, true);
        if (app.HasPortGroups())
            menu->Enable(kIdMIDIGroups, true);
    }
    else
    {
        if (!menu->FindItem(kIdTemplateFirst))
            menu->AppendRadioItem(kIdTemplateFirst, "No templates loaded", wxEmptyString);
        menu->Enable(kIdTemplateSettings, false);
        menu->Enable(kIdTemplateFirst, false);
        if (menu->FindItem(kIdMIDIGroups))
            menu->Enable(kIdMIDIGroups, false);
    }

    // Only as many templates as there are ids for: the ids after them
    // belong to other commands.
    const int count = std::min(m_open.GetCount(), kMaxTemplateItems);
    for (int j = 0; j < count; ++j)
    {
        const int id = kIdTemplateFirst + j;
        const wxString label = TemplateItemLabel(*m_open.Get(j));
        if (wxMenuItem* item = menu->FindItem(id))
            item->SetItemLabel(label);
        else
            menu->AppendRadioItem(id, label, wxEmptyString);
    }
    const int currentIndex = m_open.GetCurrentIndex();
    if (currentIndex >= 0 && currentIndex < count)
    {
        menu->Enable(kIdTemplateFirst + currentIndex, true);
        menu->Check(kIdTemplateFirst + currentIndex, true);
    }

    if (count > 0)
    {
        for (int id = kIdTemplateFirst + count; id < kIdTemplateFirst + m_templateItems; ++id)
        {
            if (menu->FindItem(id))
                menu->Destroy(id);
        }
    }
    else
    {
        if (wxMenuItem* item = menu->FindItem(kIdTemplateFirst))
        {
            item->SetItemLabel("No templates loaded");
            item->Check(false);
            item->Enable(false);
        }
        menu->Enable(kIdTemplateSettings, false);
        if (menu->FindItem(kIdMIDIGroups))
            menu->Enable(kIdMIDIGroups, false);
    }
    m_templateItems = count;
}

// ---- Open templates ------------------------------------------------------

void CMainFrame::SelectTemplate(int index)
{
    m_open.Select(index);
    ShowCurrentTemplate();
}

void CMainFrame::RefreshCurrentTemplate()
{
    ShowCurrentTemplate();
}

void CMainFrame::AddTemplate(std::unique_ptr<CEditorTemplate> editorTemplate)
{
    m_open.Add(std::move(editorTemplate));
    ShowCurrentTemplate();
}

void CMainFrame::MoveCurrentToFront()
{
    if (!GetCurrentTemplate())
        return;
    m_open.MoveCurrentToFront();
    ShowCurrentTemplate();
}

void CMainFrame::ShowCurrentTemplate()
{
    CEditorTemplate* current = GetCurrentTemplate();
    // Without one the panel lets go of the closed template's controls and
    // zones.
    m_panel->SetTemplate(current);
    // The status bar names no template that is not shown.
    if (m_statusTemplate && m_statusTemplate != current)
    {
        if (GetStatusBar() && GetStatusBar()->GetStatusText(0) == m_templateStatus)
            SetStatus(wxEmptyString);
        m_statusTemplate = nullptr;
    }
    if (current)
    {
        if (current->HasFile())
            AddRecentFile(current->GetFileName());
        for (int id = 0; id <= current->GetMaxControlID(); ++id)
        {
            if (const CBaseControlState* state = current->GetControl(id))
                AddAutoCompleteText(state->GetName());
        }
    }
    UpdateWindowState();
    // At once: a question about the template may follow before any idle pass.
    m_canvas->Refresh(false);
    m_redrawRequested = false;
}

// ---- What arrives while the user is asked -----------------------------------

void CMainFrame::OpenDroppedFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths)
        m_held.emplace_back(path);
    CallAfter(&CMainFrame::OpenHeldArrivals);
}

void CMainFrame::OnPanelDragEnded()
{
    if (!m_held.empty())
        CallAfter(&CMainFrame::OpenHeldArrivals);
}

CMainFrame::eHold CMainFrame::WhatHoldsArrivals() const
{
    if (m_contextMenuShown || !m_openMenus.empty() || m_menuEndings > 0)
        return eHold::kMenu;
    if (CQuestionWatch::IsAsking())
        return eHold::kQuestion;
    // Only while the button is held: a release that never reached the panel
    // (taken by a window opened meanwhile) holds nothing.
    if (m_panel && m_panel->IsDragging() && wxGetMouseState().LeftIsDown())
        return eHold::kDrag;
    return eHold::kNone;
}

void CMainFrame::OpenHeldArrivals()
{
    // While something holds them they wait for its end, which calls again.
    while (WhatHoldsArrivals() == eHold::kNone && OpenNextHeldArrival())
    {
    }
    // A template still waiting: what for may have changed (the command
    // chosen from a menu opened a dialog).
    if (SaysWhyDumpWaits())
        SayWhyDumpWaits();
}

bool CMainFrame::SaysWhyDumpWaits() const
{
    return HoldsDump() && GetStatusBar() && GetStatusBar()->GetStatusText(0) == m_heldDumpStatus;
}

void CMainFrame::SetPassingStatus(const wxString& text)
{
    if (!SaysWhyDumpWaits())
        SetStatusText(text, 0);
}

bool CMainFrame::HoldsDump() const
{
    return std::ranges::any_of(m_held,
                               [](const CArrival& arrival) { return std::holds_alternative<CSysExStream>(arrival); });
}

bool CMainFrame::OpenNextHeldArrival()
{
    // The one opening now may ask, and its end call here again: the loop
    // that opens it goes on with the rest, in order.
    if (m_openingHeld || m_held.empty())
        return false;
    const CArrival arrival = std::move(m_held.front());
    m_held.pop_front();
    m_openingHeld = true;
    wxON_BLOCK_EXIT_SET(m_openingHeld, false);
    if (const auto* dump = std::get_if<CSysExStream>(&arrival))
        OpenReceivedTemplate(*dump);
    else
        OpenTemplate(std::get<wxString>(arrival), true);
    return true;
}

// ---- Idle, paint and input -------------------------------------------------

void CMainFrame::RedrawIfRequested()
{
    if (m_messageToShow)
    {
        const auto [status, data1, data2] = *std::exchange(m_messageToShow, std::nullopt);
        const CMIDIMessageString texts = DescribeMIDIMessage(status, data1, data2);
        if (!SaysWhyDumpWaits())
            SetStatus("Received MIDI message");
        SetStatusText(texts.Kind, 1);
        SetStatusText(texts.Channel, 2);
        SetStatusText(texts.Data1, 3);
        SetStatusText(texts.Data2, 4);
    }
    if (!m_redrawRequested)
        return;
    m_canvas->Refresh(false);
    m_redrawRequested = false;
}

void CMainFrame::PollMouse()
{
    if (!GetCurrentTemplate())
        return;
    m_canvas->PollPointer();
    if (m_canvas->Animate())
        RequestRedraw();
    if (m_pendingEditControl)
    {
        m_editDialog->SetControl(nullptr);
        const std::unique_ptr<CPlacedControl> control = std::move(m_pendingEditControl);
        control->ShowInEditWindow(false);
    }
}

bool CMainFrame::NeedsIdlePasses() const
{
    // PollMouse does nothing without a current template.
    return GetCurrentTemplate() && (m_canvas->IsPressedInside() || m_panel->IsAnimating() || m_pendingEditControl);
}

void CMainFrame::RestartAnimationClock()
{
    m_canvas->RestartAnimationClock();
}

void CMainFrame::SetPopupMenuHandler(PopupMenuHandler handler)
{
    PopupHandler() = std::move(handler);
}

std::unique_ptr<wxMenu> CMainFrame::CreateContextMenu() const
{
    const CSelection& selection = m_panel->GetSelection();
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kIdCut, "Cu&t", wxEmptyString);
    menu->Append(kIdCopy, "&Copy", wxEmptyString);
    menu->Append(kIdPaste, "&Paste", wxEmptyString);
    menu->Append(kIdDelete, "&Delete", wxEmptyString);
    menu->AppendSeparator();
    if (selection.GetCount() == 1)
        menu->Append(kIdEditSelection, "&Edit selection...", wxEmptyString);
    menu->Append(kIdGetInfo, "&Get Info...", wxEmptyString);
    menu->Enable(kIdPaste, CanPasteClipboard(selection));

    const std::vector<CBaseControlState>& imported = GetCurrentTemplate()->GetImportedControls();
    if (imported.empty() || selection.GetCount() != 1)
        return menu;
    const CEditorApp& app = wxGetApp();
    const CPlacedControl& target = selection[0];
    auto* importedMenu = new wxMenu;
    const int count = std::min(static_cast<int>(imported.size()), kIdImportedLast - kIdImportedFirst + 1);
    int column = 0;
    for (int j = 0; j < count; ++j)
    {
        const CBaseControlState& state = imported[static_cast<std::size_t>(j)];
        const wxString name = state.GetControlType() == kControlTypeMMC ? GetMMCCommandName(state.GetMMCControlType())
                                                                        : state.GetLongName();
        // The type follows the name: this toolkit shows nothing but real
        // accelerators after a tab.
        wxMenuItem* item = importedMenu->AppendCheckItem(
            kIdImportedFirst + j, wxControl::EscapeMnemonics(name + " (" + GetControlTypeName(state.GetControlType()) + ")"),
            wxEmptyString);
        item->Check(GetCurrentTemplate()->HasControlState(state));
        item->Enable(app.CanTakeState(&target, &state));
        if (++column > kImportedItemsPerColumn - 1)
        {
            importedMenu->Break();
            column = 0;
        }
    }
    menu->AppendSeparator();
    menu->Append(kIdImportedControlsMenu, "Imported Controls", importedMenu, wxEmptyString);
    return menu;
}

void CMainFrame::OnContextMenu(wxContextMenuEvent&)
{
    if (!GetCurrentTemplate())
        return;
    m_canvas->SetToolTip(wxEmptyString);
    // The control buttons switch tool tips on again when they next update.
    wxToolTip::Enable(false);
    HideEditWindow();
    if (m_panel->GetSelection().IsEmpty())
        return;
    const std::unique_ptr<wxMenu> menu = CreateContextMenu();
    const wxPoint point = ScreenToClient(wxGetMousePosition());
    // Its items act on the template it was made for.
    const CQuestionWatch::CScope asking;
    m_contextMenuShown = true;
    wxON_BLOCK_EXIT_SET(m_contextMenuShown, false);
    if (PopupHandler())
        PopupHandler()(*this, *menu, point);
    else
        PopupMenu(menu.get(), point);
}

namespace
{
// The menu, or a submenu of it at any depth.
bool IsWithin(const wxMenu* menu, const wxMenu* outer)
{
    for (; menu; menu = menu->GetParent())
    {
        if (menu == outer)
            return true;
    }
    return false;
}
}

void CMainFrame::OnMenuOpen(wxMenuEvent& event)
{
    if (std::find(m_openMenus.begin(), m_openMenus.end(), event.GetMenu()) == m_openMenus.end())
        m_openMenus.push_back(event.GetMenu());
    // The frame's own handlers (the items' help, their updates) run too.
    event.Skip();
}

void CMainFrame::OnMenuClose(wxMenuEvent& event)
{
    const wxMenu* closed = event.GetMenu();
    // Its submenus close with it, whatever order they are said in.
    std::erase_if(m_openMenus, [closed](const wxMenu* menu) { return IsWithin(menu, closed); });
    if (m_openMenus.empty())
    {
        // The toolkit runs the chosen item after the menu has closed: what
        // waits opens once that command has acted on the template it saw.
        ++m_menuEndings;
        CallAfter([this] {
            --m_menuEndings;
            OpenHeldArrivals();
        });
    }
    event.Skip();
}

void CMainFrame::DoGiveHelp(const wxString& help, bool show)
{
    if (show && HoldsDump() && WhatHoldsArrivals() == eHold::kMenu)
        return;
    wxFrame::DoGiveHelp(help, show);
}

void CMainFrame::OnCloseWindow(wxCloseEvent& event)
{
    HideEditWindow();
    std::vector<const CEditorTemplate*> asked;
    // What a wait that ended short of its end lost.
    std::optional<CQuitWaitEnd> endedShort;
    for (;;)
    {
        if (!AskAboutModifiedTemplates(asked))
        {
            // Too late for what was dropped: the person hears of it here.
            if (endedShort && !endedShort->leftOut.empty())
                SetStatus("The device did not get " + CQuitWaitDialog::NameAll(endedShort->leftOut));
            if (event.CanVeto())
                event.Veto();
            return;
        }
        // What was handed to the device goes out, and what the device is
        // sending for a listen comes, before the editor ends. Templates that
        // arrive meanwhile wait, and are asked about next.
        if (endedShort || (MIDIManager::GetSendsUnderWay().empty() && !MIDIManager::ArrivingFor(this)))
            break;
        endedShort = WaitBeforeQuitting();
    }
    if (endedShort && (!endedShort->leftOut.empty() || endedShort->arrivalLost))
        CEditorApp::PrintToStandardError(wxGetApp().GetEditorName() + ": " + DescribeQuitWaitEnd(*endedShort) + ".");
    Destroy();
}

bool CMainFrame::AskAboutModifiedTemplates(std::vector<const CEditorTemplate*>& asked)
{
    // Each modified template is asked about once. What arrives during a
    // question opens before the next one, at the front of the list, and is
    // asked about in turn: the walk goes by the templates, not their places.
    for (;;)
    {
        // Also what the device sent that no tick has handed over (a listen
        // that waited for the sends to go out): none of it is lost unasked.
        HoldReceivedTemplates();
        // One at a time: a template read again in place of an asked one is
        // another, even at the same address.
        while (OpenNextHeldArrival())
            std::erase_if(asked, [this](const CEditorTemplate* gone) { return !m_open.Contains(gone); });
        int next = -1;
        for (int i = 0; i < m_open.GetCount() && next < 0; ++i)
        {
            if (!m_open.Get(i)->IsSaved() && std::find(asked.begin(), asked.end(), m_open.Get(i)) == asked.end())
                next = i;
        }
        if (next < 0)
            return true;
        asked.push_back(m_open.Get(next));
        if (next != m_open.GetCurrentIndex())
        {
            // The user sees the template the question is about.
            SelectTemplate(next);
            m_canvas->Update();
        }
        if (!SaveChangesFirst())
            return false;
    }
}

std::optional<CMainFrame::CQuitWaitEnd> CMainFrame::WaitBeforeQuitting()
{
    CQuitWaitDialog wait(this, this);
    m_waitingToQuit = true;
    const CQuitWaitDialog::eOutcome outcome = wait.Run();
    m_waitingToQuit = false;
    if (outcome == CQuitWaitDialog::eOutcome::AllDone)
        return std::nullopt;
    CQuitWaitEnd end;
    end.failed = outcome == CQuitWaitDialog::eOutcome::Failed;
    end.stalled = outcome == CQuitWaitDialog::eOutcome::Stalled;
    end.arrivalLost = wait.IsArrivalLost();
    // The rest would not get through either, or is not to be waited for.
    end.leftOut = wait.GetFailed();
    const std::vector<CSendLabel> dropped = MIDIManager::DropSends();
    end.leftOut.insert(end.leftOut.end(), dropped.begin(), dropped.end());
    if (!dropped.empty() || end.failed)
    {
        m_panel->StopSendAnimation();
        RequestRedraw();
    }
    return end;
}

wxString CMainFrame::DescribeQuitWaitEnd(const CQuitWaitEnd& end)
{
    wxString line = end.failed    ? "quit as the device stopped taking messages"
                    : end.stalled ? "quit as the device stopped sending"
                                  : "quit without waiting";
    if (!end.leftOut.empty())
        line += "; the device did not get " + CQuitWaitDialog::NameAll(end.leftOut);
    if (end.arrivalLost)
        line += "; the template the device was sending is lost";
    return line;
}

void CMainFrame::OnSendEnd(const CSendLabel& label, bool delivered, bool heard)
{
    // A message of a window that has closed: nobody else is there to say
    // that it failed. Success needs no word.
    if (delivered || heard)
        return;
    SetStatus(label.name.Left(1).Upper() + label.name.Mid(1) + " did not reach the device");
}

void CMainFrame::OnQuit(wxCommandEvent&)
{
    Close(false);
}
