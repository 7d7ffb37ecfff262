#include "Common/dialogs/DrumnoteDialog.h"

#include "Common/app/HideControl.h"
#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/IEditorHost.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(CDrumnoteDialog, CEditPanel);

namespace
{
// A drum pad keeps its note in the low value and its curve in the high one.
const CommandCreator<CSetOffValueCommand> kSetNote;
const CommandCreator<CSetOnValueCommand> kSetCurve;
const CommandCreator<CSetDrumAutoOffTimeCommand> kSetAutoOff;
} // namespace

void CDrumnoteDialog::CreateControls()
{
    m_note = Find<NumberTextCtrl>("Note_Number");
    m_noteName = Find<wxStaticText>("ID_NOTENAME");
    m_curve = Find<NumberTextCtrl>("Velocity_Curve");
    m_autoOffLabel = Find<wxStaticText>("ID_AUTOOFFTEXT");
    m_autoOff = Find<NumberTextCtrl>("Auto_Off");
    m_offSyncLabel = Find<wxStaticText>("ID_OFFSYNCTEXT");
    m_offSync = Find<wxChoice>("Off_Sync");
    m_note->SetValidator(CNumberValidator());
    m_curve->SetValidator(CNumberValidator());
    m_autoOff->SetValidator(CNumberValidator());
    m_offSync->Bind(wxEVT_CHOICE, &CDrumnoteDialog::OnOffSync, this);
}

void CDrumnoteDialog::BindControl()
{
    // A time the dump does not hold would be lost by a save.
    const bool times = GetEditorHost().IsDrumPad(Control().GetID());
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_autoOffLabel, m_autoOff, m_offSyncLabel, m_offSync})
        HideControl(window, !times);
    if (!times)
        SizeFromLayout();
    BindNumber(m_note, kSetNote);
    BindNumber(m_curve, kSetCurve);
    BindNumber(m_autoOff, kSetAutoOff);
}

void CDrumnoteDialog::ShowState()
{
    const CBaseControlState& state = State();
    m_note->SetValue(state.GetOffValue());
    ShowLabel(m_noteName, GetNoteName(state.GetOffValue()));
    m_curve->SetValue(state.GetOnValue());
    m_autoOff->SetValue(state.GetDrumAutoOffTime());
    // A value without an item leaves the choice as it is.
    const int sync = state.GetDrumOffSync();
    if (sync >= 0 && sync < static_cast<int>(m_offSync->GetCount()) && m_offSync->GetSelection() != sync)
        m_offSync->SetSelection(sync);
}

void CDrumnoteDialog::OnOffSync(wxCommandEvent& event)
{
    if (HasControl() && event.GetInt() != State().GetDrumOffSync())
        Submit(std::make_unique<CSetDrumOffSyncCommand>(Control(), event.GetInt()));
}
