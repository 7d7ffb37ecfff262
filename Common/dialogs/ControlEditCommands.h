#pragma once

// The edits of the control settings window: each command sets one field of
// one control's state. A command keeps a handle of the control (never the
// state), the value to set and the whole state it found when it last ran:
// a setter may change more than its own field (a clamped snapshot value,
// the invert flag, the display format), and undo puts all of it back.
// After an undo or a redo the settings window shows the control again.

#include "Common/model/AsciiText.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/Command.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/PlacedControl.h"

#include <utility>

// How a command keeps its control's handle: a copy placed afresh or the
// handle as given.
enum class eHandleCopy
{
    Placed,
    Plain,
};

// Derived supplies a static Set of the field and the description.
template <class Derived, typename Value, eHandleCopy Copy = eHandleCopy::Placed>
class CControlFieldCommand : public ICommand
{
public:
    CControlFieldCommand(const CPlacedControl& control, Value value)
        : m_control(Copy == eHandleCopy::Placed ? *control.CreateCopy() : control), m_new(std::move(value))
    {
    }

    void Execute() override
    {
        m_before = State();
        Derived::Set(State(), m_new);
    }
    void UnExecute() override
    {
        State() = m_before;
        Derived::Restored();
    }
    bool RefreshDialog(bool) override
    {
        m_control.ShowInEditWindow(false);
        return true;
    }

    // What the setter tells the panels, told again when the state is put
    // back; most setters tell nothing.
    static void Restored() {}

protected:
    CBaseControlState& State() { return *m_control.GetState(); }

    CPlacedControl m_control;
    Value m_new;
    CBaseControlState m_before;
};

// ---- Generic panel ----------------------------------------------------------

class CSetNameCommand final : public CControlFieldCommand<CSetNameCommand, wxString>
{
public:
    // refresh: the settings window shows the control after an undo or a redo.
    CSetNameCommand(const CPlacedControl& control, const wxString& name, bool refresh)
        : CControlFieldCommand(control, name), m_refresh(refresh)
    {
    }
    // Without the blanks at its end, which no saved name keeps.
    static void Set(CBaseControlState& state, const wxString& name) { state.SetName(WithoutTrailingBlanks(name)); }
    bool RefreshDialog(bool afterUndo) override
    {
        return !m_refresh || CControlFieldCommand::RefreshDialog(afterUndo);
    }
    wxString GetDescription() const override { return "Set Control Name"; }

private:
    bool m_refresh;
};

class CSetControlTypeCommand final : public CControlFieldCommand<CSetControlTypeCommand, eMIDIControlType>
{
public:
    // rebuild: the settings window builds the panels of the new type at the
    // next idle pass, outside the handler that asked for the change.
    CSetControlTypeCommand(const CPlacedControl& control, eMIDIControlType type, bool rebuild)
        : CControlFieldCommand(control, type), m_rebuild(rebuild)
    {
    }
    // The whole state follows the type: what its dump record does not hold
    // goes, and a note does not step.
    static void Set(CBaseControlState& state, eMIDIControlType type) { state.SetControlType(type, true); }
    void Execute() override
    {
        CControlFieldCommand::Execute();
        Rebuild();
    }
    void UnExecute() override
    {
        CControlFieldCommand::UnExecute();
        Rebuild();
    }
    // Execute and UnExecute already asked for the rebuild.
    bool RefreshDialog(bool) override { return true; }
    wxString GetDescription() const override { return "Set Control Type"; }

private:
    void Rebuild()
    {
        if (m_rebuild)
            m_control.ShowInEditWindow(true);
    }

    bool m_rebuild;
};

class CSetMIDIPortGroupCommand final : public CControlFieldCommand<CSetMIDIPortGroupCommand, eMIDIGroup>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, eMIDIGroup group) { state.SetMIDIPortGroup(group); }
    wxString GetDescription() const override { return "Set Control MIDI Port Group"; }
};

// The five port switches read "Enable" or "Disable" and the port.
template <class Derived>
class CEnablePortCommand : public CControlFieldCommand<Derived, bool>
{
public:
    using CControlFieldCommand<Derived, bool>::CControlFieldCommand;
    wxString GetDescription() const override
    {
        return wxString(this->m_new ? "Enable" : "Disable") + Derived::kPortText;
    }
};

class CEnableMIDIPort1Command final : public CEnablePortCommand<CEnableMIDIPort1Command>
{
public:
    using CEnablePortCommand::CEnablePortCommand;
    static constexpr const char* kPortText = " Control MIDI Port 1";
    static void Set(CBaseControlState& state, bool on) { state.SetEnableMIDIPort1(on); }
};

class CEnableMIDIPort2Command final : public CEnablePortCommand<CEnableMIDIPort2Command>
{
public:
    using CEnablePortCommand::CEnablePortCommand;
    static constexpr const char* kPortText = " Control MIDI Port 2";
    static void Set(CBaseControlState& state, bool on) { state.SetEnableMIDIPort2(on); }
};

class CEnableMIDIPortUSBCommand final : public CEnablePortCommand<CEnableMIDIPortUSBCommand>
{
public:
    using CEnablePortCommand::CEnablePortCommand;
    static constexpr const char* kPortText = " Control MIDI Port USB";
    static void Set(CBaseControlState& state, bool on) { state.SetEnableMIDIUSBPort(on); }
};

class CEnableMIDIPortUSB2Command final : public CEnablePortCommand<CEnableMIDIPortUSB2Command>
{
public:
    using CEnablePortCommand::CEnablePortCommand;
    static constexpr const char* kPortText = " Control MIDI Port USB 2";
    static void Set(CBaseControlState& state, bool on) { state.SetEnableMIDIUSBPort2(on); }
};

