#pragma once

#include "Common/dialogs/EditPanel.h"
#include "Common/dialogs/RadioValues.h"

class NumberTextCtrl;
class wxCheckBox;
class wxChoice;
class wxStaticText;

// What a continuous control sends between its low and high values, how it
// picks up the stored value, whether it sends 14-bit values and how the
// device shows its value. What the product's control cannot do is hidden.
class CPotDialog : public CEditPanel
{
public:
    CPotDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_POTSPECIFICDIALOG"; }
    void CreateControls() override;
    void BindControl() override;
    void ShowState() override;

    void OnStrategy(wxCommandEvent& event);
    void OnPickup(wxCommandEvent& event);
    void On14Bit(wxCommandEvent& event);
    void OnFormat(int format);

    NumberTextCtrl* m_high = nullptr;
    NumberTextCtrl* m_low = nullptr;
    wxStaticText* m_strategyLabel = nullptr;
    wxChoice* m_strategy = nullptr;
    wxCheckBox* m_pickup = nullptr;
    wxCheckBox* m_14Bit = nullptr;
    wxStaticText* m_formatLabel = nullptr;
    CRadioValues m_formats;

    wxDECLARE_DYNAMIC_CLASS(CPotDialog);
};
