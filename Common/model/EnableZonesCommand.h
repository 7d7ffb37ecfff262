#pragma once

#include "Common/model/Command.h"

class CEditorTemplate;

// Switches a template's keyboard zones on or off; undo restores the state
// found when the command ran.
class CEnableZonesCommand : public ICommand
{
public:
    // The template must outlive the command (its history holds it).
    CEnableZonesCommand(CEditorTemplate* editorTemplate, bool enable);

    void Execute() override;
    void UnExecute() override;
    // The control settings window is hidden after the change.
    bool RefreshDialog(bool afterUndo) override;
    // "Enable Keyboard Zones" or "Disable Keyboard Zones".
    wxString GetDescription() const override;

private:
    CEditorTemplate* m_template;
    bool m_enable;
    bool m_previous = false;
};
