#include "tests/support/TestHost.h"

#include "Common/model/EditorTemplate.h"
#include "Common/model/PlacedControl.h"

#include <wx/defs.h>

CTestHost::CTestHost() : m_previous(SetEditorHost(this))
{
    AddStandardAbbreviations(m_abbreviator);
}

CTestHost::~CTestHost()
{
    SetEditorHost(m_previous);
}

int CTestHost::ShowMessage(const wxString& text, long style)
{
    Messages.push_back({text, style});
    return Answer ? Answer(text, style) : wxOK;
}

void CTestHost::SendErrorReport(const wxString& message, const wxString& attachmentPath,
                                const wxString& title)
{
    ErrorReports.push_back({message, attachmentPath, title});
}

void CTestHost::SelectControlOnPanel(int id, bool select)
{
    PanelSelections.push_back({id, select});
}

void CTestHost::ShowControlInEditWindow(const CPlacedControl& control, bool deferred)
{
    EditWindowCalls.push_back({control.GetID(), control.State, deferred});
}

void CTestHost::SubmitCommand(CEditorTemplate* target, std::unique_ptr<ICommand> command)
{
    command->Execute();
    Commands.push_back(std::move(command));
    CommandTargets.push_back(target);
}

bool CTestHost::IsShownTemplate(const CEditorTemplate* editorTemplate) const
{
    return !ShownTemplate || !editorTemplate || editorTemplate == ShownTemplate;
}

CEditorTemplate* CTestHost::FindZoneOwner(const CKeyboardZone& zone) const
{
    for (const auto& [held, owner] : ZoneOwners)
    {
        if (held == &zone)
            return owner;
    }
    return nullptr;
}

void CTestHost::UpdateHistoryUI(const CEditorTemplate& changed)
{
    HistoryUpdates.push_back({changed.CanUndo(), changed.CanRedo()});
    ++RedrawRequests;
}

void CTestHost::EditKeyboardZone(CKeyboardZone& zone, const wxString& title)
{
    ZoneEdits.push_back({&zone, title});
}
