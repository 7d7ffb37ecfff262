#include "Common/model/SetTemplateGroupsCommand.h"

CSetTemplateGroupsCommand::CSetTemplateGroupsCommand(CTemplateGroupData& target,
                                                     const CTemplateGroupData& newGroups)
    : m_target(target), m_new(newGroups)
{
}

void CSetTemplateGroupsCommand::Execute()
{
    m_old = m_target;
    m_target = m_new;
}

void CSetTemplateGroupsCommand::UnExecute()
{
    m_target = m_old;
}

bool CSetTemplateGroupsCommand::RefreshDialog(bool)
{
    return false;
}

wxString CSetTemplateGroupsCommand::GetDescription() const
{
    return "Edit Port Groups";
}
