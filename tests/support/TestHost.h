#pragma once

#include "Common/model/Command.h"
#include "Common/model/IEditorHost.h"
#include "Common/plugins/StringAbbreviator.h"
#include "product/TesselTraits.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CBaseControlState;

// Stands in for the application in tests: the Tessel's real traits, with
// messages recorded and answered by a script and every call that would
// reach the main window recorded for the test to check.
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

    struct PanelSelection
    {
        int ID;
        bool Select;
        bool operator==(const PanelSelection&) const = default;
    };

    struct EditWindowCall
    {
        int ID;
        CBaseControlState* State;
        bool Deferred;
        bool operator==(const EditWindowCall&) const = default;
    };

    struct HistoryUpdate
    {
        bool CanUndo;
        bool CanRedo;
        bool operator==(const HistoryUpdate&) const = default;
    };

    struct ZoneEdit
    {
        CKeyboardZone* Zone;
        wxString Title;
    };

    CTestHost();
    ~CTestHost() override;
    CTestHost(const CTestHost&) = delete;
    CTestHost& operator=(const CTestHost&) = delete;

    int ShowMessage(const wxString& text, long style) override;
    void SendErrorReport(const wxString& message, const wxString& attachmentPath,
                         const wxString& title) override;
    bool IsSingleMessageBulkDump() const override { return m_singleMessage; }
    void SetSingleMessageBulkDump(bool on) override { m_singleMessage = on; }
    void NotifySnapshotObserver() override { ++SnapshotNotifications; }
    void NotifyActionObservers() override { ++ActionNotifications; }
    void SelectControlOnPanel(int id, bool select) override;
    void ShowControlInEditWindow(const CPlacedControl& control, bool deferred) override;
    void RequestRedraw() override { ++RedrawRequests; }
    // Executes the command and keeps it with its target, as a history would.
    void SubmitCommand(CEditorTemplate* target, std::unique_ptr<ICommand> command) override;
    // Every template is shown unless ShownTemplate names one.
    bool IsShownTemplate(const CEditorTemplate* editorTemplate) const override;
    // The template whose zones ZoneOwners holds.
    CEditorTemplate* FindZoneOwner(const CKeyboardZone& zone) const override;
    bool AreKeyboardZonesEnabled() const override { return ZonesEnabled; }
    void EditKeyboardZone(CKeyboardZone& zone, const wxString& title) override;
    StringAbbreviator& GetAbbreviator() override { return m_abbreviator; }
    // Records the history's state, and the redraw the window then asks for.
    void UpdateHistoryUI(const CEditorTemplate& changed) override;
    void HideEditWindow() override { ++EditWindowHides; }
    void FocusMainWindow() override { ++MainWindowFocuses; }
    void RefreshCurrentTemplate() override { ++TemplateRefreshes; }
    bool ShouldSendDataErrors() const override { return SendDataErrors; }

    std::vector<Message> Messages;
    std::vector<ErrorReport> ErrorReports;
    // Answers each message box; OK (4) when unset.
    std::function<int(const wxString& text, long style)> Answer;

    int SnapshotNotifications = 0;
    int ActionNotifications = 0;
    int RedrawRequests = 0;
    std::vector<PanelSelection> PanelSelections;
    std::vector<EditWindowCall> EditWindowCalls;
    std::vector<std::unique_ptr<ICommand>> Commands;
    // The template each command was submitted to.
    std::vector<CEditorTemplate*> CommandTargets;
    const CEditorTemplate* ShownTemplate = nullptr;
    // Zones and the templates that hold them.
    std::vector<std::pair<const CKeyboardZone*, CEditorTemplate*>> ZoneOwners;
    bool ZonesEnabled = true;
    std::vector<ZoneEdit> ZoneEdits;
    std::vector<HistoryUpdate> HistoryUpdates;
    int EditWindowHides = 0;
    int MainWindowFocuses = 0;
    int TemplateRefreshes = 0;
    // The SendErrorsHome preference; off by default, as in a new store.
    bool SendDataErrors = false;

private:
    IEditorHost* m_previous;
    bool m_singleMessage = false;
    StringAbbreviator m_abbreviator;
};
