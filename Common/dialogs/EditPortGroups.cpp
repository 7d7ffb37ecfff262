#include "Common/dialogs/EditPortGroups.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/EditorApp.h"
#include "Common/app/HideControl.h"
#include "Common/dialogs/SpinControls.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SetTemplateGroupsCommand.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/xrc/xmlres.h>

namespace
{
uint8_t Flag(const wxCheckBox* box)
{
    return box->GetValue() ? 1 : 0;
}
}

CEditPortGroups::CEditPortGroups(wxWindow* parent, CEditorTemplate& owner, wxWindowID, const wxString&,
                                 const wxPoint&, const wxSize&, long)
    : m_owner(owner), m_target(owner.GetGroups())
{
    if (!CreateControls(parent))
        return;
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

bool CEditPortGroups::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_DIALOG"))
        return false;
    m_commonChannel = XRCCTRL(*this, "Common_Channel", wxSpinCtrl);
    m_commonMIDIPort1 = XRCCTRL(*this, "Common_Midi_Port_1", wxCheckBox);
    m_commonMIDIPort2 = XRCCTRL(*this, "Common_Midi_Port_2", wxCheckBox);
    m_commonUSBPort = XRCCTRL(*this, "Common_USB_Port", wxCheckBox);
    m_commonUSBPortB = XRCCTRL(*this, "Common_USB_Port_B", wxCheckBox);
    m_commonUSBPortC = XRCCTRL(*this, "Common_USB_Port_C", wxCheckBox);
    m_keyboardGroup = XRCCTRL(*this, "KEYBOARD_GROUP", wxStaticBox);
    m_keyboardChannel = XRCCTRL(*this, "Midi_Channel", wxSpinCtrl);
    m_keyboardChannelText = FindWindow(XRCID("ID_KBDCHANTEXT"));
    m_asCommonChannel = XRCCTRL(*this, "As_Common_Channel", wxCheckBox);
    m_midiPort1 = XRCCTRL(*this, "Midi_Port_1", wxCheckBox);
    m_midiPort2 = XRCCTRL(*this, "Midi_Port_2", wxCheckBox);
    m_usbPort = XRCCTRL(*this, "USB_Port", wxCheckBox);
    m_usbPort2 = XRCCTRL(*this, "USB_Port_2", wxCheckBox);
    m_asCommonPorts = XRCCTRL(*this, "As_Common_Ports", wxCheckBox);

    const CEditorApp& app = wxGetApp();
    const wxString keyboard = app.HasKeyboard() ? "Keyboard" : "Program";
    m_keyboardGroup->SetLabel(keyboard);
    for (wxCheckBox* box : {m_commonMIDIPort1, m_midiPort1})
        box->SetLabel(app.GetMIDIPort1Name());
    for (wxCheckBox* box : {m_commonMIDIPort2, m_midiPort2})
        box->SetLabel(app.GetMIDIPort2Name());
    for (wxCheckBox* box : {m_commonUSBPort, m_usbPort})
        box->SetLabel(app.GetUSBPort1Name());
    for (wxCheckBox* box : {m_commonUSBPortB, m_usbPort2})
        box->SetLabel(app.GetUSBPort2Name());
    m_commonUSBPortC->SetLabel(app.GetUSBPort3Name());
    for (wxCheckBox* box : {m_commonMIDIPort2, m_midiPort2})
        HideControl(box, !app.HasMIDIPort2());
    for (wxCheckBox* box : {m_commonUSBPortB, m_usbPort2})
        HideControl(box, !app.HasUSBPort2());
    HideControl(m_commonUSBPortC, !app.HasUSBPort3());
    // Both groups have a "MIDI channel" field: a screen reader says whose.
    SetAccessibleName(*m_commonChannel, "Common MIDI channel");
    SetAccessibleName(*m_keyboardChannel, keyboard + " MIDI channel");

    m_working = *m_target;
    RefreshControls();

    Bind(wxEVT_TEXT, &CEditPortGroups::OnCommonChannelText, this, m_commonChannel->GetId());
    Bind(wxEVT_TEXT, &CEditPortGroups::OnKeyboardChannelText, this, m_keyboardChannel->GetId());
    for (wxCheckBox* box : {m_commonUSBPort, m_commonUSBPortB, m_commonUSBPortC})
        Bind(wxEVT_CHECKBOX, &CEditPortGroups::OnCommonUSBPort, this, box->GetId());
    const auto flagFollows = [this](wxCheckBox* box, uint8_t CTemplateGroupData::*byte, bool refresh) {
        Bind(
            wxEVT_CHECKBOX,
            [this, box, byte, refresh](wxCommandEvent&) {
                m_working.*byte = Flag(box);
                if (refresh)
                    RefreshControls();
            },
            box->GetId());
    };
    flagFollows(m_commonMIDIPort1, &CTemplateGroupData::CommonMIDIPort1, true);
    flagFollows(m_commonMIDIPort2, &CTemplateGroupData::CommonMIDIPort2, true);
    flagFollows(m_asCommonChannel, &CTemplateGroupData::KeyboardChannelFollowsCommon, true);
    flagFollows(m_asCommonPorts, &CTemplateGroupData::KeyboardPortsFollowCommon, true);
    flagFollows(m_midiPort1, &CTemplateGroupData::KeyboardMIDIPort1, false);
    flagFollows(m_midiPort2, &CTemplateGroupData::KeyboardMIDIPort2, false);
    for (wxCheckBox* box : {m_usbPort, m_usbPort2})
        Bind(wxEVT_CHECKBOX, &CEditPortGroups::OnKeyboardUSBPort, this, box->GetId());
    Bind(wxEVT_BUTTON, &CEditPortGroups::OnRestoreDefaults, this, XRCID("Restore_Defaults"));
    Bind(wxEVT_BUTTON, &CEditPortGroups::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CEditPortGroups::OnCancel, this, wxID_CANCEL);
    return true;
}

