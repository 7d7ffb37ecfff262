#pragma once

#include "Common/model/IEditorHost.h"

#include <wx/app.h>

class CDevicePanel;

// The editor's application object. Abstract: the product answers the traits.
class CEditorApp : public wxApp, public IEditorHost
{
public:
    CEditorApp();
    ~CEditorApp() override;

    bool OnInit() override;
    int OnExit() override;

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
    void SubmitCommand(std::unique_ptr<ICommand> command) override;
    bool AreKeyboardZonesEnabled() const override;
    void EditKeyboardZone(CKeyboardZone& zone, const wxString& title) override;

    // Traits that need a window.
    virtual CDevicePanel* CreateDevicePanel() const = 0;
    virtual void OnInitComplete() {}

private:
    bool m_singleMessageBulkDump = false;
};

CEditorApp& wxGetApp();
