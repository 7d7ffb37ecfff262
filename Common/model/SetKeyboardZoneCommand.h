#pragma once

#include "Common/model/Command.h"
#include "Common/model/KeyboardZone.h"

// Replaces one keyboard zone of a template; undo puts the old zone back.
class CSetKeyboardZoneCommand : public ICommand
{
public:
    // target must outlive the command (it is a zone of the template whose
    // history holds the command).
    CSetKeyboardZoneCommand(CKeyboardZone& target, const CKeyboardZone& newZone);

    void Execute() override;
    void UnExecute() override;
    // The control settings window is hidden after a zone change.
    bool RefreshDialog(bool afterUndo) override;
    wxString GetDescription() const override;

private:
    CKeyboardZone& m_target;
    CKeyboardZone m_new;
    CKeyboardZone m_old;
};
