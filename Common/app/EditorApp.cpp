#include "Common/app/EditorApp.h"

#include "Common/Resources/ResourcePath.h"
#include "Common/app/DevicePanel.h"
#include "Common/app/LCDFont.h"
#include "Common/app/MainFrame.h"
#include "Common/app/OpenTemplates.h"
#include "Common/app/Preferences.h"
#include "Common/app/QuestionWatch.h"
#include "Common/app/QuitWaitDialog.h"
#include "Common/app/ResourceCheck.h"
#include "Common/app/ToolkitKeyRule.h"
#include "Common/crashreport/CrashReporter.h"
#include "Common/dialogs/AutoCompleteHistory.h"
#include "Common/dialogs/EditControlDialog.h"
#include "Common/dialogs/KbdZoneDialog.h"
#include "Common/dialogs/WelcomeDialog.h"
#include "Common/model/Command.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"
#include "midi/MIDIManager.h"

#include <csignal>
#include <cstdio>

#include <wx/filename.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/sysopt.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <unistd.h>

namespace
{
CEditorApp::MessageBoxHandler s_messageBoxHandler;
std::function<void()> s_beepHandler;

// The main window's style: caption, system menu, close and minimise boxes,
// no resize border and no maximise box.
constexpr long kMainWindowStyle = 0x20401C00;

// MIDI thread: a message arrived while nothing waited; the idle handler
// starts the passes that drain it.
void WakeForMIDI()
{
    wxWakeUpIdle();
}
}

CEditorApp::CEditorApp() = default;

CEditorApp::~CEditorApp()
{
    SetEditorHost(nullptr);
}

void CEditorApp::SetMessageBoxHandler(MessageBoxHandler handler)
{
    s_messageBoxHandler = std::move(handler);
}

void CEditorApp::SetBeepHandler(std::function<void()> handler)
{
    s_beepHandler = std::move(handler);
}

void CEditorApp::Beep()
{
    if (s_beepHandler)
        s_beepHandler();
    else
        wxBell();
}

bool CEditorApp::OnInit()
{
    SetEditorHost(this);
    if (StartUp())
        return true;
    // OnExit does not run after a failed start-up: nothing is written.
    DiscardSettings();
    m_signals.Uninstall();
    m_keyRule.reset();
    return false;
}

bool CEditorApp::StartUp()
{
    m_mainWindow = nullptr;
    m_lastActive = false;
    m_pacer = std::make_unique<CIdlePacer>([this] { RunIdlePass(); }, [this] { return NeedsIdlePasses(); });
    m_signals.Install([this](int signal) { EndOnSignal(signal); }, GetEditorName().utf8_string());

    wxSystemOptions::SetOption("mac.window-plain-transition", 1);
    SetVendorName("Brelmark");
    SetAppName(GetEditorName());
    // A write past the file-size limit fails with "File too large" and is
    // reported as any failed save, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    // TESSEL_KEY_LOG: a file that follows the keys of the rule (tests).
    wxString keyLog;
    wxGetEnv("TESSEL_KEY_LOG", &keyLog);
    m_keyRule = std::make_unique<CToolkitKeyRule>(keyLog);

    // Started by the crash handler, the program shows only the report.
    if (ShowCrashReportIfAsked(*this, argv.GetArguments()))
        return true;
    InstallCrashReporter(this);

    AddStandardAbbreviations(m_abbreviator);
    for (int i = 0; i < m_abbreviator.GetSize(); ++i)
        AddAutoCompleteWord(m_abbreviator.GetWord(i));

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    static bool s_zipHandlerAdded = false;
    if (!s_zipHandlerAdded)
    {
        wxFileSystem::AddHandler(new wxZipFSHandler);
        s_zipHandlerAdded = true;
    }
    wxXmlResource::Get()->InitAllHandlers();
    if (!CheckResources())
        return false;
    LoadLayouts();

    m_singleMessageBulkDump = false;
    LoadSettings(GetEditorName());

    const wxString fontPath = GetResourcePath("Font", "png");
    if (!CLCDFont::Load(fontPath))
    {
        TellStartupProblem(GetEditorName() + " cannot start: the picture \"Font\" in " + fontPath +
                           " is not a square of 8 x 8 letters.");
        return false;
    }

    m_deviceLostShown = false;
    MIDIManager::SetArrivalHandler(WakeForMIDI);
    if (!MIDIManager::Initialise(false))
    {
        // Editing needs no MIDI: carry on without devices.
        PrintToStandardError(GetEditorName() +
                             ": cannot connect to the MIDI service; no MIDI devices are available.");
    }
    OpenMIDIDevices();
    WarnAboutInterruptedPluginScan();

    m_mainWindow = new CMainFrame("", wxDefaultPosition, wxDefaultSize, kMainWindowStyle);
    if (!m_mainWindow->Init())
        return false;
    m_mainWindow->Centre(wxBOTH);
    SetTopWindow(m_mainWindow);
    MIDIManager::AddMessageListener(m_mainWindow);

    RunStartupAction();
    OnInitComplete();
    m_mainWindow->Show();
    return true;
}

