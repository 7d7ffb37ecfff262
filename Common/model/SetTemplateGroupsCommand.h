#pragma once

#include "Common/model/Command.h"
#include "Common/model/TemplateGroupData.h"

// Replaces a template's port and channel groups (the port groups dialog's
// OK); undo puts the whole previous record back.
class CSetTemplateGroupsCommand : public ICommand
{
public:
    // target must outlive the command (it is the groups record of the
    // template whose history holds the command).
    CSetTemplateGroupsCommand(CTemplateGroupData& target, const CTemplateGroupData& newGroups);

    void Execute() override;
    void UnExecute() override;
    // The control settings window is hidden after a change of the groups.
    bool RefreshDialog(bool afterUndo) override;
    wxString GetDescription() const override;

private:
    CTemplateGroupData& m_target;
    CTemplateGroupData m_new;
    CTemplateGroupData m_old;
};