// The keyboard's fields show what applies to it: the common group's values
// where it follows that group, which then cannot be edited here.
void CEditPortGroups::RefreshControls()
{
    const CTemplateGroupData& w = m_working;
    m_refreshing = true;
    m_commonChannel->SetValue(w.CommonChannel);
    m_commonMIDIPort1->SetValue(w.CommonMIDIPort1 != 0);
    m_commonMIDIPort2->SetValue(w.CommonMIDIPort2 != 0);
    m_commonUSBPort->SetValue(w.CommonUSBPort != 0);
    m_commonUSBPortB->SetValue(w.CommonUSBPort2 != 0);
    m_commonUSBPortC->SetValue(w.CommonUSBPort3 != 0);
    m_keyboardChannel->SetValue(w.GetKeyboardChannel());
    m_asCommonChannel->SetValue(w.KeyboardChannelFollowsCommon != 0);
    m_midiPort1->SetValue(w.GetKeyboardMIDIPort1() != 0);
    m_midiPort2->SetValue(w.GetKeyboardMIDIPort2() != 0);
    m_usbPort->SetValue(w.GetKeyboardUSBPort() != 0);
    m_usbPort2->SetValue(w.GetKeyboardUSBPort2() != 0);
    m_asCommonPorts->SetValue(w.KeyboardPortsFollowCommon != 0);
    m_refreshing = false;

    const bool ownChannel = w.KeyboardChannelFollowsCommon == 0;
    m_keyboardChannel->Enable(ownChannel);
    m_keyboardChannelText->Enable(ownChannel);
    const bool ownPorts = w.KeyboardPortsFollowCommon == 0;
    for (wxCheckBox* box : {m_midiPort1, m_midiPort2, m_usbPort, m_usbPort2})
        box->Enable(ownPorts);
}

void CEditPortGroups::OnCommonChannelText(wxCommandEvent& event)
{
    if (m_refreshing)
        return;
    // A refused entry shows the stored channel again, as the field shows it.
    if (SyncSpinText(m_commonChannel, event, ShownSpinValue(m_commonChannel, m_working.CommonChannel)))
        m_working.CommonChannel = static_cast<uint8_t>(event.GetInt());
    m_refreshing = true;
    m_keyboardChannel->SetValue(m_working.GetKeyboardChannel());
    m_refreshing = false;
}

void CEditPortGroups::OnKeyboardChannelText(wxCommandEvent& event)
{
    if (m_refreshing)
        return;
    if (SyncSpinText(m_keyboardChannel, event, ShownSpinValue(m_keyboardChannel, m_working.KeyboardChannel)))
        m_working.KeyboardChannel = static_cast<uint8_t>(event.GetInt());
}

// One USB port at a time, in either group.
void CEditPortGroups::OnCommonUSBPort(wxCommandEvent& event)
{
    if (event.IsChecked())
    {
        for (wxCheckBox* box : {m_commonUSBPort, m_commonUSBPortB, m_commonUSBPortC})
            if (box->GetId() != event.GetId())
                box->SetValue(false);
    }
    m_working.CommonUSBPort = Flag(m_commonUSBPort);
    m_working.CommonUSBPort2 = Flag(m_commonUSBPortB);
    m_working.CommonUSBPort3 = Flag(m_commonUSBPortC);
    RefreshControls();
}

void CEditPortGroups::OnKeyboardUSBPort(wxCommandEvent& event)
{
    if (event.IsChecked())
        (event.GetId() == m_usbPort->GetId() ? m_usbPort2 : m_usbPort)->SetValue(false);
    m_working.KeyboardUSBPort = Flag(m_usbPort);
    m_working.KeyboardUSBPort2 = Flag(m_usbPort2);
}

// The channels are the working copy's: the text handlers put each entry
// there, and a channel nobody entered keeps its stored value, also where
// the field can only show it cut into its range.
CTemplateGroupData CEditPortGroups::ReadGroups() const
{
    CTemplateGroupData groups = m_working;
    groups.KeyboardPortsFollowCommon = Flag(m_asCommonPorts);
    groups.KeyboardChannelFollowsCommon = Flag(m_asCommonChannel);
    groups.CommonMIDIPort1 = Flag(m_commonMIDIPort1);
    groups.CommonMIDIPort2 = Flag(m_commonMIDIPort2);
    groups.CommonUSBPort = Flag(m_commonUSBPort);
    groups.CommonUSBPort2 = Flag(m_commonUSBPortB);
    groups.CommonUSBPort3 = Flag(m_commonUSBPortC);
    // What follows the common group keeps its own value underneath.
    if (groups.KeyboardPortsFollowCommon == 0)
    {
        groups.KeyboardMIDIPort1 = Flag(m_midiPort1);
        groups.KeyboardMIDIPort2 = Flag(m_midiPort2);
        groups.KeyboardUSBPort = Flag(m_usbPort);
        groups.KeyboardUSBPort2 = Flag(m_usbPort2);
    }
    return groups;
}

void CEditPortGroups::OnRestoreDefaults(wxCommandEvent&)
{
    m_working.SetDefaults();
    RefreshControls();
}

void CEditPortGroups::OnOK(wxCommandEvent&)
{
    // One undo step even when nothing changed.
    GetEditorHost().SubmitCommand(&m_owner, std::make_unique<CSetTemplateGroupsCommand>(*m_target, ReadGroups()));
    EndModal(0);
}

void CEditPortGroups::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
