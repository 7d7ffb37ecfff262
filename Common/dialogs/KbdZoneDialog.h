#pragma once

#include "Common/model/KeyboardZone.h"
#include "midi/MIDIManager.h"

#include <wx/dialog.h>

class CEditorTemplate;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;

// Everything about one keyboard zone but its dragging: notes, velocity,
// transpose, channel, ports and controllers. While open it listens to the
// MIDI input, so that a played note fills the focused note field. OK
// replaces the zone with one undoable command when anything changed.
// Ends with 0 on OK and -1 on Cancel.
class CKbdZoneDialog : public wxDialog, public IMessageListener
{
public:
    // zone: the template's zone (not owned); position, size and style are
    // the layout's.
    CKbdZoneDialog(wxWindow* parent, CKeyboardZone* zone, wxWindowID id, const wxString& title,
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);
    ~CKbdZoneDialog() override;

    // A Note On sets the focused note field to its note.
    void OnMessage(int status, int data1, int data2) override;

    // The zone the fields describe, built as OK builds it.
    CKeyboardZone ReadZone() const;

private:
    bool CreateControls(wxWindow* parent);
    void ShowZone();
    void ShowChannel();
    void TopNoteChanged();
    void BottomNoteChanged();

    void OnTopNoteText(wxCommandEvent& event);
    void OnBottomNoteText(wxCommandEvent& event);
    void OnUSBPort(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    CKeyboardZone* m_zone;
    // The open template that holds the zone; null when none does.
    CEditorTemplate* m_owner;
    bool m_listening = false;

    wxSpinCtrl* m_topNote = nullptr;
    wxStaticText* m_topNoteName = nullptr;
    wxSpinCtrl* m_bottomNote = nullptr;
    wxStaticText* m_bottomNoteName = nullptr;
    wxSpinCtrl* m_velocity = nullptr;
    wxSpinCtrl* m_transpose = nullptr;
    wxSpinCtrl* m_channel = nullptr;
    wxChoice* m_channelGroup = nullptr;
    wxChoice* m_portGroup = nullptr;
    wxCheckBox* m_afterTouch = nullptr;
    wxCheckBox* m_pitchBend = nullptr;
    wxCheckBox* m_modWheel = nullptr;
    wxCheckBox* m_midiPort1 = nullptr;
    wxCheckBox* m_midiPort2 = nullptr;
    wxCheckBox* m_usbPort = nullptr;
    wxCheckBox* m_usbPort2 = nullptr;
    wxWindow* m_channelGroupText = nullptr;
    wxWindow* m_portGroupText = nullptr;
    wxWindow* m_spacer1 = nullptr;
    wxWindow* m_spacer2 = nullptr;
};
