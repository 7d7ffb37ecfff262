#pragma once

#include "midi/MIDIManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

class CDevicePanel;
class CEditControlDialog;
class CEditorTemplate;
class CPlacedControl;
class IObserver;
class wxMenu;

// The editor's one main window. It owns the open templates (the most
// recently used first), the device panel that draws the current one, and
// the floating control settings window; it keeps the menus, the title and
// the five-field status bar in step with the current template, and it is
// the MIDI manager's listener for short messages, received dumps and the
// progress of transfers.
class CMainFrame : public wxFrame, public IProgressListener, public IMessageListener, public ISysExListener
{
public:
    // Menu command ids.
    enum : int
    {
        kIdQuit = 2,
        kIdOpen = 3,
        kIdImportControls = 4,
        kIdSave = 5,
        kIdSaveAs = 6,
        kIdClose = 8,
        kIdNew = 10,
        kIdNewFromSelection = 11,
        kIdImportNames = 12,
        kIdRecentFiles = 13,
        kIdRecentFirst = 14,
        kIdRecentLast = 21,
        kIdCut = 22,
        kIdCopy = 23,
        kIdPaste = 24,
        kIdDelete = 25,
        kIdUndo = 26,
        kIdRedo = 27,
        kIdEditSelection = 28,
        kIdGetInfo = 29,
        kIdSelectAll = 30,
        kIdListen = 31,
        kIdUpload = 32,
        kIdSelectDevices = 33,
        kIdBulkDumps = 34,
        kIdPatchLibrarian = 35,
        kIdUpdateOS = 36,
        kIdViewHelp = 37,
        kIdVisitWebsite = 38,
        kIdOnlineSupport = 39,
        kIdTemplateSettings = 40,
        kIdMIDIGroups = 41,
        kIdAudioFXSettings = 42,
        kIdEnableZones = 43,
        kIdEditZoneMenu = 44,
        kIdEditZoneFirst = 45,
        kIdEditZoneLast = 48,
        kIdTemplateFirst = 49,
        kIdTemplateLast = 113,
        kIdViewInfo = 114,
        kIdViewName = 115,
        kIdViewChannel = 116,
        kIdImportedControlsMenu = 117,
        kIdImportedFirst = 118,
        kIdImportedLast = 630,
        kIdAbout = wxID_ABOUT,
        kIdPreferences = wxID_PREFERENCES,
    };
    // The Template menu lists at most this many open templates.
    static constexpr int kMaxTemplateItems = kIdTemplateLast - kIdTemplateFirst + 1;
    // The context menu's imported controls, in columns of this many.
    static constexpr int kImportedItemsPerColumn = 49;

    // Shows a popup menu at a point of the window's client area; a chosen
    // item reaches the window as a menu command. Tests put their own in
    // place of the toolkit's; an empty function restores it.
    using PopupMenuHandler = std::function<void(CMainFrame& window, wxMenu& menu, const wxPoint& point)>;
    static void SetPopupMenuHandler(PopupMenuHandler handler);

    CMainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style);
    ~CMainFrame() override;

    // Builds the menus, the status bar and the panel; sizes the window.
    bool Init();

    CEditorTemplate* GetCurrentTemplate() const { return m_currentTemplate; }
    int GetCurrentIndex() const { return m_currentIndex; }
    int GetTemplateCount() const { return static_cast<int>(m_templates.size()); }
    CEditorTemplate* GetTemplate(int index) const { return m_templates.at(index).get(); }
    CDevicePanel* GetDevicePanel() const { return m_panel.get(); }
    CEditControlDialog* GetEditControlDialog() const { return m_editDialog; }

    // What the last paint drew: the client area as it is on screen.
    const wxBitmap& GetBackBuffer() const { return m_backBitmap; }
    // Draws the current picture into the back buffer; false while the
    // window has no client area.
    bool RenderBackBuffer();

    // Repaints once at the next idle pass, however often it is asked.
    void RequestRedraw() { m_redrawRequested = true; }
    void RedrawIfRequested();
    // The idle pass's look at the mouse, the animations and a pending
    // rebuild of the settings window.
    void PollMouse();
    // Whether the idle passes have work here: a button held since a press
    // inside (its release may come outside the window), a pulsing light, a
    // settings window to rebuild.
    bool NeedsIdlePasses() const;
    // The lights' next step counts from now (the passes start again).
    void RestartAnimationClock() { m_stopwatch.Start(); }

    // The control whose edit pages are rebuilt at the next idle poll.
    void SetPendingEditControl(const CPlacedControl& control);
    // Brings the control settings window in line with the control now.
    void ShowInEditWindow(const CPlacedControl& control);
    void HideEditWindow();

    // The edit panels that follow a control's snapshot value and button
    // action; not owned. ClearObservers is how they are let go.
    void SetSnapshotObserver(IObserver* observer) { m_snapshotObserver = observer; }
    void AddActionObserver(IObserver* observer) { m_actionObservers.push_back(observer); }
    void ClearObservers();
    void NotifySnapshotObserver();
    int NotifyActionObservers();

    // Another open template than the current one uses this path.
    bool IsFileOpen(const wxString& path) const;
    void SetListeningCheck(bool check);

    // The open templates.
    void SelectTemplate(int index);
    void RefreshCurrentTemplate();
    // The window owns the template from now on; it becomes current.
    void AddTemplate(std::unique_ptr<CEditorTemplate> editorTemplate);
    void MoveCurrentToFront();

    // Menus and title.
    void UpdateEditMenu(bool canUndo, bool canRedo);
    // The Edit menu from the current template's history.
    void UpdateEditMenuFromHistory();
    void UpdateFileMenu();
    void UpdateDeviceMenu();
    void UpdateViewMenu();
    void UpdateTemplateMenu();
    void UpdateTitle();

    // Opens a template file (open), or imports the controls a conversion
    // finds in it into the current template (not open).
    void OpenTemplate(const wxString& path, bool open);
    // Asks to save a modified current template, then closes it.
    void CloseCurrentTemplate();
    // Ends a listen; announce writes it to the status bar.
    void StopListening(bool announce);

    // Menu commands (also called by the start-up, the welcome dialog and
    // the panel's transfer buttons). Each ignores its event.
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnImportControls(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnImportNamesFromPlugin(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnListen(wxCommandEvent& event);
    void OnUpload(wxCommandEvent& event);

    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEditSelection(wxCommandEvent& event);
    void OnGetInfo(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnNewFromSelection(wxCommandEvent& event);
    void OnViewInfo(wxCommandEvent& event);
    void OnViewName(wxCommandEvent& event);
    void OnViewChannel(wxCommandEvent& event);
    void OnSelectMIDIDevices(wxCommandEvent& event);
    void OnBulkDumps(wxCommandEvent& event);
    void OnPatchLibrarian(wxCommandEvent& event);
    void OnUpdateOS(wxCommandEvent& event);
    void OnTemplateSettings(wxCommandEvent& event);
    void OnMIDIGroups(wxCommandEvent& event);
    void OnAudioFXSettings(wxCommandEvent& event);
    void OnEnableZones(wxCommandEvent& event);
    void OnEditZone(wxCommandEvent& event);
    void OnSelectTemplateItem(wxCommandEvent& event);
    void OnAssignImportedControl(wxCommandEvent& event);
    void OnViewHelp(wxCommandEvent& event);
    void OnVisitWebsite(wxCommandEvent& event);
    void OnOnlineSupport(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);

    // IProgressListener
    void OnUpdate() override;
    void OnIdle() override;
    void OnSuccess() override;
    void OnFailure() override;
    // IMessageListener
    void OnMessage(int status, int data1, int data2) override;
    // ISysExListener
    void OnCompleteSysEx(const CSysExStream& message) override;
    void OnInterruptedSysEx() override;

    // The handlers that are stand-ins until their dialogs exist record
    // their names here, in order.
    std::vector<wxString> StandInCalls;

private:
    void CreateMenuBar();
    void SetUpStatusBar();
    wxMenu* FindMenuByTitle(const wxString& title) const;
    // The edit commands for the selection, and with one control selected
    // the current template's imported controls that it may take.
    std::unique_ptr<wxMenu> CreateContextMenu() const;
    void EnableItem(int id, bool enable);
    void SetStatus(const wxString& text) { SetStatusText(text, 0); }
    int ElapsedMilliseconds();
    wxString NameForQuestion(const CEditorTemplate& editorTemplate) const;
    // Saves the current template as OnSave does.
    void SaveCurrentTemplate();
    // Hides the settings window and lets go of its control (which may
    // point into a template about to go).
    void ReleaseEditWindow();
    // The ViewType preference, kept until exit.
    void SetViewType(int viewType);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    IObserver* m_snapshotObserver = nullptr;
    std::vector<IObserver*> m_actionObservers;
    // The window is drawn here first, then copied in one step.
    wxBitmap m_backBitmap;
    std::unique_ptr<CDevicePanel> m_panel;
    CEditControlDialog* m_editDialog = nullptr;
    int m_currentIndex = -1;
    std::vector<std::unique_ptr<CEditorTemplate>> m_templates;
    CEditorTemplate* m_currentTemplate = nullptr;
    bool m_cycling = false;
    std::unique_ptr<CPlacedControl> m_pendingEditControl;
    bool m_redrawRequested = true;
    // The last short message received, shown in the status bar at the next
    // repaint: a flood of messages writes the fields once per pass.
    std::optional<CMIDIMessageString> m_messageToShow;
    bool m_pressedInside = false;
    // How many template items the Template menu held after its last update.
    int m_templateItems = 0;
    wxStopWatch m_stopwatch;
};
