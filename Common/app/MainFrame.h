#pragma once

// Stand-in for the main window: enough for the application to start, idle
// and exit. The real window replaces it.

#include "midi/MIDIManager.h"

#include <vector>

#include <wx/frame.h>

class CEditorTemplate;
class CDevicePanel;

class CMainFrame : public wxFrame, public IProgressListener, public IMessageListener, public ISysExListener
{
public:
    CMainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style);
    ~CMainFrame() override;

    bool Init();

    CEditorTemplate* GetCurrentTemplate() const { return nullptr; }
    CDevicePanel* GetDevicePanel() const { return nullptr; }
    bool OpenTemplate(const wxString& path, bool open);

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

    void RequestRedraw() { m_redrawRequested = true; }
    void RedrawIfRequested();
    void PollMouse() {}
    void UpdateEditMenu(bool, bool) {}

    void OnUpdate() override {}
    void OnIdle() override {}
    void OnSuccess() override {}
    void OnFailure() override {}
    void OnMessage(int, int, int) override {}
    void OnCompleteSysEx(const CSysExStream&) override {}
    void OnInterruptedSysEx() override {}

    // What start-up asked of the window, in order (for tests).
    std::vector<wxString> StandInCalls;

private:
    bool m_redrawRequested = true;
};
