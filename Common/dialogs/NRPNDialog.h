#pragma once

#include "Common/dialogs/EditPanel.h"

class NumberTextCtrl;

// The two bytes of the parameter number of an NRPN or RPN control.
class CNRPNDialog : public CEditPanel
{
public:
    CNRPNDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_NRPNDIALOG"; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    NumberTextCtrl* m_msb = nullptr;
    NumberTextCtrl* m_lsb = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CNRPNDialog);
};
