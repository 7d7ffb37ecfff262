#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxRadioButton;
class wxStaticText;

// Offered at start-up while the start-up action is the welcome dialog: the
// first thing to do (a new template, listening for a template, an update
// of the device's operating system, bulk dumps, the help page, or
// nothing), done through the main window's own commands once the dialog is
// gone. "Don't show again" changes the start-up action in memory.
class CWelcomeDialog : public wxDialog
{
public:
    // Position, size and style are the layout's.
    CWelcomeDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0);

    // Shows the dialog modally; after OK carries out the choice. Returns
    // 0 after OK, else what ended the dialog.
    int Run();

private:
    bool CreateControls(wxWindow* parent);
    void CarryOutChoice();
    // Tells the user which kind of device to pick, then lets them pick it.
    void AskForMIDIDevice(bool input);
    void OnOK(wxCommandEvent& event);

    wxStaticText* m_text = nullptr;
    wxRadioButton* m_newTemplate = nullptr;
    wxRadioButton* m_listen = nullptr;
    wxRadioButton* m_updateOS = nullptr;
    wxRadioButton* m_bulkDumps = nullptr;
    wxRadioButton* m_help = nullptr;
    wxRadioButton* m_nothing = nullptr;
    wxCheckBox* m_dontShowAgain = nullptr;
};
