#pragma once

#include "Common/dialogs/EditPanel.h"
#include "Common/model/SysExControlData.h"

class wxButton;
class wxTextCtrl;

// The System Exclusive message of a SysEx control, typed as hex pairs and
// checked at every keystroke; "Set" stores a message that passes.
class CSysExDialog : public CEditPanel
{
public:
    CSysExDialog() = default;

private:
    const char* GetLayoutName() const override { return "ID_SYSEXDIALOG"; }
    void CreateControls() override;
    void SizeFromLayout() override;
    void BindControl() override;
    void ShowState() override;

    // Shows the parser's verdict on the text and allows "Set" only for a
    // message that parses.
    void CheckMessage();
    void OnSet(wxCommandEvent& event);

    wxTextCtrl* m_message = nullptr;
    wxTextCtrl* m_status = nullptr;
    wxButton* m_set = nullptr;
    // The stored message the text was last loaded from or stored as: while
    // the state still holds it, what the user typed stays; once it differs
    // (an undo, a redo) the text shows the state's message again.
    CSysExControlData m_shown;

    wxDECLARE_DYNAMIC_CLASS(CSysExDialog);
};