void CEditorApp::TellStartupProblem(const wxString& text, long style)
{
    PrintToStandardError(text);
    ShowMessage(text, style);
}

bool CEditorApp::CheckResources()
{
    // Without these the window would show nothing to work with.
    std::vector<CNeededResource> needed = {{"Common", "xrc", false}, {"Font", "png", true}, {"Background", "png", true}};
    if (HasKeyboardZones())
    {
        for (const char* picture : {"Keyboard", "zoneleft", "zoneleftgrey", "zoneright", "zonerightgrey"})
            needed.push_back({picture, "png", true});
    }
    const std::vector<wxString> missing = FindMissingResources(needed);
    if (!missing.empty())
    {
        TellStartupProblem(
            DescribeMissingResources(GetEditorName() + " cannot start: these files are missing or unreadable:",
                                     missing),
            wxOK | wxICON_ERROR);
        return false;
    }
    const std::vector<wxString> missingExtras = FindMissingResources({{"signatures", "png", true}});
    if (!missingExtras.empty())
    {
        TellStartupProblem(
            DescribeMissingResources("These files are missing or unreadable; the editor works without them:",
                                     missingExtras),
            wxOK);
    }
    return true;
}

void CEditorApp::LoadLayouts()
{
    const wxString common = GetResourcePath("Common", "xrc");
    if (common.empty() || !wxXmlResource::Get()->Load(common))
        PrintToStandardError(GetEditorName() + ": the \"Common\" layout file " + common + " cannot be loaded.");
    const wxString product = GetResourcePath(GetResourceName(), "xrc");
    if (!product.empty() && wxFileName::FileExists(product))
        wxXmlResource::Get()->Load(product);
}

void CEditorApp::WarnAboutInterruptedPluginScan()
{
    CPreferenceValues& prefs = Preferences();
    if (prefs.PluginsEnumeratedOK == 1)
        return;
    // The preferences are under Help: there is no application menu here.
    ShowMessage("It appears that the plug-in \"" + prefs.LastPluginEnumerated +
                    "\" may not have loaded properly last time.  Try choosing \"Help > Preferences...\" to change "
                    "the VST plugin location, or remove the plug-in and try again.",
                wxOK);
    prefs.PluginsEnumeratedOK = 1;
    prefs.LastPluginEnumerated.clear();
}

void CEditorApp::RunStartupAction()
{
    if (argc > 1)
    {
        for (int i = 1; i < argc; ++i)
        {
            // The recent list must work from any folder.
            wxFileName path(argv[i]);
            path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            m_mainWindow->OpenTemplate(path.GetFullPath(), true);
        }
        return;
    }
    switch (Preferences().StartupAction)
    {
    case kStartupWelcome:
        ShowWelcomeDialog();
        break;
    case kStartupNewTemplate:
        m_mainWindow->ProcessCommand(CMainFrame::kIdNew);
        break;
    case kStartupLastFile:
        if (GetRecentFileCount() > 0)
            m_mainWindow->OpenTemplate(GetRecentFile(0), true);
        break;
    case kStartupOpenDialog:
        m_mainWindow->ProcessCommand(CMainFrame::kIdOpen);
        break;
    default:
        break;
    }
}

