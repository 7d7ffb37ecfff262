#pragma once

#include "Common/app/IObserver.h"
#include "Common/dialogs/EditPanel.h"
#include "Common/dialogs/RadioValues.h"

class NumberTextCtrl;
class wxSpinCtrl;
class wxStaticText;

// A button's high and low values, how the device shows its value, what a
// press does (normal, momentary, toggle or step) and a step button's step
// size. It follows every change of a button action, its own and undone.
class CButtonDialog : public CEditPanel, public IObserver
{
public:
    CButtonDialog() = default;

    void Notify() override;

private:
    const char* GetLayoutName() const override { return "ID_BUTTONSPECIFICDIALOG"; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    void OnFormat(int format);
    void OnAction(int action);
    void OnStepText(wxCommandEvent& event);

    NumberTextCtrl* m_high = nullptr;
    NumberTextCtrl* m_low = nullptr;
    wxStaticText* m_formatLabel = nullptr;
    CRadioValues m_formats;
    CRadioValues m_actions;
    wxSpinCtrl* m_step = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CButtonDialog);
};
