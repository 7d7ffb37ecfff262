#pragma once

#include "Common/model/BaseControlState.h"
#include "Common/model/Command.h"
#include "Common/model/PlacedControl.h"

// Puts one control back to factory values (delete, cut, the source of a
// move); undo restores what it held.
class CClearCommand : public ICommand
{
public:
    explicit CClearCommand(const CPlacedControl& control);

    void Execute() override;
    void UnExecute() override;
    // Selects the restored control after an undo, deselects it after a
    // redo; false, so the settings window is hidden.
    bool RefreshDialog(bool afterUndo) override;
    wxString GetDescription() const override;

private:
    CPlacedControl m_control;
    CBaseControlState m_saved;
};
