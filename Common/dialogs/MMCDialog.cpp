#include "Common/dialogs/MMCDialog.h"

#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/IEditorHost.h"

#include <wx/radiobut.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMMCDialog, CEditPanel);

namespace
{
const CommandCreator<CSetMIDIChannelOrMMCDeviceNumCommand> kSetDevice;

const struct
{
    const char* Radio;
    eMMCControl Command;
} kCommandRadios[] = {
    {"ID_PLAY", kMMCPlay},           {"ID_DEFPLAY", kMMCDeferredPlay}, {"ID_STOP", kMMCStop},
    {"ID_RECORD", kMMCRecord},       {"ID_FORWARD", kMMCForward},      {"ID_REWIND", kMMCRewind},
    {"ID_RECEXIT", kMMCRecordExit},  {"ID_RECPAUSE", kMMCRecordPause}, {"ID_PAUSE", kMMCPause},
    {"ID_EJECT", kMMCEject},         {"ID_ERRRESET", kMMCErrorReset},  {"ID_CHASE", kMMCChase},
    {"ID_MMCRESET", kMMCReset},
};
} // namespace

void CMMCDialog::CreateControls()
{
    m_device = Find<NumberTextCtrl>("MMC_Device_Number");
    for (const auto& entry : kCommandRadios)
        m_commands.Add(Find<wxRadioButton>(entry.Radio), entry.Command);
    m_device->SetValidator(CNumberValidator());
    m_device->SetRange(0, GetEditorHost().GetMMCRangeMax());
    m_commands.Bind([this](int command) { OnCommand(command); });
}

void CMMCDialog::BindControl()
{
    BindNumber(m_device, kSetDevice);
}

void CMMCDialog::ShowState()
{
    const CBaseControlState& state = State();
    // A command without a radio leaves the radios as they are (at first the
    // layout's hidden one).
    if (m_commands.Find(state.GetMMCControlType()))
        m_commands.Select(state.GetMMCControlType());
    m_device->SetValue(state.GetMIDIChannelOrMMCDeviceNum());
}

void CMMCDialog::OnCommand(int command)
{
    if (HasControl() && State().GetMMCControlType() != command)
        Submit(std::make_unique<CSetMMCControlTypeCommand>(Control(), static_cast<eMMCControl>(command)));
}
