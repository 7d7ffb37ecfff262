#include "Common/dialogs/GenericDialog.h"

#include "Common/app/HideControl.h"
#include "Common/dialogs/ChoiceValues.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/AsciiText.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/MetaCommand.h"
#include "Common/model/TemplateGroupData.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CGenericDialog, CEditPanel);

namespace
{
// USB ports 1 to 3, then MIDI ports 1 and 2, as shown in the boxes.
using PortFlags = std::array<bool, 5>;

PortFlags OwnPorts(const CBaseControlState& state)
{
    return {state.GetEnableMIDIUSBPort(), state.GetEnableMIDIUSBPort2(), state.GetEnableMIDIUSBPort3(),
            state.GetEnableMIDIPort1(), state.GetEnableMIDIPort2()};
}

PortFlags CommonPorts(const CTemplateGroupData& groups)
{
    return {groups.CommonUSBPort != 0, groups.CommonUSBPort2 != 0, groups.CommonUSBPort3 != 0,
            groups.CommonMIDIPort1 != 0, groups.CommonMIDIPort2 != 0};
}

PortFlags KeyboardPorts(const CTemplateGroupData& groups)
{
    return {groups.GetKeyboardUSBPort() != 0, groups.GetKeyboardUSBPort2() != 0,
            groups.GetKeyboardUSBPort3() != 0, groups.GetKeyboardMIDIPort1() != 0,
            groups.GetKeyboardMIDIPort2() != 0};
}

void ShowText(wxTextCtrl* field, const wxString& text)
{
    // No text event, so no command, and the cursor stays put.
    if (field->GetValue() != text)
        field->ChangeValue(text);
}
} // namespace

void CGenericDialog::CreateControls()
{
    const IEditorHost& host = GetEditorHost();
    m_name = Find<wxTextCtrl>("Name");
    m_paramLabel = Find<wxStaticText>("ID_PARAMNAMETEXT");
    m_paramName = Find<wxTextCtrl>("Parameter_Name");
    m_type = Find<wxChoice>("Type");
    m_groupLabel = Find<wxStaticText>("ID_MIDIGROUPTEXT");
    m_portGroup = Find<wxChoice>("Midi_Port_Group");
    m_usb = {Find<wxCheckBox>("Enable_USB_Port"), Find<wxCheckBox>("Enable_USB_Port_B"),
             Find<wxCheckBox>("Enable_USB_Port_C")};
    m_midi = {Find<wxCheckBox>("Enable_Midi_Port_1"), Find<wxCheckBox>("Enable_Midi_Port_2")};
    m_separator = FindWindow(XRCID("ID_SEPARATOR"));

    m_name->SetValidator(CNameValidator(host.GetMaxControlNameLength()));
    AppendValue(m_portGroup, "As below:", kGroupOwn);
    AppendValue(m_portGroup, "Common ports", kGroupCommon);
    AppendValue(m_portGroup, host.HasKeyboard() ? "Keyboard ports" : "Program ports", kGroupKeyboard);
    m_midi[0]->SetLabel(host.GetMIDIPort1Name());
    m_midi[1]->SetLabel(host.GetMIDIPort2Name());
    m_usb[0]->SetLabel(host.GetUSBPort1Name());
    m_usb[1]->SetLabel(host.GetUSBPort2Name());
    m_usb[2]->SetLabel(host.GetUSBPort3Name());
    HideControl(m_midi[1], !host.HasMIDIPort2());
    HideControl(m_usb[1], !host.HasUSBPort2());
    HideControl(m_usb[2], !host.HasUSBPort3());
    HideControl(m_portGroup, !host.HasPortGroups());
    HideControl(m_groupLabel, !host.HasPortGroups());
    HideControl(m_paramName, true);
    HideControl(m_paramLabel, true);

    m_name->Bind(wxEVT_TEXT, &CGenericDialog::OnName, this);
    m_name->Bind(wxEVT_KILL_FOCUS, &CGenericDialog::OnNameLeft, this);
    m_type->Bind(wxEVT_CHOICE, &CGenericDialog::OnType, this);
    m_portGroup->Bind(wxEVT_CHOICE, &CGenericDialog::OnPortGroup, this);
    for (wxCheckBox* box : m_midi)
        box->Bind(wxEVT_CHECKBOX, &CGenericDialog::OnMIDIPort, this);
    for (wxCheckBox* box : m_usb)
        box->Bind(wxEVT_CHECKBOX, &CGenericDialog::OnUSBPort, this);
}

void CGenericDialog::SetTypeItems(const std::vector<eMIDIControlType>& types)
{
    m_type->Clear();
    for (eMIDIControlType type : types)
        AppendValue(m_type, GetControlTypeName(type), type);
    RefreshPanel();
}

