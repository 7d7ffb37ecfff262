#pragma once

#include "Common/dialogs/EditPanel.h"
#include "Common/model/ControlTypes.h"

#include <array>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

// The top panel of every stack: the control's name, its type, and where it
// sends (its port group and its five port switches). Choosing a type
// rebuilds the window's stack at the next idle pass.
class CGenericDialog : public CEditPanel
{
public:
    CGenericDialog() = default;

    // The types the Type choice offers, in order (the stack's kind decides).
    void SetTypeItems(const std::vector<eMIDIControlType>& types);

private:
    const char* GetLayoutName() const override { return "ID_GENERICDIALOG"; }
    bool LogsMissingLayout() const override { return true; }
    void CreateControls() override;
    void ShowState() override;
    // The five switches: the control's own flags, or the group's ports.
    void ShowPorts();

    void OnName(wxCommandEvent& event);
    void OnNameLeft(wxFocusEvent& event);
    void OnType(wxCommandEvent& event);
    void OnPortGroup(wxCommandEvent& event);
    void OnMIDIPort(wxCommandEvent& event);
    void OnUSBPort(wxCommandEvent& event);

    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_paramLabel = nullptr;
    wxTextCtrl* m_paramName = nullptr;
    wxChoice* m_type = nullptr;
    wxStaticText* m_groupLabel = nullptr;
    wxChoice* m_portGroup = nullptr;
    // USB ports 1 to 3.
    std::array<wxCheckBox*, 3> m_usb{};
    // MIDI ports 1 and 2.
    std::array<wxCheckBox*, 2> m_midi{};
    wxWindow* m_separator = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CGenericDialog);
};
