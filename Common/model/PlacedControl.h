#pragma once

#include <memory>

class CBaseControlState;
class CEditorTemplate;

// A control ID of a template paired with its state (not owned): the handle
// that the panel, the selection, the clipboard and the editing commands
// pass around. It knows the template that holds the state, so that an edit
// made through it goes to that template whichever one is shown by then.
// Never outlives the template it points into.
class CPlacedControl
{
public:
    CPlacedControl() = default;
    // A state of no template (a copy, an imported control); placed through
    // SetState.
    CPlacedControl(int id, CBaseControlState* state);
    // The template's control with this ID, placed through SetState.
    CPlacedControl(CEditorTemplate& owner, int id);
    virtual ~CPlacedControl() = default;
    CPlacedControl(const CPlacedControl&) = default;
    CPlacedControl& operator=(const CPlacedControl&) = default;

    // Selects the control on the device panel, or deselects it. Both only
    // while the panel shows the control's template.
    virtual void Redraw(bool select);
    // Shows the control in the control settings window. deferred (after a
    // change of control type): the window's pages are rebuilt at the next
    // idle poll. Selects the control on the panel in every case.
    virtual void ShowInEditWindow(bool deferred);
    virtual int GetID() const { return ID; }
    virtual CBaseControlState* GetState() { return State; }
    virtual const CBaseControlState* GetState() const { return State; }
    // The template that holds the state; null for a state of none.
    CEditorTemplate* GetTemplate() const { return Template; }
    // A new handle with the same ID, state and template, placed through
    // SetState.
    virtual std::unique_ptr<CPlacedControl> CreateCopy() const;

    // Stores the pointer; a state gets the pot kind of this ID and is
    // otherwise left as it is.
    void SetState(CBaseControlState* state);
    // Copies the state's fields into the pointed-to state, which then takes
    // the pot kind of this handle's ID, not the source's, and is fitted to
    // it: it keeps only what the product's dump holds, a note does not step,
    // the snapshot value is clamped.
    void CopyStateFrom(const CBaseControlState& state);

    CBaseControlState* State = nullptr;
    int ID = 0;
    CEditorTemplate* Template = nullptr;
};
