#include "Common/model/PlacedControl.h"

#include "Common/model/BaseControlState.h"
#include "Common/model/EditorTemplate.h"
#include "Common/model/IEditorHost.h"

CPlacedControl::CPlacedControl(int id, CBaseControlState* state) : ID(id)
{
    SetState(state);
}

CPlacedControl::CPlacedControl(CEditorTemplate& owner, int id) : ID(id), Template(&owner)
{
    SetState(owner.GetControl(id));
}

void CPlacedControl::Redraw(bool select)
{
    // The panel shows another template: its control with this ID is another.
    if (GetEditorHost().IsShownTemplate(Template))
        GetEditorHost().SelectControlOnPanel(GetID(), select);
}

void CPlacedControl::ShowInEditWindow(bool deferred)
{
    if (!GetEditorHost().IsShownTemplate(Template))
        return;
    GetEditorHost().ShowControlInEditWindow(*this, deferred);
    Redraw(true);
}

std::unique_ptr<CPlacedControl> CPlacedControl::CreateCopy() const
{
    auto copy = std::make_unique<CPlacedControl>();
    copy->ID = ID;
    copy->Template = Template;
    copy->SetState(State);
    return copy;
}

void CPlacedControl::SetState(CBaseControlState* state)
{
    State = state;
    // Only the pot kind, which follows the ID: a handle is made whenever a
    // control is selected, shown or edited, and looking at a control must
    // not change what it holds.
    if (State)
        State->PotKind = GetEditorHost().IsContinuousID(ID);
}

void CPlacedControl::CopyStateFrom(const CBaseControlState& state)
{
    if (!State)
        return;
    *State = state;
    SetState(State);
    // What the source's fields took, the target's may not; a control from
    // another model's template may hold what this product's dump does not.
    State->FitValuesToFields();
    GetEditorHost().FitToDump(*State);
    State->FitActionToType();
    State->ClampSnapshotValue();
}

