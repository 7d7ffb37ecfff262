#pragma once

#include "Common/dialogs/EditPanel.h"
#include "Common/dialogs/RadioValues.h"

class NumberTextCtrl;
class wxStaticText;

// The note a Note On/Off button plays (number and name), its velocity and
// whether a press is normal, momentary or toggles.
class CNoteOnDialog : public CEditPanel
{
public:
    CNoteOnDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_NOTEONDIALOG"; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    void OnAction(int action);

    NumberTextCtrl* m_note = nullptr;
    wxStaticText* m_noteName = nullptr;
    NumberTextCtrl* m_velocity = nullptr;
    CRadioValues m_actions;

    wxDECLARE_DYNAMIC_CLASS(CNoteOnDialog);
};