void CEditorApp::OpenMIDIDevices()
{
    if (MIDIManager::GetDeviceCount() <= 0)
    {
        ShowMessage("Unable to find any MIDI input and/or output devices!\n\n"
                    "You may still edit templates, but will be unable to transfer them to/from the hardware.",
                    wxOK);
        return;
    }

    const CPreferenceValues& prefs = Preferences();
    bool inputMessageShown = false;
    if (!prefs.InputDevice.empty())
    {
        if (!MIDIManager::SelectInputContaining(prefs.InputDevice))
        {
            MIDIManager::SelectFirstInput();
            wxString text = "Unable to open the input device \"" + prefs.InputDevice +
                            "\" which you were using before.\n\n";
            if (MIDIManager::AnyDeviceNameContains(prefs.InputDevice))
                text += "Perhaps it is in use by another application?  Try closing other MIDI applications\n"
                        "such as sequencers etc. and then restart this program.";
            else
                text += "Please select another device by choosing 'Device->Select MIDI input/output device...'";
            ShowMessage(text, wxOK);
            inputMessageShown = true;
        }
    }
    else if (!MIDIManager::SelectInputContaining(GetDefaultMIDIPortName()))
    {
        MIDIManager::SelectFirstInput();
    }

    if (prefs.OutputDevice.empty())
    {
        if (!MIDIManager::SelectOutputContaining(GetDefaultMIDIPortName()))
            MIDIManager::SelectFirstOutput();
    }
    else if (!MIDIManager::SelectOutputContaining(prefs.OutputDevice))
    {
        MIDIManager::SelectFirstOutput();
        if (!inputMessageShown)
            ShowMessage("Unable to find the output device \"" + prefs.OutputDevice +
                            "\" which you were using before.\n"
                            "Please select another device by choosing 'Device->Select MIDI input/output device...'",
                        wxOK);
    }
}

void CEditorApp::NoticeActivation()
{
    const bool active = IsActive();
    if (active == m_lastActive)
        return;
    if (active)
    {
        MIDIManager::RequestOpen();
    }
    else
    {
        MIDIManager::RequestClose();
        ReleaseMouseOnPanel();
    }
    m_lastActive = active;
}

// Idle passes also run inside the start-up message boxes, before the main
// window exists, and after it was closed.
bool CEditorApp::HasLiveMainWindow() const
{
    return m_mainWindow && !m_mainWindow->IsBeingDeleted();
}

bool CEditorApp::ProcessIdle()
{
    NoticeActivation();
    if (HasLiveMainWindow())
        m_mainWindow->RedrawIfRequested();
    // The lights count from the first pass, not from the last one long ago.
    if (m_pacer && m_pacer->Wake() && HasLiveMainWindow())
        m_mainWindow->RestartAnimationClock();
    // Nothing asks for more idle time: without work the program sleeps in
    // the event loop until an event or a MIDI message wakes it.
    return wxApp::ProcessIdle();
}

int CEditorApp::FilterEvent(wxEvent& event)
{
    // The pass after a mouse event looks where the pointer went: out of the
    // window, or away with a button held since a press inside.
    if (m_pacer && event.IsKindOf(wxCLASSINFO(wxMouseEvent)))
        m_pacer->RequestPass();
    return wxApp::FilterEvent(event);
}

void CEditorApp::OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                                 const wxChar* message)
{
    wxString text = wxString::Format("%s: failed check in the toolkit: %s(%d)", GetEditorName(), file, line);
    if (function && *function)
        text += wxString::Format(" in %s()", function);
    if (condition && *condition)
        text += wxString::Format(": \"%s\"", condition);
    if (message && *message)
        text += wxString::Format(": %s", message);
    PrintToStandardError(text);
}

void CEditorApp::RunIdlePass()
{
    NoticeActivation();
    if (!MIDIManager::Tick())
        ReportInputDeviceLost();
    if (HasLiveMainWindow())
    {
        m_mainWindow->PollMouse();
        m_mainWindow->RedrawIfRequested();
    }
}

bool CEditorApp::NeedsIdlePasses() const
{
    if (MIDIManager::NeedsTick())
        return true;
    // The lost input is found by the ticks, and reported once.
    if (MIDIManager::IsInputMissing() && !m_deviceLostShown)
        return true;
    return HasLiveMainWindow() && m_mainWindow->NeedsIdlePasses();
}

