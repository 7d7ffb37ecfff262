#include "Common/dialogs/SysExDialog.h"

#include "Common/dialogs/ControlEditCommands.h"

#include <wx/button.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSysExDialog, CEditPanel);

void CSysExDialog::CreateControls()
{
    m_message = Find<wxTextCtrl>("Sys_Ex_Message");
    m_status = Find<wxTextCtrl>("Message_Status");
    m_set = Find<wxButton>("ID_SETBUTTON");
    m_status->Disable();
    // Room for two lines and some air: the longer verdicts wrap once.
    const int line = m_status->GetCharHeight();
    m_status->SetMinSize(m_status->GetSizeFromTextSize(m_status->GetMinSize().x, 2 * line + line / 2));

    m_message->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { CheckMessage(); });
    m_set->Bind(wxEVT_BUTTON, &CSysExDialog::OnSet, this);
}

void CSysExDialog::SizeFromLayout()
{
    CEditPanel::SizeFromLayout();
    Centre();
}

void CSysExDialog::BindControl()
{
    m_shown = State().GetSysExData();
    m_message->ChangeValue(FormatSysExControlData(m_shown));
}

void CSysExDialog::ShowState()
{
    const CSysExControlData& stored = State().GetSysExData();
    if (!(stored == m_shown))
    {
        m_shown = stored;
        m_message->ChangeValue(FormatSysExControlData(m_shown));
    }
    CheckMessage();
}

void CSysExDialog::CheckMessage()
{
    CSysExControlData data;
    wxString status;
    const bool parsed = ParseSysExControlData(data, m_message->GetValue(), &status);
    m_set->Enable(parsed);
    if (m_status->GetValue() != status)
        m_status->ChangeValue(status);
}

void CSysExDialog::OnSet(wxCommandEvent&)
{
    CSysExControlData data;
    if (!HasControl() || !ParseSysExControlData(data, m_message->GetValue(), nullptr))
        return;
    // The typed text stays as typed: it now is the stored message.
    m_shown = data;
    Submit(std::make_unique<CSetSysExDataCommand>(Control(), data));
}
