#include "Common/dialogs/PanelStacks.h"

#include "Common/dialogs/ButtonDialog.h"
#include "Common/dialogs/CCDialog.h"
#include "Common/dialogs/DrumnoteDialog.h"
#include "Common/dialogs/GenericDialog.h"
#include "Common/dialogs/MIDIChannelDialog.h"
#include "Common/dialogs/MMCDialog.h"
#include "Common/dialogs/NRPNDialog.h"
#include "Common/dialogs/NoteOnDialog.h"
#include "Common/dialogs/PotDialog.h"
#include "Common/dialogs/SnapValueDialog.h"
#include "Common/dialogs/SysExDialog.h"
#include "Common/model/BaseControlState.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/PlacedControl.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/statline.h>

namespace
{
enum class ePanel
{
    Generic,
    MIDIChannel,
    CC,
    NRPN,
    SnapshotValue,
    // The snapshot value panel where the product offers one for the ID.
    OfferedSnapshotValue,
    Pot,
    SysEx,
    Button,
    MMC,
    NoteOn,
    DrumNote,
    // A horizontal line.
    Line,
    // 15 pixels of empty space.
    Spacer,
};

struct SStack
{
    eControlKind Kind;
    std::vector<eMIDIControlType> Types;
    std::vector<ePanel> Panels;
};

using enum ePanel;

// The panels of each stack, top to bottom.
const SStack kStacks[] = {
    {eControlKind::Button, {kControlTypeDisabled}, {Generic}},
    {eControlKind::Button, {kControlTypeCC}, {Generic, MIDIChannel, CC, SnapshotValue, Button}},
    {eControlKind::Button, {kControlTypeNRPN, kControlTypeRPN}, {Generic, MIDIChannel, NRPN, SnapshotValue, Button}},
    {eControlKind::Button, {kControlTypeSysEx}, {Generic, SysEx, SnapshotValue, Button}},
    {eControlKind::Button, {kControlTypeMMC}, {Generic, MMC}},
    {eControlKind::Button, {kControlTypeNoteOnOff, kControlTypeNoteOnOffAlt}, {Generic, MIDIChannel, NoteOn}},
    {eControlKind::Button, {kControlTypeProgramChange}, {Generic, MIDIChannel, Line, SnapshotValue, Button}},
    {eControlKind::Button, {kControlTypeDrumNote}, {Generic, MIDIChannel, DrumNote}},
    {eControlKind::Continuous, {kControlTypeDisabled}, {Generic}},
    {eControlKind::Continuous, {kControlTypeCC}, {Generic, MIDIChannel, CC, OfferedSnapshotValue, Pot}},
    {eControlKind::Continuous, {kControlTypeNRPN, kControlTypeRPN},
     {Generic, MIDIChannel, NRPN, OfferedSnapshotValue, Pot}},
    {eControlKind::Continuous, {kControlTypeSysEx}, {Generic, SysEx, SnapshotValue, Pot}},
    {eControlKind::Continuous, {kControlTypePitchBend}, {Generic, MIDIChannel, Pot}},
    {eControlKind::Continuous, {kControlTypeAftertouch}, {Generic, MIDIChannel, Spacer}},
};

// A new edit panel of each kind; null for the line and the spacer.
CEditPanel* NewPanel(ePanel panel)
{
    switch (panel)
    {
    case Generic:
        return new CGenericDialog;
    case MIDIChannel:
        return new CMIDIChannelDialog;
    case CC:
        return new CCCDialog;
    case NRPN:
        return new CNRPNDialog;
    case SnapshotValue:
    case OfferedSnapshotValue:
        return new CSnapValueDialog;
    case Pot:
        return new CPotDialog;
    case SysEx:
        return new CSysExDialog;
    case Button:
        return new CButtonDialog;
    case MMC:
        return new CMMCDialog;
    case NoteOn:
        return new CNoteOnDialog;
    case DrumNote:
        return new CDrumnoteDialog;
    case Line:
    case Spacer:
        break;
    }
    return nullptr;
}

const SStack* FindStack(eControlKind kind, eMIDIControlType type)
{
    const auto stack = std::find_if(std::begin(kStacks), std::end(kStacks), [&](const SStack& s) {
        return s.Kind == kind && std::find(s.Types.begin(), s.Types.end(), type) != s.Types.end();
    });
    return stack == std::end(kStacks) ? nullptr : stack;
}
} // namespace

eControlKind GetControlKind(int id)
{
    const IEditorHost& host = GetEditorHost();
    if (host.IsButtonID(id))
        return eControlKind::Button;
    if (host.IsContinuousID(id))
        return eControlKind::Continuous;
    return eControlKind::None;
}

std::vector<eMIDIControlType> GetTypeChoiceItems(int id)
{
    const IEditorHost& host = GetEditorHost();
    const eControlKind kind = GetControlKind(id);
    if (kind == eControlKind::None)
        return {};
    std::vector<eMIDIControlType> items = {kControlTypeDisabled, kControlTypeCC, kControlTypeNRPN, kControlTypeRPN};
    if (host.HasSysExControls())
        items.push_back(kControlTypeSysEx);
    if (kind == eControlKind::Button)
    {
        items.push_back(kControlTypeProgramChange);
        items.push_back(kControlTypeMMC);
        items.push_back(host.IsDrumPad(id) ? kControlTypeDrumNote : kControlTypeNoteOnOff);
    }
    else
    {
        if (host.CanSendPitchBend(id))
            items.push_back(kControlTypePitchBend);
        if (host.CanSendAftertouch(id))
            items.push_back(kControlTypeAftertouch);
    }
    return items;
}

std::vector<CEditPanel*> BuildPanelStack(wxWindow* window, const CPlacedControl& control)
{
    std::vector<CEditPanel*> panels;
    const int id = control.GetID();
    const SStack* stack = FindStack(GetControlKind(id), control.GetState()->GetControlType());
    if (!stack)
        return panels;
    wxSizer* sizer = window->GetSizer();
    for (ePanel kind : stack->Panels)
    {
        if (kind == Line)
        {
            sizer->Add(new wxStaticLine(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                       wxEXPAND);
            continue;
        }
        if (kind == Spacer)
        {
            sizer->Add(new wxPanel(window, wxID_ANY, wxDefaultPosition, wxSize(0, 15), wxTAB_TRAVERSAL | wxNO_BORDER,
                                   "panel"),
                       0, wxEXPAND);
            continue;
        }
        if (kind == OfferedSnapshotValue && !GetEditorHost().HasSnapshotValue(id))
            continue;
        CEditPanel* panel = NewPanel(kind);
        if (!panel)
            continue;
        const bool loaded = panel->Create(window);
        sizer->Add(panel, 0, wxEXPAND);
        if (!loaded)
            continue;
        if (auto* generic = dynamic_cast<CGenericDialog*>(panel))
            generic->SetTypeItems(GetTypeChoiceItems(id));
        panel->SetControl(control);
        panels.push_back(panel);
    }
    return panels;
}
