#pragma once

#include "Common/app/IDeviceTransfers.h"
#include "Common/app/OpenTemplates.h"
#include "Common/model/SysExStream.h"
#include "midi/MIDIManager.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <wx/arrstr.h>
#include <wx/frame.h>

class CDevicePanel;
class CEditControlDialog;
class CEditorTemplate;
class CPanelCanvas;
class CPlacedControl;
class CQuestionWatch;
class IObserver;
class wxMenu;
class wxMenuEvent;

// The editor's one main window. It owns the open templates (the most
// recently used first), the device panel that shows the current one in the
// panel's canvas, and the floating control settings window; it keeps the
// menus, the title and the five-field status bar in step with the current
// template, and it is the MIDI manager's listener for short messages,
// received dumps and the progress of transfers.
//
// Other windows (the start-up, the welcome dialog) run a menu command with
// the toolkit's ProcessCommand(id), as choosing its item does.
class CMainFrame : public wxFrame,
                   public IProgressListener,
                   public IMessageListener,
                   public ISysExListener,
                   public IDeviceTransfers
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

    // The open templates, the most recently used first.
    const COpenTemplates& GetOpenTemplates() const { return m_open; }
    // What would be lost should the editor end now.
    struct CUnsaved
    {
        // Open templates not saved.
        int open = 0;
        // Templates the device sent for this window's listens that are not
        // open yet: those that wait to open, and those at the input.
        int received = 0;
        // A template the device is still sending for this window's listen.
        bool arriving = false;
    };
    CUnsaved CountUnsaved() const;
    // What is lost, each as part of a sentence ("the changes to 2 open
    // templates are not saved"); none when nothing is.
    static std::vector<wxString> DescribeUnsaved(const CUnsaved& unsaved);
    // The template shown; null when none.
    CEditorTemplate* GetCurrentTemplate() const { return m_open.GetCurrent(); }
    void SelectTemplate(int index);
    // Shows the current template again (after its settings changed).
    void RefreshCurrentTemplate();
    // The window owns the template from now on; it becomes current.
    void AddTemplate(std::unique_ptr<CEditorTemplate> editorTemplate);
    void MoveCurrentToFront();
    // An open template other than except (none: any) uses this path.
    bool IsFileOpen(const wxString& path, const CEditorTemplate* except = nullptr) const
    {
        return m_open.IsFileOpen(path, except);
    }

    // Opens a template file (open), or imports the controls a conversion
    // finds in it into the current template (not open). A file that is
    // open already is made current, and read again when the user wants.
    void OpenTemplate(const wxString& path, bool open);
    // Asks to save a modified current template, then closes it.
    void CloseCurrentTemplate();
    // Opens the files dropped on the window, in order, once the drop is
    // over: the program they came from waits for the drop, not for the
    // questions that opening them may ask.
    void OpenDroppedFiles(const wxArrayString& paths);
    // A drag on the panel has ended: what arrived during it opens, after the
    // event that ended it.
    void OnPanelDragEnded();

    // IDeviceTransfers: the Device menu and the panel's transfer buttons.
    void Listen() override;
    void StopListening(bool announce) override;
    void Upload() override;
    void SetListeningCheck(bool check);
    // Another window starts a transfer with the device: a listen of this
    // window ends, and says so.
    void GiveWayToTransfer();

    CDevicePanel* GetDevicePanel() const { return m_panel.get(); }
    // The window the panel is drawn in and takes its mouse and keys through.
    CPanelCanvas* GetPanelCanvas() const { return m_canvas; }
    CEditControlDialog* GetEditControlDialog() const { return m_editDialog; }
    // The keys go to the panel.
    void SetFocus() override;

    // After any change of the open templates, of the current one or of its
    // history: the menus, the title and the picture follow.
    void UpdateWindowState();
    // After a change of a template's history: all of the window when it is
    // shown, otherwise its item of the Template menu.
    void ShowHistoryChanged(const CEditorTemplate& changed);
    // After a change of the panel's selection: the Edit menu and the picture.
    void UpdateSelectionState();
    // A passing text for the status bar (the control under the pointer or
    // chosen): it never covers why a received template waits, which stays
    // in sight until the template opens.
    void SetPassingStatus(const wxString& text);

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
    void RestartAnimationClock();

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

