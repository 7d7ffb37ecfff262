#pragma once

#include "Common/model/Command.h"
#include "Common/model/TemplateLocalData.h"

// Replaces a template's settings (the template settings dialog's OK); undo
// puts the old ones back. Only the settings common to every model are
// copied: a format's own device bytes stay as they are.
class CSetTemplateLocalsCommand : public ICommand
{
public:
    // target must outlive the command (it is the settings record of the
    // template whose history holds the command).
    CSetTemplateLocalsCommand(CTemplateLocalData& target, const CTemplateLocalData& newLocals);

    void Execute() override;
    void UnExecute() override;
    // Selects the current template again so the panel shows the settings;
    // the control settings window is hidden.
    bool RefreshDialog(bool afterUndo) override;
    wxString GetDescription() const override;

private:
    CTemplateLocalData& m_target;
    CTemplateLocalData m_new;
    CTemplateLocalData m_old;
};
