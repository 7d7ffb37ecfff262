#include "Common/model/SetTemplateLocalsCommand.h"

#include "Common/model/IEditorHost.h"

CSetTemplateLocalsCommand::CSetTemplateLocalsCommand(CTemplateLocalData& target,
                                                     const CTemplateLocalData& newLocals)
    : m_target(target), m_new(newLocals)
{
}

// Assignment through the base copies the common settings only.
void CSetTemplateLocalsCommand::Execute()
{
    m_old = m_target;
    m_target.CTemplateLocalData::operator=(m_new);
}

void CSetTemplateLocalsCommand::UnExecute()
{
    m_target.CTemplateLocalData::operator=(m_old);
}

bool CSetTemplateLocalsCommand::RefreshDialog(bool)
{
    GetEditorHost().RefreshCurrentTemplate();
    return false;
}

wxString CSetTemplateLocalsCommand::GetDescription() const
{
    return "Edit Template Settings";
}
