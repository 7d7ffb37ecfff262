#include "Common/model/SetKeyboardZoneCommand.h"

CSetKeyboardZoneCommand::CSetKeyboardZoneCommand(CKeyboardZone& target, const CKeyboardZone& newZone)
    : m_target(target), m_new(newZone)
{
}

void CSetKeyboardZoneCommand::Execute()
{
    m_old = m_target;
    m_target = m_new;
}

void CSetKeyboardZoneCommand::UnExecute()
{
    m_target = m_old;
}

bool CSetKeyboardZoneCommand::RefreshDialog(bool)
{
    return false;
}

wxString CSetKeyboardZoneCommand::GetDescription() const
{
    return "Edit Keyboard Zone";
}
