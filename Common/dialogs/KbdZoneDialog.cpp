#include "Common/dialogs/KbdZoneDialog.h"

#include "Common/app/AccessibleName.h"
#include "Common/app/EditorApp.h"
#include "Common/app/HideControl.h"
#include "Common/dialogs/ChoiceValues.h"
#include "Common/dialogs/SpinControls.h"
#include "Common/model/ControlTypes.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/SetKeyboardZoneCommand.h"
#include "Common/model/TemplateGroupData.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace
{
// The group choices' items stand for these groups.
void FillGroups(wxChoice* choice, int selected)
{
    AppendValue(choice, "As below:", kGroupOwn);
    AppendValue(choice, "Common", kGroupCommon);
    AppendValue(choice, "Keyboard", kGroupKeyboard);
    SelectValue(choice, selected);
}

// A choice without a selection leaves the zone's group as it was.
int ChosenGroup(const wxChoice* choice, int current)
{
    const int group = GetSelectedValue(choice);
    return group < 0 ? current : group;
}
}

CKbdZoneDialog::CKbdZoneDialog(wxWindow* parent, CKeyboardZone* zone, wxWindowID, const wxString& title,
                               const wxPoint&, const wxSize&, long)
    : m_zone(zone), m_owner(GetEditorHost().FindZoneOwner(*zone))
{
    if (!CreateControls(parent))
        return;
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    SetTitle(title);
}

CKbdZoneDialog::~CKbdZoneDialog()
{
    if (m_listening)
        MIDIManager::RemoveMessageListener(this);
}

bool CKbdZoneDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_KBDZONEDIALOG"))
        return false;
    m_topNote = XRCCTRL(*this, "Top_Note", wxSpinCtrl);
    m_topNoteName = XRCCTRL(*this, "Top_Note_Name", wxStaticText);
    m_bottomNote = XRCCTRL(*this, "Bottom_Note", wxSpinCtrl);
    m_bottomNoteName = XRCCTRL(*this, "Bottom_Note_Name", wxStaticText);
    m_velocity = XRCCTRL(*this, "Velocity_Offset", wxSpinCtrl);
    m_transpose = XRCCTRL(*this, "Transpose", wxSpinCtrl);
    m_channel = XRCCTRL(*this, "Midi_Channel", wxSpinCtrl);
    m_channelGroup = XRCCTRL(*this, "Midi_Channel_Group", wxChoice);
    m_portGroup = XRCCTRL(*this, "Midi_Port_Group", wxChoice);
    m_afterTouch = XRCCTRL(*this, "After_Touch", wxCheckBox);
    m_pitchBend = XRCCTRL(*this, "Pitch_Bend", wxCheckBox);
    m_modWheel = XRCCTRL(*this, "Mod_Wheel", wxCheckBox);
    m_midiPort1 = XRCCTRL(*this, "Enable_Midi_Port_1", wxCheckBox);
    m_midiPort2 = XRCCTRL(*this, "Enable_Midi_Port_2", wxCheckBox);
    m_usbPort = XRCCTRL(*this, "Enable_USB_Port", wxCheckBox);
    m_usbPort2 = XRCCTRL(*this, "Enable_USB_Port_2", wxCheckBox);
    m_channelGroupText = FindWindow(XRCID("ID_MIDICHANGROUPTEXT"));
    m_portGroupText = FindWindow(XRCID("ID_MIDIGROUPTEXT"));
    m_spacer1 = FindWindow(XRCID("ID_TEXTSPACER1"));
    m_spacer2 = FindWindow(XRCID("ID_TEXTSPACER2"));

    ShowZone();
    HideControl(m_spacer1, true);
    HideControl(m_spacer2, true);
    const CEditorApp& app = wxGetApp();
    m_midiPort1->SetLabel(app.GetMIDIPort1Name());
    m_midiPort2->SetLabel(app.GetMIDIPort2Name());
    m_usbPort->SetLabel(app.GetUSBPort1Name());
    m_usbPort2->SetLabel(app.GetUSBPort2Name());
    // The groups only carry the zone's values through to OK.
    for (wxWindow* window : {static_cast<wxWindow*>(m_channelGroup), static_cast<wxWindow*>(m_portGroup),
                             m_channelGroupText, m_portGroupText})
        HideControl(window, true);
    HideControl(m_midiPort2, !app.HasMIDIPort2());
    HideControl(m_usbPort2, !app.HasUSBPort2());
    NameFieldsAfterLabels(this);

    Bind(wxEVT_TEXT, &CKbdZoneDialog::OnTopNoteText, this, m_topNote->GetId());
    Bind(wxEVT_TEXT, &CKbdZoneDialog::OnBottomNoteText, this, m_bottomNote->GetId());
    FollowStoredSpinValue(this, m_velocity, [this] { return m_zone->VelocityOffset + 1; });
    FollowStoredSpinValue(this, m_transpose, [this] { return m_zone->Transpose - 64; });
    FollowStoredSpinValue(this, m_channel, [this] { return m_zone->Channel + 1; });
    Bind(wxEVT_CHECKBOX, &CKbdZoneDialog::OnUSBPort, this, m_usbPort->GetId());
    Bind(wxEVT_CHECKBOX, &CKbdZoneDialog::OnUSBPort, this, m_usbPort2->GetId());
    Bind(wxEVT_BUTTON, &CKbdZoneDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CKbdZoneDialog::OnCancel, this, wxID_CANCEL);

    m_listening = MIDIManager::AddMessageListener(this);
    return true;
}

