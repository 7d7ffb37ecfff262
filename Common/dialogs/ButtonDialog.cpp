#include "Common/dialogs/ButtonDialog.h"

#include "Common/app/EditorApp.h"
#include "Common/app/HideControl.h"
#include "Common/app/MainFrame.h"
#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/SpinControls.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/IEditorHost.h"

#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonDialog, CEditPanel);

namespace
{
const CommandCreator<CSetOnValueCommand> kSetHigh;
const CommandCreator<CSetOffValueCommand> kSetLow;

// The dump keeps the step size less one in a data byte.
constexpr int kMinStep = 1;
constexpr int kMaxStep = 128;
} // namespace

void CButtonDialog::CreateControls()
{
    m_high = Find<NumberTextCtrl>("Release_Stroke_Max_Value");
    m_low = Find<NumberTextCtrl>("Press_Stroke_Min_Value");
    m_formatLabel = Find<wxStaticText>("ID_DISPFMTTEXT");
    m_formats.Add(Find<wxRadioButton>("Display_0_To_127"), kDisplayFormat0To127);
    m_formats.Add(Find<wxRadioButton>("Display_Minus_64_To_63"), kDisplayFormatMinus64To63);
    m_formats.Add(Find<wxRadioButton>("Display_On_Stroke_Off"), kDisplayFormatOnOff);
    m_actions.Add(Find<wxRadioButton>("Normal_Button"), kButtonActionNormal);
    m_actions.Add(Find<wxRadioButton>("Momentary_Button"), kButtonActionMomentary);
    m_actions.Add(Find<wxRadioButton>("Toggle_Button"), kButtonActionToggle);
    m_actions.Add(Find<wxRadioButton>("Step_Button"), kButtonActionStep);
    m_actions.SetNone(Find<wxRadioButton>("ID_NOACTION"));
    m_step = Find<wxSpinCtrl>("Button_Step_Size");

    HideControl(m_formats.Find(kDisplayFormatOnOff), !GetEditorHost().HasOnOffDisplayFormat());
    m_high->SetValidator(CNumberValidator());
    m_low->SetValidator(CNumberValidator());
    m_step->SetRange(kMinStep, kMaxStep);

    m_formats.Bind([this](int format) { OnFormat(format); });
    m_actions.Bind([this](int action) { OnAction(action); });
    m_step->Bind(wxEVT_TEXT, &CButtonDialog::OnStepText, this);
}

void CButtonDialog::BindControl()
{
    if (!State().HasValueRange())
    {
        m_formats.Hide();
        HideControl(m_formatLabel, true);
        SizeFromLayout();
    }
    BindNumber(m_high, kSetHigh);
    BindNumber(m_low, kSetLow);
    if (CMainFrame* window = wxGetApp().GetMainWindow())
        window->AddActionObserver(this);
}

void CButtonDialog::Notify()
{
    RefreshPanel();
}

void CButtonDialog::ShowState()
{
    const CBaseControlState& state = State();
    m_high->SetValue(state.GetOnValue());
    m_low->SetValue(state.GetOffValue());
    if (GetEditorHost().IsDrumPad(Control().GetID()))
    {
        wxRadioButton* momentary = m_actions.Find(kButtonActionMomentary);
        ShowLabel(momentary, "Velocity");
        const wxString tip = "Send a value in proportion to hit velocity";
        if (momentary->GetToolTipText() != tip)
            momentary->SetToolTip(tip);
    }
    // Without a value range the formats were hidden when the panel was
    // bound; a type change rebuilds the panel.
    if (state.HasValueRange())
    {
        const eDisplayFormat format = state.GetDisplayFormat();
        m_formats.Select(format == kDisplayFormatMinus64To63 || format == kDisplayFormatOnOff ? format
                                                                                              : kDisplayFormat0To127);
    }
    const int action = state.Action;
    m_actions.Select(action);
    // Switched once, never off and on: this runs at every paint, and a
    // field disabled for a moment loses the keyboard focus it was given.
    m_step->Enable(action == kButtonActionStep);
    switch (action)
    {
    case kButtonActionNormal:
        m_high->Disable();
        break;
    case kButtonActionStep:
        SetSpinText(m_step, state.MultiStep);
        [[fallthrough]];
    case kButtonActionMomentary:
    case kButtonActionToggle:
        m_high->Enable();
        break;
    default:
        break;
    }
}

void CButtonDialog::OnFormat(int format)
{
    if (HasControl() && State().GetDisplayFormat() != format)
        Submit(std::make_unique<CSetDisplayFormatCommand>(Control(), static_cast<eDisplayFormat>(format)));
}

void CButtonDialog::OnAction(int action)
{
    m_step->Enable(action == kButtonActionStep);
    if (HasControl() && State().Action != action)
        Submit(std::make_unique<CSetActionCommand>(Control(), static_cast<eButtonAction>(action)));
}

void CButtonDialog::OnStepText(wxCommandEvent& event)
{
    if (!HasControl())
        return;
    const int stored = State().MultiStep;
    if (SyncSpinText(m_step, event, stored) && event.GetInt() != stored)
        Submit(std::make_unique<CSetMultiStepCommand>(Control(), static_cast<unsigned char>(event.GetInt())));
}
