#include "Common/dialogs/PotDialog.h"

#include "Common/app/HideControl.h"
#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/IEditorHost.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPotDialog, CEditPanel);

namespace
{
const CommandCreator<CSetOnValueCommand> kSetHigh;
const CommandCreator<CSetOffValueCommand> kSetLow;

constexpr int k14BitMax = 0x3FFF;
} // namespace

void CPotDialog::CreateControls()
{
    m_high = Find<NumberTextCtrl>("High_Value");
    m_low = Find<NumberTextCtrl>("Low_Value");
    m_strategyLabel = Find<wxStaticText>("ID_CATCHUPTEXT");
    m_strategy = Find<wxChoice>("Pot_Strategy");
    m_pickup = Find<wxCheckBox>("Do_Pot_Pickup");
    m_14Bit = Find<wxCheckBox>("Send_14_Bit_Values");
    m_formatLabel = Find<wxStaticText>("ID_DISPFMTTEXT");
    m_formats.Add(Find<wxRadioButton>("Display_0_To_127"), kDisplayFormat0To127);
    m_formats.Add(Find<wxRadioButton>("Display_Minus_64_To_63"), kDisplayFormatMinus64To63);
    m_formats.Add(Find<wxRadioButton>("REL_1"), kDisplayFormatRel1);
    m_formats.Add(Find<wxRadioButton>("REL_2"), kDisplayFormatRel2);
    m_formats.Add(Find<wxRadioButton>("A_POT"), kDisplayFormatAPot);
    m_formats.SetNone(Find<wxRadioButton>("ID_NODISPLAYFORMAT"));
    m_high->SetValidator(CNumberValidator());
    m_low->SetValidator(CNumberValidator());

    m_strategy->Bind(wxEVT_CHOICE, &CPotDialog::OnStrategy, this);
    m_pickup->Bind(wxEVT_CHECKBOX, &CPotDialog::OnPickup, this);
    m_14Bit->Bind(wxEVT_CHECKBOX, &CPotDialog::On14Bit, this);
    m_formats.Bind([this](int format) { OnFormat(format); });
}

void CPotDialog::BindControl()
{
    const IEditorHost& host = GetEditorHost();
    const int id = Control().GetID();
    if (host.IsWheel(id))
    {
        HideControl(m_formats.Find(kDisplayFormat0To127), true);
        HideControl(m_formats.Find(kDisplayFormatMinus64To63), true);
        HideControl(m_formatLabel, true);
    }
    HideControl(m_14Bit, !host.CanSend14Bit(id));
    const bool noPickup = host.IsXYPadAxis(id) || host.IsWheel(id);
    if (host.HasPotPickupStrategies())
    {
        HideControl(m_pickup, true);
        HideControl(m_strategy, noPickup);
        HideControl(m_strategyLabel, noPickup);
    }
    else
    {
        HideControl(m_strategy, true);
        HideControl(m_strategyLabel, true);
        HideControl(m_pickup, noPickup);
    }
    if (!host.IsPickupControl(id))
    {
        HideControl(m_strategy, true);
        HideControl(m_strategyLabel, true);
        HideControl(m_pickup, true);
    }
    if (!host.HasRelativeDisplayFormats())
    {
        HideControl(m_formats.Find(kDisplayFormatRel1), true);
        HideControl(m_formats.Find(kDisplayFormatRel2), true);
        HideControl(m_formats.Find(kDisplayFormatAPot), true);
    }
    // The panel shrinks to what is left.
    SizeFromLayout();
    BindNumber(m_high, kSetHigh);
    BindNumber(m_low, kSetLow);
}

void CPotDialog::ShowState()
{
    const CBaseControlState& state = State();
    const eDisplayFormat format = state.GetDisplayFormat();
    const bool is14Bit = format == kDisplayFormat14Bit;
    m_14Bit->SetValue(is14Bit);
    m_formats.Enable(!is14Bit);
    const int max = is14Bit ? k14BitMax : 127;
    m_high->SetRange(0, max);
    m_low->SetRange(0, max);
    // 14 bits has no radio: none is selected, rather than one that was.
    m_formats.Select(format);
    m_high->SetValue(state.GetOnValue());
    m_low->SetValue(state.GetOffValue());
    m_pickup->SetValue(state.GetPotCatchup() == kCatchupOn);
    const int catchup = state.GetPotCatchup();
    if (catchup >= 0 && catchup < static_cast<int>(m_strategy->GetCount()) && m_strategy->GetSelection() != catchup)
        m_strategy->SetSelection(catchup);
}

void CPotDialog::OnStrategy(wxCommandEvent& event)
{
    if (HasControl() && event.GetInt() != State().GetPotCatchup())
        Submit(std::make_unique<CSetPotCatchupCommand>(Control(), static_cast<eCatchupType>(event.GetInt())));
}

void CPotDialog::OnPickup(wxCommandEvent& event)
{
    if (HasControl())
        Submit(std::make_unique<CSetPotCatchupCommand>(Control(), event.IsChecked() ? kCatchupOn : kCatchupOff));
}

void CPotDialog::On14Bit(wxCommandEvent& event)
{
    if (!HasControl())
        return;
    // Leaving 14-bit always comes back to 0 to 127.
    Submit(std::make_unique<CSetDisplayFormatCommand>(Control(),
                                                      event.IsChecked() ? kDisplayFormat14Bit : kDisplayFormat0To127));
    RefreshPanel();
}

void CPotDialog::OnFormat(int format)
{
    if (HasControl() && State().GetDisplayFormat() != format)
        Submit(std::make_unique<CSetDisplayFormatCommand>(Control(), static_cast<eDisplayFormat>(format)));
}