int CEditorApp::OnExit()
{
    m_pacer.reset();
    m_signals.Uninstall();
    m_keyRule.reset();
    CloseSettings();
    if (MIDIManager::GetState() != kMIDIManagerNotInitialised)
        MIDIManager::Shutdown();
    MIDIManager::SetArrivalHandler(nullptr);
    CLCDFont::Free();
    m_mainWindow = nullptr;
    return wxApp::OnExit();
}

void CEditorApp::EndOnSignal(int signal)
{
    const CMainFrame::CUnsaved unsaved =
        HasLiveMainWindow() ? m_mainWindow->CountUnsaved() : CMainFrame::CUnsaved();
    // At once: nothing waits for the device.
    const std::vector<CSendLabel> dropped = MIDIManager::DropSends();
    wxString line = GetEditorName() + ": ending on " + (signal == SIGINT ? "SIGINT" : "SIGTERM");
    for (const wxString& part : CMainFrame::DescribeUnsaved(unsaved))
        line += "; " + part;
    if (!dropped.empty())
        line += "; the device did not get " + CQuitWaitDialog::NameAll(dropped);
    PrintToStandardError(line + ".");

    if (!m_signals.InNestedLoop() && HasLiveMainWindow())
    {
        // Nobody may be there to answer a question: the window goes without
        // asking, and the usual exit saves the preferences.
        m_mainWindow->Destroy();
        ExitMainLoop();
        return;
    }
    // The loop of a dialog, a message box or a menu runs under this call,
    // and the code that opened it would go on with windows that are gone:
    // nothing is closed here. What outlives the program is written now,
    // then the program ends.
    CloseSettings();
    if (MIDIManager::GetState() != kMIDIManagerNotInitialised)
        MIDIManager::Shutdown();
    std::fflush(nullptr);
    ::_exit(0);
}

void CEditorApp::PrintToStandardError(const wxString& text)
{
    std::fprintf(stderr, "%s\n", text.utf8_str().data());
}

int CEditorApp::ShowMessage(const wxString& text, long style)
{
    return ShowMessageBox(text, GetEditorName(), style);
}

int CEditorApp::ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    const long centred = style | wxCENTRE;
    const CQuestionWatch::CScope asking;
    if (s_messageBoxHandler)
        return s_messageBoxHandler(text, caption, centred);
    return wxMessageBox(text, caption, centred, parent);
}

void CEditorApp::ReportDeviceLost(const wxString& text)
{
    if (m_deviceLostShown)
        return;
    // Set first: the message box runs idle passes that may report again.
    m_deviceLostShown = true;
    ShowMessage(text, wxOK);
}

void CEditorApp::ReportOutputDeviceLost()
{
    ReportDeviceLost("The output MIDI device is no longer accessible!\n\n"
                     "Please ensure the device is turned on and plugged in correctly, then restart the editor");
}

void CEditorApp::ReportInputDeviceLost()
{
    ReportDeviceLost("The input MIDI device is no longer accessible!\n\n"
                     "Please ensure the device is turned on and plugged in correctly, then restart the editor");
}

void CEditorApp::SendErrorReport(const wxString& message, const wxString& attachmentPath,
                                 const wxString& title)
{
    ReportError(message, attachmentPath, title, m_mainWindow);
}

void CEditorApp::ShowWelcomeDialog()
{
    ++WelcomeDialogRuns;
    CWelcomeDialog dialog(m_mainWindow, 10052, "Welcome", wxDefaultPosition, wxSize(400, 300), wxCAPTION);
    dialog.Run();
}

int CEditorApp::GetViewType() const
{
    return HasViewMenu() ? static_cast<int>(GetViewTypeSetting()) : 3;
}

bool CEditorApp::IsContinuousControl(const CPlacedControl* control) const
{
    return control && IsContinuousID(control->GetID());
}

bool CEditorApp::IsButtonControl(const CPlacedControl* control) const
{
    return control && IsButtonID(control->GetID());
}

bool CEditorApp::IsSingleMessageBulkDump() const
{
    return m_singleMessageBulkDump;
}

void CEditorApp::SetSingleMessageBulkDump(bool on)
{
    m_singleMessageBulkDump = on;
}

