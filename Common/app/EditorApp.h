#pragma once

#include "Common/app/IdlePacer.h"
#include "Common/app/TerminationSignals.h"
#include "Common/model/IEditorHost.h"
#include "Common/plugins/StringAbbreviator.h"

#include <functional>
#include <memory>

#include <wx/app.h>

class CDevicePanel;
class CMainFrame;
class CPlacedControl;
class CToolkitKeyRule;

// The editor's application object: start-up, the idle loop, exit, and the
// one way messages reach the user. Abstract: the product answers the traits.
class CEditorApp : public wxApp, public IEditorHost
{
public:
    CEditorApp();
    ~CEditorApp() override;

    bool OnInit() override;
    int OnExit() override;
    // After every batch of events: notices activation changes, repaints
    // what asked for it and starts the idle passes when they have work.
    bool ProcessIdle() override;
    int FilterEvent(wxEvent& event) override;
    // A failed check inside the toolkit is a line on standard error, never
    // a developer's dialog in front of a user.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                         const wxChar* message) override;

    // One idle pass: the MIDI tick, the mouse poll, the lights, a pending
    // rebuild of the settings window and the repaint. Run every 20 ms while
    // any of it has work (tests run it directly).
    virtual void RunIdlePass();
    bool NeedsIdlePasses() const;
    bool IsPacingIdlePasses() const { return m_pacer && m_pacer->IsPacing(); }

    // IEditorHost
    int ShowMessage(const wxString& text, long style) override;
    void SendErrorReport(const wxString& message, const wxString& attachmentPath,
                         const wxString& title) override;
    bool IsSingleMessageBulkDump() const override;
    void SetSingleMessageBulkDump(bool on) override;
    void NotifySnapshotObserver() override;
    void NotifyActionObservers() override;
    void SelectControlOnPanel(int id, bool select) override;
    void ShowControlInEditWindow(const CPlacedControl& control, bool deferred) override;
    void RequestRedraw() override;
    void SubmitCommand(CEditorTemplate* target, std::unique_ptr<ICommand> command) override;
    bool IsShownTemplate(const CEditorTemplate* editorTemplate) const override;
    CEditorTemplate* FindZoneOwner(const CKeyboardZone& zone) const override;
    bool AreKeyboardZonesEnabled() const override;
    void EditKeyboardZone(CKeyboardZone& zone, const wxString& title) override;
    StringAbbreviator& GetAbbreviator() override { return m_abbreviator; }
    void UpdateHistoryUI(const CEditorTemplate& changed) override;
    void HideEditWindow() override;
    void FocusMainWindow() override;
    void RefreshCurrentTemplate() override;
    bool ShouldSendDataErrors() const override;

    // Traits that need a window.
    virtual CDevicePanel* CreateDevicePanel() const = 0;
    virtual void OnInitComplete() {}

    void ReportOutputDeviceLost();
    void ReportInputDeviceLost();
    void OpenMIDIDevices();
    virtual void ShowWelcomeDialog();
    int GetViewType() const;
    // Which settings pages a placed control gets, by its ID; false for none.
    bool IsContinuousControl(const CPlacedControl* control) const;
    bool IsButtonControl(const CPlacedControl* control) const;

    CMainFrame* GetMainWindow() const { return m_mainWindow; }
    // The main window tells the application it is going.
    void ForgetMainWindow(const CMainFrame* window);

    // A message box with its own caption, over parent (none: the toolkit's
    // choice), through the same seam as ShowMessage.
    static int ShowMessageBox(const wxString& text, const wxString& caption, long style,
                              wxWindow* parent = nullptr);

    // The refused-key bell of the editing fields.
    static void Beep();

    // One line on standard error, for what outlives the windows (how the
    // editor ended).
    static void PrintToStandardError(const wxString& text);

    // Seams for tests: what a message box or the bell does. An empty
    // function restores the toolkit's own.
    using MessageBoxHandler = std::function<int(const wxString& text, const wxString& caption, long style)>;
    static void SetMessageBoxHandler(MessageBoxHandler handler);
    static void SetBeepHandler(std::function<void()> handler);

    // How often the welcome dialog was shown (tests).
    int WelcomeDialogRuns = 0;

private:
    bool StartUp();
    // The resources the window cannot do without are there; otherwise the
    // user is told which, and where they were looked for.
    bool CheckResources();
    // On standard error and in a message box.
    void TellStartupProblem(const wxString& text, long style = wxOK);
    void LoadLayouts();
    void WarnAboutInterruptedPluginScan();
    void RunStartupAction();
    void ReportDeviceLost(const wxString& text);
    void ReleaseMouseOnPanel();
    void NoticeActivation();
    bool HasLiveMainWindow() const;
    // SIGTERM or SIGINT: the program ends without asking anything.
    void EndOnSignal(int signal);

    CMainFrame* m_mainWindow = nullptr;
    bool m_deviceLostShown = false;
    StringAbbreviator m_abbreviator;
    bool m_singleMessageBulkDump = false;
    bool m_lastActive = false;
    // Made at start-up: its timer needs the toolkit running.
    std::unique_ptr<CIdlePacer> m_pacer;
    CTerminationSignals m_signals;
    // Return, space and Escape, in every window, before the first one shows.
    std::unique_ptr<CToolkitKeyRule> m_keyRule;
};

CEditorApp& wxGetApp();
