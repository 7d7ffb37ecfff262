#include "Common/dialogs/NoteOnDialog.h"

#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CNoteOnDialog, CEditPanel);

namespace
{
const CommandCreator<CSetMIDIControlLSBNumCommand> kSetNote;
const CommandCreator<CSetOffValueCommand> kSetVelocity;
} // namespace

void CNoteOnDialog::CreateControls()
{
    m_note = Find<NumberTextCtrl>("Note_Number");
    m_noteName = Find<wxStaticText>("ID_NOTENAME");
    m_velocity = Find<NumberTextCtrl>("Note_Velocity");
    m_actions.Add(Find<wxRadioButton>("Normal_Button"), kButtonActionNormal);
    m_actions.Add(Find<wxRadioButton>("Momentary_Button"), kButtonActionMomentary);
    m_actions.Add(Find<wxRadioButton>("Toggle_Button"), kButtonActionToggle);
    m_actions.SetNone(Find<wxRadioButton>("ID_NOACTION"));
    m_note->SetValidator(CNumberValidator());
    m_velocity->SetValidator(CNumberValidator());
    m_actions.Bind([this](int action) { OnAction(action); });
}

void CNoteOnDialog::BindControl()
{
    BindNumber(m_note, kSetNote);
    BindNumber(m_velocity, kSetVelocity);
}

void CNoteOnDialog::ShowState()
{
    const CBaseControlState& state = State();
    const int note = state.GetMIDIControllerLSBNum();
    m_note->SetValue(note);
    ShowLabel(m_noteName, GetNoteName(note));
    m_velocity->SetValue(state.GetOffValue());
    // A note has no step action (the type change and the load repair set
    // it to normal); an action without a radio here shows none of them.
    m_actions.Select(state.Action);
}

void CNoteOnDialog::OnAction(int action)
{
    if (HasControl() && State().Action != action)
        Submit(std::make_unique<CSetActionCommand>(Control(), static_cast<eButtonAction>(action)));
}
