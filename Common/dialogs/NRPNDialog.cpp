#include "Common/dialogs/NRPNDialog.h"

#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"

wxIMPLEMENT_DYNAMIC_CLASS(CNRPNDialog, CEditPanel);

namespace
{
const CommandCreator<CSetMIDIControlMSBNumCommand> kSetMSB;
const CommandCreator<CSetMIDIControlLSBNumCommand> kSetLSB;
}

void CNRPNDialog::CreateControls()
{
    m_msb = Find<NumberTextCtrl>("Most_Significant_Byte");
    m_lsb = Find<NumberTextCtrl>("Least_Significant_Byte");
    m_msb->SetValidator(CNumberValidator());
    m_lsb->SetValidator(CNumberValidator());
}

void CNRPNDialog::BindControl()
{
    BindNumber(m_msb, kSetMSB);
    BindNumber(m_lsb, kSetLSB);
}

void CNRPNDialog::ShowState()
{
    m_msb->SetValue(State().GetMIDIControllerMSBNum());
    m_lsb->SetValue(State().GetMIDIControllerLSBNum());
}
