#pragma once

#include "Common/dialogs/EditPanel.h"

class NumberTextCtrl;

// The controller number of a CC control (0 to 127).
class CCCDialog : public CEditPanel
{
public:
    CCCDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_CCDIALOG"; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    NumberTextCtrl* m_number = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CCCDialog);
};