void CKbdZoneDialog::ShowZone()
{
    const CKeyboardZone& zone = *m_zone;
    ShowChannel();
    m_velocity->SetValue(zone.VelocityOffset + 1);
    m_transpose->SetValue(zone.Transpose - 64);
    m_afterTouch->SetValue(zone.AfterTouch);
    m_pitchBend->SetValue(zone.PitchBend);
    m_modWheel->SetValue(zone.ModWheel);
    m_midiPort1->SetValue(zone.EnableMIDIPort1);
    m_midiPort2->SetValue(zone.EnableMIDIPort2);
    m_usbPort->SetValue(zone.EnableUSBPort);
    m_usbPort2->SetValue(zone.EnableUSBPort2);
    FillGroups(m_channelGroup, zone.ChannelGroup);
    FillGroups(m_portGroup, zone.PortGroup);
    m_topNote->SetValue(zone.HighNote);
    TopNoteChanged();
    m_bottomNote->SetValue(zone.LowNote);
    BottomNoteChanged();
}

// A zone holds a channel of its own only where it takes none from a group:
// elsewhere the field shows the group's channel, switched off, as the
// settings window shows a control's.
void CKbdZoneDialog::ShowChannel()
{
    const CKeyboardZone& zone = *m_zone;
    int shown = zone.Channel + 1;
    const CTemplateGroupData* groups = m_owner ? m_owner->GetGroups() : nullptr;
    if (zone.ChannelGroup == kGroupCommon && groups)
        shown = groups->CommonChannel;
    else if (zone.ChannelGroup == kGroupKeyboard && groups)
        shown = groups->GetKeyboardChannel();
    m_channel->SetValue(shown);
    m_channel->Enable(zone.ChannelGroup == kGroupOwn);
}

// Each note field's name follows it, and it bounds the other field.
void CKbdZoneDialog::TopNoteChanged()
{
    const int note = m_topNote->GetValue();
    m_topNoteName->SetLabel(GetNoteName(note));
    m_bottomNote->SetRange(0, note);
}

void CKbdZoneDialog::BottomNoteChanged()
{
    const int note = m_bottomNote->GetValue();
    m_bottomNoteName->SetLabel(GetNoteName(note));
    m_topNote->SetRange(note, 127);
}

void CKbdZoneDialog::OnTopNoteText(wxCommandEvent& event)
{
    SyncSpinText(m_topNote, event, ShownSpinValue(m_topNote, m_zone->HighNote));
    TopNoteChanged();
}

void CKbdZoneDialog::OnBottomNoteText(wxCommandEvent& event)
{
    SyncSpinText(m_bottomNote, event, ShownSpinValue(m_bottomNote, m_zone->LowNote), m_zone->HighNote);
    BottomNoteChanged();
}

void CKbdZoneDialog::OnMessage(int status, int data1, int)
{
    // Any channel, any velocity: a Note On with velocity 0 counts too.
    if ((status & 0xF0) != 0x90)
        return;
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus == m_topNote)
    {
        m_topNote->SetValue(data1);
        TopNoteChanged();
    }
    else if (focus == m_bottomNote)
    {
        m_bottomNote->SetValue(data1);
        BottomNoteChanged();
    }
}

void CKbdZoneDialog::OnUSBPort(wxCommandEvent& event)
{
    if (!event.IsChecked())
        return;
    wxCheckBox* other = event.GetId() == m_usbPort->GetId() ? m_usbPort2 : m_usbPort;
    other->SetValue(false);
}

CKeyboardZone CKbdZoneDialog::ReadZone() const
{
    // What nobody changed keeps the zone's value, also where a field can
    // only show it cut into its range; USB port 3 has no field at all.
    const CKeyboardZone& stored = *m_zone;
    CKeyboardZone zone = stored;
    zone.ChannelGroup = ChosenGroup(m_channelGroup, stored.ChannelGroup);
    zone.PortGroup = ChosenGroup(m_portGroup, stored.PortGroup);
    if (zone.ChannelGroup == kGroupOwn)
    {
        if (const auto entry = SpinEntry(m_channel, stored.Channel + 1))
            zone.Channel = *entry - 1;
    }
    if (const auto entry = SpinEntry(m_velocity, stored.VelocityOffset + 1))
        zone.VelocityOffset = *entry - 1;
    if (const auto entry = SpinEntry(m_transpose, stored.Transpose - 64))
        zone.Transpose = *entry + 64;
    zone.EnableMIDIPort1 = m_midiPort1->GetValue();
    zone.EnableMIDIPort2 = m_midiPort2->GetValue();
    zone.EnableUSBPort = m_usbPort->GetValue();
    zone.EnableUSBPort2 = m_usbPort2->GetValue();
    zone.AfterTouch = m_afterTouch->GetValue();
    zone.PitchBend = m_pitchBend->GetValue();
    zone.ModWheel = m_modWheel->GetValue();
    // The two notes make one range: a change at either end takes both ends
    // as the fields show them, the top first; a bottom above the top is
    // refused.
    const auto top = SpinEntry(m_topNote, stored.HighNote);
    const auto bottom = SpinEntry(m_bottomNote, stored.LowNote);
    if (top || bottom)
    {
        zone.LowNote = 0;
        zone.HighNote = 127;
        zone.SetHighNote(top.value_or(ShownSpinValue(m_topNote, stored.HighNote)));
        zone.SetLowNote(bottom.value_or(ShownSpinValue(m_bottomNote, stored.LowNote)));
    }
    return zone;
}

void CKbdZoneDialog::OnOK(wxCommandEvent&)
{
    const CKeyboardZone zone = ReadZone();
    if (zone != *m_zone)
        GetEditorHost().SubmitCommand(m_owner, std::make_unique<CSetKeyboardZoneCommand>(*m_zone, zone));
    EndModal(0);
}

void CKbdZoneDialog::OnCancel(wxCommandEvent&)
{
    EndModal(-1);
}
