#pragma once

#include "Common/model/BaseControlState.h"
#include "Common/model/Command.h"
#include "Common/model/PlacedControl.h"

// Puts a copy of a state onto one control. The copy is taken when the
// command is made, so its source may change or go afterwards.
class CPasteCommand : public ICommand
{
public:
    CPasteCommand(const CPlacedControl& target, const CBaseControlState& state);

    void Execute() override;
    void UnExecute() override;
    // Selects the target after a paste or redo, deselects it after an
    // undo; false, so the settings window is hidden.
    bool RefreshDialog(bool afterUndo) override;
    wxString GetDescription() const override;

private:
    CPlacedControl m_control;
    CBaseControlState m_pasted;
    CBaseControlState m_saved;
};