class CEnableMIDIPortUSB3Command final : public CEnablePortCommand<CEnableMIDIPortUSB3Command>
{
public:
    using CEnablePortCommand::CEnablePortCommand;
    static constexpr const char* kPortText = " Control MIDI Port USB 3";
    static void Set(CBaseControlState& state, bool on) { state.SetEnableMIDIUSBPort3(on); }
};

// ---- Channel, controller numbers and values --------------------------------

class CSetMIDIChanGroupCommand final : public CControlFieldCommand<CSetMIDIChanGroupCommand, eMIDIGroup>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, eMIDIGroup group) { state.SetMIDIChanGroup(group); }
    wxString GetDescription() const override { return "Set Control MIDI Channel Group"; }
};

class CSetMIDIChannelOrMMCDeviceNumCommand final
    : public CControlFieldCommand<CSetMIDIChannelOrMMCDeviceNumCommand, int>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int number) { state.SetMIDIChannelOrMMCDeviceNum(number); }
    wxString GetDescription() const override { return "Set Control MIDIChannel / MMC Device"; }
};

// The controller numbers are bytes: only the low byte of the value is set.
class CSetMIDIControlLSBNumCommand final : public CControlFieldCommand<CSetMIDIControlLSBNumCommand, int>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int number)
    {
        state.SetMIDIControllerLSBNum(static_cast<uint8_t>(number & 0xFF));
    }
    wxString GetDescription() const override { return "Set Control LSB"; }
};

class CSetMIDIControlMSBNumCommand final : public CControlFieldCommand<CSetMIDIControlMSBNumCommand, int>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int number)
    {
        state.SetMIDIControllerMSBNum(static_cast<uint8_t>(number & 0xFF));
    }
    wxString GetDescription() const override { return "Set Control MSB"; }
};

class CSetSnapshotValueCommand final : public CControlFieldCommand<CSetSnapshotValueCommand, int>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int value) { state.SetSnapshotValue(value); }
    wxString GetDescription() const override { return "Set Snapshot Value"; }
};

class CSetPotCatchupCommand final : public CControlFieldCommand<CSetPotCatchupCommand, eCatchupType>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, eCatchupType type) { state.SetPotCatchup(type); }
    wxString GetDescription() const override { return "Edit Control Pot Strategy"; }
};

class CSetSysExDataCommand final : public CControlFieldCommand<CSetSysExDataCommand, CSysExControlData>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, const CSysExControlData& data) { state.SetSysExData(data); }
    wxString GetDescription() const override { return "Set Control SysEx Data"; }
};

class CSetDisplayFormatCommand final : public CControlFieldCommand<CSetDisplayFormatCommand, eDisplayFormat>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, eDisplayFormat format) { state.SetDisplayFormat(format); }
    wxString GetDescription() const override { return "Set Control Display Format"; }
};

class CSetMMCControlTypeCommand final : public CControlFieldCommand<CSetMMCControlTypeCommand, eMMCControl>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, eMMCControl command) { state.SetMMCControlType(command); }
    wxString GetDescription() const override { return "Set Control MMC Command"; }
};

// ---- Button and drum values (the handle is kept as given) ------------------

class CSetOnValueCommand final : public CControlFieldCommand<CSetOnValueCommand, int, eHandleCopy::Plain>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int value) { state.SetOnValue(value, true); }
    static void Restored() { GetEditorHost().NotifySnapshotObserver(); }
    wxString GetDescription() const override { return "Set High Value"; }
};

class CSetOffValueCommand final : public CControlFieldCommand<CSetOffValueCommand, int, eHandleCopy::Plain>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int value) { state.SetOffValue(value, true); }
    static void Restored() { GetEditorHost().NotifySnapshotObserver(); }
    wxString GetDescription() const override { return "Set Low Value"; }
};

class CSetActionCommand final
    : public CControlFieldCommand<CSetActionCommand, eButtonAction, eHandleCopy::Plain>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    // Tells the panels that follow the action. A normal button sends its
    // low value on a snapshot, so the snapshot value follows the action.
    static void Set(CBaseControlState& state, eButtonAction action)
    {
        state.SetAction(action);
        state.ClampSnapshotValue();
    }
    static void Restored()
    {
        GetEditorHost().NotifyActionObservers();
        GetEditorHost().NotifySnapshotObserver();
    }
    wxString GetDescription() const override { return "Set Button Action"; }
};

class CSetMultiStepCommand final
    : public CControlFieldCommand<CSetMultiStepCommand, unsigned char, eHandleCopy::Plain>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, unsigned char step) { state.SetMultiStep(step); }
    wxString GetDescription() const override { return "Set Button Step Size"; }
};

class CSetDrumAutoOffTimeCommand final
    : public CControlFieldCommand<CSetDrumAutoOffTimeCommand, int, eHandleCopy::Plain>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int time) { state.SetDrumAutoOffTime(time); }
    wxString GetDescription() const override { return "Set Drum Auto Off Time"; }
};

class CSetDrumOffSyncCommand final
    : public CControlFieldCommand<CSetDrumOffSyncCommand, int, eHandleCopy::Plain>
{
public:
    using CControlFieldCommand::CControlFieldCommand;
    static void Set(CBaseControlState& state, int sync) { state.SetDrumOffSync(sync); }
    wxString GetDescription() const override { return "Set Drum Off Sync"; }
};