void CGenericDialog::ShowState()
{
    const CBaseControlState& state = State();
    const eMIDIControlType type = state.GetControlType();
    // An MMC control is shown by its command's name.
    m_name->Enable(type != kControlTypeMMC || GetEditorHost().CanNameMMCControls());
    // While a person types, a blank at the end stays for the word after it;
    // the control keeps the name without it.
    if (!m_name->HasFocus() || WithoutTrailingBlanks(m_name->GetValue()) != state.GetName())
        ShowText(m_name, state.GetName());
    ShowText(m_paramName, state.Param.LongName);
    SelectValue(m_type, type);
    ShowPorts();
    if (type == kControlTypeDisabled && m_separator->IsShown())
        m_separator->Hide();
}

void CGenericDialog::ShowPorts()
{
    const CBaseControlState& state = State();
    PortFlags ports = OwnPorts(state);
    int group = kGroupOwn;
    if (GetEditorHost().HasPortGroups())
    {
        group = SelectIndex(m_portGroup, state.GetMIDIPortGroup());
        const CTemplateGroupData* groups = ControlGroups();
        if (group == kGroupCommon && groups)
            ports = CommonPorts(*groups);
        else if (group == kGroupKeyboard && groups)
            ports = KeyboardPorts(*groups);
    }
    // Set once, not twice per paint: a disabled control's switches stay
    // disabled whatever its group.
    const bool disabled = state.GetControlType() == kControlTypeDisabled;
    m_portGroup->Enable(!disabled);
    const std::array<wxCheckBox*, 5> boxes = {m_usb[0], m_usb[1], m_usb[2], m_midi[0], m_midi[1]};
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        boxes[i]->Enable(group == kGroupOwn && !disabled);
        if (boxes[i]->GetValue() != ports[i])
            boxes[i]->SetValue(ports[i]);
    }
}

void CGenericDialog::OnName(wxCommandEvent&)
{
    if (!HasControl())
        return;
    // Blanks at the end make no name of their own.
    const wxString name = WithoutTrailingBlanks(m_name->GetValue());
    if (name != State().GetName())
        Submit(std::make_unique<CSetNameCommand>(Control(), name, true));
}

void CGenericDialog::OnNameLeft(wxFocusEvent& event)
{
    // The entry is over: the field shows the name as the control keeps it.
    if (HasControl())
        ShowText(m_name, State().GetName());
    event.Skip();
}

void CGenericDialog::OnType(wxCommandEvent&)
{
    const int type = GetSelectedValue(m_type);
    if (!HasControl() || type < 0 || type == State().GetControlType())
        return;
    // The stack is rebuilt for the new type at the next idle pass, not
    // inside this handler.
    Submit(std::make_unique<CSetControlTypeCommand>(Control(), static_cast<eMIDIControlType>(type), true));
}

void CGenericDialog::OnPortGroup(wxCommandEvent&)
{
    if (!HasControl())
        return;
    const int group = GetSelectedValue(m_portGroup);
    if (group >= 0 && group != State().GetMIDIPortGroup())
        Submit(std::make_unique<CSetMIDIPortGroupCommand>(Control(), static_cast<eMIDIGroup>(group)));
    ShowPorts();
}

void CGenericDialog::OnMIDIPort(wxCommandEvent& event)
{
    if (!HasControl())
        return;
    if (event.GetEventObject() == m_midi[0])
        Submit(std::make_unique<CEnableMIDIPort1Command>(Control(), event.IsChecked()));
    else
        Submit(std::make_unique<CEnableMIDIPort2Command>(Control(), event.IsChecked()));
}

void CGenericDialog::OnUSBPort(wxCommandEvent& event)
{
    if (!HasControl())
        return;
    const auto clicked = std::find(m_usb.begin(), m_usb.end(), event.GetEventObject());
    const int port = static_cast<int>(clicked - m_usb.begin());
    const auto command = [this](int which, bool on) -> std::unique_ptr<ICommand> {
        switch (which)
        {
        case 0:
            return std::make_unique<CEnableMIDIPortUSBCommand>(Control(), on);
        case 1:
            return std::make_unique<CEnableMIDIPortUSB2Command>(Control(), on);
        default:
            return std::make_unique<CEnableMIDIPortUSB3Command>(Control(), on);
        }
    };
    if (event.IsChecked())
    {
        // One USB port at a time: switching one on switches the others off,
        // in one step.
        auto exclusive = std::make_unique<CMetaCommand>(wxString::Format("Enable Control USB Port %d", port + 1));
        for (int which = 0; which < 3; ++which)
            exclusive->Add(command(which, which == port));
        Submit(std::move(exclusive));
    }
    else
    {
        Submit(command(port, false));
    }
    ShowPorts();
}
