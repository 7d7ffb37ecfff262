#include "Common/dialogs/WelcomeDialog.h"

#include "Common/app/EditorApp.h"
#include "Common/app/HideControl.h"
#include "Common/app/MainFrame.h"
#include "Common/app/Preferences.h"
#include "Common/dialogs/ReplaceInLabel.h"
#include "midi/MIDIManager.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace
{
// The start-up action that opens a blank window.
constexpr long kStartupBlankWindow = 1;

// A main window command, run as its menu item runs it (also while the item
// is disabled).
void RunCommand(int id)
{
    CMainFrame* window = wxGetApp().GetMainWindow();
    if (!window)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}
}

CWelcomeDialog::CWelcomeDialog(wxWindow* parent, wxWindowID, const wxString&, const wxPoint&, const wxSize&,
                               long)
{
    if (!CreateControls(parent))
        return;
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

bool CWelcomeDialog::CreateControls(wxWindow* parent)
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_WELCOMEDIALOG"))
        return false;
    m_text = XRCCTRL(*this, "wxID_STATIC", wxStaticText);
    m_newTemplate = XRCCTRL(*this, "Create_A_New_Template", wxRadioButton);
    m_listen = XRCCTRL(*this, "Listen_For_A_Template", wxRadioButton);
    m_updateOS = XRCCTRL(*this, "Update_The_OS", wxRadioButton);
    m_bulkDumps = XRCCTRL(*this, "Send_Bulk_Dumps", wxRadioButton);
    m_help = XRCCTRL(*this, "Read_The_Help_File", wxRadioButton);
    m_nothing = XRCCTRL(*this, "Nothing", wxRadioButton);
    m_dontShowAgain = XRCCTRL(*this, "Dont_Show_Again", wxCheckBox);

    const CEditorApp& app = wxGetApp();
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_text, m_newTemplate, m_listen, m_updateOS,
                                                             m_bulkDumps, m_help, m_nothing, m_dontShowAgain})
        ReplaceInLabel(window, "$PRODUCT$", app.GetProductName());

    // Without a MIDI service the count is negative: no devices either.
    const bool noDevices = MIDIManager::GetDeviceCount() <= 0;
    HideControl(m_listen, noDevices);
    HideControl(m_updateOS, !app.CanUpdateOS() || noDevices);
    HideControl(m_bulkDumps, !app.HasBulkDumps() || app.HasSingleMessageBulkDump() || noDevices);
    // Escape does not stand for OK here: only OK carries out a choice.
    SetEscapeId(wxID_NONE);

    Bind(wxEVT_BUTTON, &CWelcomeDialog::OnOK, this, wxID_OK);
    return true;
}

int CWelcomeDialog::Run()
{
    const int result = ShowModal();
    if (result == 0)
        CarryOutChoice();
    return result;
}

void CWelcomeDialog::OnOK(wxCommandEvent&)
{
    // The choice is carried out once the dialog is gone (Run).
    EndModal(0);
}

void CWelcomeDialog::CarryOutChoice()
{
    long& action = Preferences().StartupAction;
    const bool dontShow = m_dontShowAgain->GetValue();
    if (m_nothing->GetValue())
    {
        if (dontShow)
            action = kStartupBlankWindow;
    }
    else if (m_newTemplate->GetValue())
    {
        RunCommand(CMainFrame::kIdNew);
        if (dontShow)
            action = kStartupNewTemplate;
    }
    else if (m_listen->GetValue())
    {
        AskForMIDIDevice(true);
        RunCommand(CMainFrame::kIdListen);
    }
    else if (m_updateOS->GetValue())
    {
        AskForMIDIDevice(false);
        RunCommand(CMainFrame::kIdUpdateOS);
    }
    else if (m_bulkDumps->GetValue())
    {
        AskForMIDIDevice(false);
        RunCommand(CMainFrame::kIdBulkDumps);
    }
    else if (m_help->GetValue())
    {
        RunCommand(CMainFrame::kIdViewHelp);
    }
    // A welcome dialog that is not to come back leaves a blank window.
    if (dontShow && action == kStartupWelcome)
        action = kStartupBlankWindow;
}

void CWelcomeDialog::AskForMIDIDevice(bool input)
{
    wxGetApp().ShowMessage(wxString("You will need to select a MIDI ") + (input ? "input " : "output ") +
                               "device - please do so now before continuing.",
                           wxOK);
    RunCommand(CMainFrame::kIdSelectDevices);
}
