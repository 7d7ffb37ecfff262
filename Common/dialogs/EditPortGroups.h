#pragma once

#include "Common/model/TemplateGroupData.h"

#include <wx/dialog.h>

class CEditorTemplate;
class wxCheckBox;
class wxSpinCtrl;
class wxStaticBox;

// A template's two port groups: the common group and the keyboard group,
// each a MIDI channel and a set of ports; the keyboard's channel and ports
// may follow the common group instead. The dialog edits a copy; OK replaces
// the template's groups with one undoable command, Cancel and the close box
// change nothing. Ends with 0 on OK and -1 on Cancel.
class CEditPortGroups : public wxDialog
{
public:
    // owner: the template whose groups it edits (not owned; it has
    // groups). Title, size and style are the layout's.
    CEditPortGroups(wxWindow* parent, CEditorTemplate& owner, wxWindowID id, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0);

    // The groups the fields describe, built as OK builds them.
    CTemplateGroupData ReadGroups() const;

private:
    bool CreateControls(wxWindow* parent);
    void RefreshControls();

    void OnCommonChannelText(wxCommandEvent& event);
    void OnCommonUSBPort(wxCommandEvent& event);
    void OnKeyboardChannelText(wxCommandEvent& event);
    void OnKeyboardUSBPort(wxCommandEvent& event);
    void OnRestoreDefaults(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    CEditorTemplate& m_owner;
    CTemplateGroupData* m_target;
    CTemplateGroupData m_working;
    // Set while the dialog itself writes into the fields: only the user's
    // edits change the working copy.
    bool m_refreshing = false;

    wxSpinCtrl* m_commonChannel = nullptr;
    wxCheckBox* m_commonMIDIPort1 = nullptr;
    wxCheckBox* m_commonMIDIPort2 = nullptr;
    wxCheckBox* m_commonUSBPort = nullptr;
    wxCheckBox* m_commonUSBPortB = nullptr;
    wxCheckBox* m_commonUSBPortC = nullptr;
    wxStaticBox* m_keyboardGroup = nullptr;
    wxSpinCtrl* m_keyboardChannel = nullptr;
    wxWindow* m_keyboardChannelText = nullptr;
    wxCheckBox* m_asCommonChannel = nullptr;
    wxCheckBox* m_midiPort1 = nullptr;
    wxCheckBox* m_midiPort2 = nullptr;
    wxCheckBox* m_usbPort = nullptr;
    wxCheckBox* m_usbPort2 = nullptr;
    wxCheckBox* m_asCommonPorts = nullptr;
};
