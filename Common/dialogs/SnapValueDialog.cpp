#include "Common/dialogs/SnapValueDialog.h"

#include "Common/app/EditorApp.h"
#include "Common/app/MainFrame.h"
#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/ControlEditCommands.h"
#include "Common/dialogs/NumberTextCtrl.h"
#include "Common/dialogs/TextValidators.h"
#include "Common/model/IEditorHost.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSnapValueDialog, CEditPanel);

namespace
{
const CommandCreator<CSetSnapshotValueCommand> kSetSnapshotValue;
}

void CSnapValueDialog::CreateControls()
{
    m_label = Find<wxStaticText>("ID_SNAPLABEL");
    m_value = Find<NumberTextCtrl>("Snapshot_Value");
    // Without automatic snapshots the value is only what the control starts at.
    if (!GetEditorHost().HasAutoSnapshot())
        m_label->SetLabel("Default value:");
    m_value->SetValidator(CNumberValidator());
}

void CSnapValueDialog::SizeFromLayout()
{
    CEditPanel::SizeFromLayout();
    Centre();
}

void CSnapValueDialog::BindControl()
{
    BindNumber(m_value, kSetSnapshotValue);
    if (CMainFrame* window = wxGetApp().GetMainWindow())
    {
        window->SetSnapshotObserver(this);
        window->AddActionObserver(this);
    }
}

void CSnapValueDialog::Notify()
{
    RefreshPanel();
}

void CSnapValueDialog::ShowState()
{
    const CBaseControlState& state = State();
    m_value->SetRange(state.GetOffValue(), state.GetOnValue());
    m_value->SetValue(state.GetSnapshotValue());
    if (GetEditorHost().IsButtonID(Control().GetID()))
        m_value->Enable(state.Action != kButtonActionNormal);
}
