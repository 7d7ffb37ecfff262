#include "Common/model/EnableZonesCommand.h"

#include "Common/model/EditorTemplate.h"

CEnableZonesCommand::CEnableZonesCommand(CEditorTemplate* editorTemplate, bool enable)
    : m_template(editorTemplate), m_enable(enable)
{
}

void CEnableZonesCommand::Execute()
{
    m_previous = m_template->ZonesEnabled();
    m_template->EnableZones(m_enable);
}

void CEnableZonesCommand::UnExecute()
{
    m_template->EnableZones(m_previous);
}

bool CEnableZonesCommand::RefreshDialog(bool)
{
    return false;
}

wxString CEnableZonesCommand::GetDescription() const
{
    return wxString(m_enable ? "Enable" : "Disable") + " Keyboard Zones";
}
