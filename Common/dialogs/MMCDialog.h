#pragma once

#include "Common/dialogs/EditPanel.h"
#include "Common/dialogs/RadioValues.h"

class NumberTextCtrl;

// The MIDI Machine Control command a button sends and the device number
// it sends it to.
class CMMCDialog : public CEditPanel
{
public:
    CMMCDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_MMCDIALOG"; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    void OnCommand(int command);

    NumberTextCtrl* m_device = nullptr;
    CRadioValues m_commands;

    wxDECLARE_DYNAMIC_CLASS(CMMCDialog);
};
