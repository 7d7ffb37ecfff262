#include "Common/dialogs/MIDIChannelDialog.h"

#include "Common/app/HideControl.h"
#include "Common/dialogs/ChoiceValues.h"
#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/TemplateGroupData.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMIDIChannelDialog, CEditPanel);

namespace
{
const CommandCreator<CSetMIDIChannelOrMMCDeviceNumCommand> kSetChannel;
}

void CMIDIChannelDialog::CreateControls()
{
    const IEditorHost& host = GetEditorHost();
    m_groupLabel = Find<wxStaticText>("ID_MIDICHANGROUPTEXT");
    m_group = Find<wxChoice>("Midi_Chanel_Group");
    m_channel = Find<NumberTextCtrl>("Midi_Channel");

    AppendValue(m_group, "As below:", kGroupOwn);
    AppendValue(m_group, "Common", kGroupCommon);
    AppendValue(m_group, host.HasKeyboard() ? "Keyboard" : "Program", kGroupKeyboard);
    m_channel->SetValidator(CNumberValidator());
    m_channel->SetRange(1, 16);
    HideControl(m_group, !host.HasPortGroups());
    HideControl(m_groupLabel, !host.HasPortGroups());

    m_group->Bind(wxEVT_CHOICE, &CMIDIChannelDialog::OnChannelGroup, this);
}

void CMIDIChannelDialog::BindControl()
{
    BindNumber(m_channel, kSetChannel);
}

void CMIDIChannelDialog::ShowState()
{
    const CBaseControlState& state = State();
    // Only what is shown is kept in range; the state keeps what it holds.
    const int channel = static_cast<uint8_t>(state.GetMIDIChannelOrMMCDeviceNum());
    int shown = std::clamp(channel, 1, 16);
    int group = kGroupOwn;
    if (GetEditorHost().HasPortGroups())
    {
        group = SelectIndex(m_group, state.GetMIDIChanGroup());
        const CTemplateGroupData* groups = ControlGroups();
        if (group == kGroupCommon && groups)
            shown = groups->CommonChannel;
        else if (group == kGroupKeyboard && groups)
            shown = groups->GetKeyboardChannel();
    }
    m_channel->Enable(group == kGroupOwn);
    m_channel->SetValue(shown);
}

void CMIDIChannelDialog::OnChannelGroup(wxCommandEvent&)
{
    if (!HasControl())
        return;
    const int group = GetSelectedValue(m_group);
    if (group >= 0 && group != State().GetMIDIChanGroup())
        Submit(std::make_unique<CSetMIDIChanGroupCommand>(Control(), static_cast<eMIDIGroup>(group)));
    RefreshPanel();
}
