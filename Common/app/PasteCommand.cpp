#include "Common/app/PasteCommand.h"

CPasteCommand::CPasteCommand(const CPlacedControl& target, const CBaseControlState& state)
    : m_control(target), m_pasted(state)
{
}

void CPasteCommand::Execute()
{
    const CBaseControlState* state = m_control.GetState();
    if (!state)
        return;
    m_saved = *state;
    m_control.CopyStateFrom(m_pasted);
}

void CPasteCommand::UnExecute()
{
    // Exactly what Execute found, not fitted to the control again.
    if (CBaseControlState* state = m_control.GetState())
        *state = m_saved;
}

bool CPasteCommand::RefreshDialog(bool afterUndo)
{
    m_control.Redraw(!afterUndo);
    return false;
}

wxString CPasteCommand::GetDescription() const
{
    return "Paste Control";
}