private:
    void CreateMenuBar();
    void SetUpStatusBar();
    wxMenu* FindMenuByTitle(const wxString& title) const;
    void EnableItem(int id, bool enable);
    void SetStatus(const wxString& text)
    {
        SetStatusText(text, 0);
        m_statusTemplate = nullptr;
    }
    // A status text about the current template (its file opened, saved):
    // it goes when another template is shown.
    void SetTemplateStatus(const wxString& text);

    // The menus and the title; UpdateWindowState runs them all.
    void UpdateEditMenu();
    void UpdateFileMenu();
    void UpdateDeviceMenu();
    void UpdateViewMenu();
    void UpdateTemplateMenu();
    void UpdateTitle();

    // The panel, the recent files and the name completion take up the
    // current template, then the window follows.
    void ShowCurrentTemplate();
    // Hides the settings window and lets go of its control (which may
    // point into a template about to go).
    void ReleaseEditWindow();

    // What makes received dumps and dropped files wait: a question (a
    // command acts on the template it asked about), a menu (its command acts
    // on the template shown when it opened) or a drag on the panel (it lands
    // in the template it began in).
    enum class eHold
    {
        kNone,
        kQuestion,
        kMenu,
        kDrag,
    };
    eHold WhatHoldsArrivals() const;
    // Those that wait open in the order they came once nothing holds them.
    void OpenHeldArrivals();
    // A received template waits.
    bool HoldsDump() const;
    // The status bar says what a received template waits for.
    void SayWhyDumpWaits();
    // The status bar says it now.
    bool SaysWhyDumpWaits() const;
    // Opens the first that waits; false when none does or one is opening.
    bool OpenNextHeldArrival();
    // What the device sent for this window's listens and no tick has
    // handed over yet waits with the rest (the editor is about to end).
    void HoldReceivedTemplates();
    // The Listen mark and the panel's light show that no listen runs.
    void ShowListenEnded();
    void OpenReceivedTemplate(const CSysExStream& message);

    // The open dialog, then OpenTemplate.
    void ChooseAndOpenTemplate(bool open);
    // The steps of OpenTemplate.
    bool FindFileOrSaySo(const wxString& path);
    void OpenNewTemplate(const wxString& path);
    void RevertTemplate(int index, const wxString& path, bool open);
    void ImportControls(const wxString& path);
    // Import Controls of the current template's own, modified file: it is
    // read again in place, keeping its history and imported controls.
    void ReReadForImport(const wxString& path);
    // Reads the file's first template dump into target; says so and
    // returns false when the file holds none, and target is then as it
    // was. announceConversion: a dump of another model is converted with a
    // message and marks it modified.
    bool ReadTemplateFile(const wxString& path, CEditorTemplate& target, bool announceConversion);
    void FinishOpening(const wxString& path);

    // Saves the current template as Save does.
    void SaveCurrentTemplate();
    // Writes the current template to path; only a write that worked makes
    // path its file.
    void WriteCurrentTemplate(const wxString& path);
    // Asks whether to save the modified current template first, with Yes,
    // No and Cancel. True when the caller may go on: it was saved, or is
    // not to be.
    bool SaveChangesFirst();
    wxString NameForQuestion(const CEditorTemplate& editorTemplate) const;
    // The ViewType preference, kept until exit.
    void SetViewType(int viewType);
    // The edit commands for the selection, and with one control selected
    // the current template's imported controls that it may take.
    std::unique_ptr<wxMenu> CreateContextMenu() const;

    // Menu commands. Each ignores its event.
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
    // The bulk dumps window or the patch librarian; quits when it was
    // closed by its Quit.
    void RunBankWindow(bool bulkMode, const wxString& title);
    void OnUpdateOS(wxCommandEvent& event);
    void OnTemplateSettings(wxCommandEvent& event);
    void OnMIDIGroups(wxCommandEvent& event);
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
    void OnInterruptedSysEx(const CSysExStream& received) override;
    void OnSysExAfterListen(const CSysExStream& message, bool interrupted) override;
    // A template the device sent for a listen: it opens, or waits to open.
    void TakeReceivedTemplate(const CSysExStream& message);

    // Window events; the panel's mouse and keys arrive through its canvas.
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    // While a received template waits for a menu, the status bar says so
    // rather than the help of the item under the pointer.
    void DoGiveHelp(const wxString& help, bool show) override;
    void OnCloseWindow(wxCloseEvent& event);
    // Quitting: asks about each modified template not yet asked about,
    // those that arrive meanwhile included; false when the person chose to
    // stay.
    bool AskAboutModifiedTemplates(std::vector<const CEditorTemplate*>& asked);
    // How a wait before quitting ended short of its end.
    struct CQuitWaitEnd
    {
        // What the device did not get, in order.
        std::vector<CSendLabel> leftOut;
        // A message failed: the device stopped taking them.
        bool failed = false;
        // The template the device was sending for a listen will not come
        // whole: the person did not wait, or the device stopped sending.
        bool arrivalLost = false;
        bool stalled = false;
    };
    // Quitting: waits while the messages handed to the device go out and
    // while a template the device sends for this window's listen arrives.
    // When the wait ends short (the person quit without waiting, a message
    // failed, the device stopped sending), the rest of the sends is
    // dropped, and what was lost is returned.
    std::optional<CQuitWaitEnd> WaitBeforeQuitting();
    // What a quit that did not wait for everything lost, as one line.
    static wxString DescribeQuitWaitEnd(const CQuitWaitEnd& end);
    // A message whose window had gone failed: said here.
    void OnSendEnd(const CSendLabel& label, bool delivered, bool heard);

    IObserver* m_snapshotObserver = nullptr;
    std::vector<IObserver*> m_actionObservers;
    std::unique_ptr<CDevicePanel> m_panel;
    CPanelCanvas* m_canvas = nullptr;
    CEditControlDialog* m_editDialog = nullptr;
    COpenTemplates m_open;
    std::unique_ptr<CPlacedControl> m_pendingEditControl;
    bool m_redrawRequested = true;
    // The last short message received, shown in the status bar at the next
    // repaint: a flood of messages writes the fields once per pass.
    std::optional<std::array<int, 3>> m_messageToShow;
    // How many template items the Template menu held after its last update.
    int m_templateItems = 0;
    // A received dump or the path of a dropped file.
    using CArrival = std::variant<CSysExStream, wxString>;
    std::deque<CArrival> m_held;
    bool m_openingHeld = false;
    // The menus of the menu bar (and their submenus) that are open; a
    // modal window that appears closes them.
    std::vector<const wxMenu*> m_openMenus;
    // Menus closed whose chosen item has not run yet: the toolkit closes a
    // menu before it runs the item.
    int m_menuEndings = 0;
    bool m_contextMenuShown = false;
    // What the status bar was last told a received template waits for.
    wxString m_heldDumpStatus;
    // A received template is being opened, and not yet among the open ones.
    bool m_receiving = false;
    std::unique_ptr<CQuestionWatch> m_questionWatch;
    // The template that the status text set by SetTemplateStatus is about,
    // and that text.
    const CEditorTemplate* m_statusTemplate = nullptr;
    wxString m_templateStatus;
    // The quit waits for the device: a failure is the wait's to tell.
    bool m_waitingToQuit = false;
    // Put back when the window goes.
    MIDIManager::SendEndObserver m_previousSendEndObserver;
};