void CEditorApp::ReleaseMouseOnPanel()
{
    CMainFrame* window = m_mainWindow;
    CEditorTemplate* current = window ? window->GetCurrentTemplate() : nullptr;
    if (!current)
        return;
    // A button held while the application lost the focus never sends its
    // release: the panel gets one where the mouse is.
    const wxPoint position = window->ScreenToClient(wxGetMousePosition());
    if (window->GetDevicePanel()->OnMouseButton({position, SPanelClick::kRelease}))
        window->UpdateSelectionState();
}

void CEditorApp::ForgetMainWindow(const CMainFrame* window)
{
    if (m_mainWindow == window)
        m_mainWindow = nullptr;
}

void CEditorApp::NotifySnapshotObserver()
{
    if (m_mainWindow)
        m_mainWindow->NotifySnapshotObserver();
}

void CEditorApp::NotifyActionObservers()
{
    if (m_mainWindow)
        m_mainWindow->NotifyActionObservers();
}

void CEditorApp::SelectControlOnPanel(int id, bool select)
{
    if (m_mainWindow)
        m_mainWindow->GetDevicePanel()->SelectControlByID(id, select);
}

void CEditorApp::ShowControlInEditWindow(const CPlacedControl& control, bool deferred)
{
    if (!m_mainWindow)
        return;
    if (deferred)
    {
        if (CEditControlDialog* window = m_mainWindow->GetEditControlDialog())
            window->SetControl(nullptr);
        m_mainWindow->SetPendingEditControl(control);
    }
    else
    {
        m_mainWindow->ShowInEditWindow(control);
    }
}

void CEditorApp::SubmitCommand(CEditorTemplate* target, std::unique_ptr<ICommand> command)
{
    // Only a template still open is looked at: an edit never reaches one
    // that has gone.
    if (m_mainWindow && m_mainWindow->GetOpenTemplates().Contains(target))
        target->Submit(std::move(command));
}

bool CEditorApp::IsShownTemplate(const CEditorTemplate* editorTemplate) const
{
    return !editorTemplate || (m_mainWindow && m_mainWindow->GetCurrentTemplate() == editorTemplate);
}

CEditorTemplate* CEditorApp::FindZoneOwner(const CKeyboardZone& zone) const
{
    if (!m_mainWindow)
        return nullptr;
    const COpenTemplates& open = m_mainWindow->GetOpenTemplates();
    for (int i = 0; i < open.GetCount(); ++i)
    {
        CEditorTemplate* editorTemplate = open.Get(i);
        for (int index = 0; editorTemplate->GetKeyboardZone(index); ++index)
        {
            if (editorTemplate->GetKeyboardZone(index) == &zone)
                return editorTemplate;
        }
    }
    return nullptr;
}

bool CEditorApp::AreKeyboardZonesEnabled() const
{
    const CEditorTemplate* current = m_mainWindow ? m_mainWindow->GetCurrentTemplate() : nullptr;
    return current && current->ZonesEnabled();
}

void CEditorApp::EditKeyboardZone(CKeyboardZone& zone, const wxString& title)
{
    CKbdZoneDialog dialog(m_mainWindow, &zone, 10029, title, wxDefaultPosition, wxSize(400, 300),
                          wxDEFAULT_DIALOG_STYLE);
    dialog.ShowModal();
}

void CEditorApp::RequestRedraw()
{
    if (m_mainWindow)
        m_mainWindow->RequestRedraw();
}

void CEditorApp::UpdateHistoryUI(const CEditorTemplate& changed)
{
    if (m_mainWindow)
        m_mainWindow->ShowHistoryChanged(changed);
}

void CEditorApp::HideEditWindow()
{
    if (m_mainWindow)
        m_mainWindow->HideEditWindow();
}

void CEditorApp::RefreshCurrentTemplate()
{
    if (m_mainWindow)
        m_mainWindow->RefreshCurrentTemplate();
}

void CEditorApp::FocusMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->SetFocus();
}

bool CEditorApp::ShouldSendDataErrors() const
{
    return Preferences().SendErrorsHome == 1;
}

CEditorApp& wxGetApp()
{
    return *static_cast<CEditorApp*>(wxApp::GetInstance());
}
