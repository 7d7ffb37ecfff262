#pragma once

#include "Common/model/IEditorHost.h"
#include "Common/plugins/StringAbbreviator.h"
#include "product/TesselTraits.h"

#include <functional>
#include <vector>

// Stands in for the application in tests without a window: the Tessel's
// real traits, with messages recorded and answered by a script.
class CTestHost : public IEditorHost, public CTesselTraits
{
public:
    struct Message
    {
        wxString Text;
        long Style;
    };

    struct ErrorReport
    {
        wxString Message;
        wxString AttachmentPath;
        wxString Title;
    };

    CTestHost();
    ~CTestHost() override;

    int ShowMessage(const wxString& text, long style) override;
    void SendErrorReport(const wxString& message, const wxString& attachmentPath,
                         const wxString& title) override;
    bool IsSingleMessageBulkDump() const override { return m_singleMessage; }
    void SetSingleMessageBulkDump(bool on) override { m_singleMessage = on; }
    StringAbbreviator& GetAbbreviator() override { return m_abbreviator; }

    std::vector<Message> Messages;
    std::vector<ErrorReport> ErrorReports;
    // Answers each message box; OK (4) when unset.
    std::function<int(const wxString& text, long style)> Answer;

private:
    IEditorHost* m_previous;
    bool m_singleMessage = false;
    StringAbbreviator m_abbreviator;
};
