#include "Common/app/ClearCommand.h"

CClearCommand::CClearCommand(const CPlacedControl& control) : m_control(control)
{
}

void CClearCommand::Execute()
{
    CBaseControlState* state = m_control.GetState();
    if (!state)
        return;
    m_saved = *state;
    state->Reset();
    // Reset forgets the pot kind, which belongs to the control's number.
    m_control.SetState(state);
}

void CClearCommand::UnExecute()
{
    // Exactly what Execute found.
    if (CBaseControlState* state = m_control.GetState())
        *state = m_saved;
}

bool CClearCommand::RefreshDialog(bool afterUndo)
{
    m_control.Redraw(afterUndo);
    return false;
}

wxString CClearCommand::GetDescription() const
{
    return "Delete Control";
}
