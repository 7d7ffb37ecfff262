#include "Common/dialogs/CCDialog.h"

#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCCDialog, CEditPanel);

namespace
{
const CommandCreator<CSetMIDIControlLSBNumCommand> kSetNumber;
}

void CCCDialog::CreateControls()
{
    m_number = Find<NumberTextCtrl>("CC_Number");
    m_number->SetValidator(CNumberValidator());
}

void CCCDialog::BindControl()
{
    BindNumber(m_number, kSetNumber);
}

void CCCDialog::ShowState()
{
    m_number->SetValue(State().GetMIDIControllerLSBNum());
}
