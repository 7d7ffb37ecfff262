#pragma once

#include "Common/model/IEditorHost.h"
#include "Common/plugins/StringAbbreviator.h"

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
    StringAbbreviator& GetAbbreviator() override { return m_abbreviator; }

    // Traits that need a window.
    virtual CDevicePanel* CreateDevicePanel() const = 0;
    virtual void OnInitComplete() {}

private:
    bool m_singleMessageBulkDump = false;
    StringAbbreviator m_abbreviator;
};

CEditorApp& wxGetApp();
