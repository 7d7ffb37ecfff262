#pragma once

#include "Common/model/TemplateLocalData.h"

#include <wx/dialog.h>

class CEditorTemplate;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxSpinCtrl;
class wxTextCtrl;

// The template-wide settings of a template: name, manufacturer,
// keyboard, pad and port settings and the synthesizer options, on the
// pages of a notebook; the product decides which of them exist. The dialog
// edits a copy; OK replaces the template's settings with one undoable
// command, Cancel and the close box change nothing. Ends with 0 on OK and
// -1 on Cancel.
class CTemplateSettings : public wxDialog
{
public:
    // owner: the template whose settings it edits (not owned; it has
    // settings). Title, size and style are the layout's.
    CTemplateSettings(wxWindow* parent, CEditorTemplate& owner, wxWindowID id, const wxString& title,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0);

    // The settings the fields describe, built as OK builds them.
    CTemplateLocalData ReadSettings() const;

private:
    bool CreateControls(wxWindow* parent);
    void HideByTraits();
    void RefreshControls();

    void KeepGroupPageInRange();
    void OnGroupPagesText(wxCommandEvent& event);
    void OnGroupPageNumberText(wxCommandEvent& event);
    void OnRestoreDefaults(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    CEditorTemplate& m_owner;
    CTemplateLocalData* m_target;
    CTemplateLocalData m_working;
    // The validators' texts.
    wxString m_name;
    wxString m_mfrName;
    // The names as the fields show them: an unchanged field keeps the
    // stored bytes.
    wxString m_shownName;
    wxString m_shownMfrName;

    wxNotebook* m_notebook = nullptr;
    wxTextCtrl* m_templateName = nullptr;
    wxTextCtrl* m_manufacturer = nullptr;
    wxSpinCtrl* m_overrideChannel = nullptr;
    wxSpinCtrl* m_groupPages = nullptr;
    wxSpinCtrl* m_groupPageNumber = nullptr;
    wxChoice* m_padX = nullptr;
    wxChoice* m_padY = nullptr;
    wxChoice* m_synthByControl = nullptr;
    wxCheckBox* m_synthByMIDI = nullptr;
    wxCheckBox* m_hybrid = nullptr;
    wxCheckBox* m_autoSnapshot = nullptr;
    wxCheckBox* m_synthTemplate = nullptr;
    wxCheckBox* m_potPickup = nullptr;
    wxSpinCtrl* m_keyboardChannel = nullptr;
    wxSpinCtrl* m_velocityCurve = nullptr;
    wxSpinCtrl* m_octave = nullptr;
    wxSpinCtrl* m_transpose = nullptr;
    wxCheckBox* m_afterTouch = nullptr;
    wxCheckBox* m_midiPort1 = nullptr;
    wxCheckBox* m_midiPort2 = nullptr;
    wxCheckBox* m_usbPort = nullptr;
    wxCheckBox* m_usbPortB = nullptr;
};
