#pragma once

#include <memory>

class CBaseControlState;

// A control ID of the current template paired with its state (not owned):
// the handle that the panel, the selection, the clipboard and the editing
// commands pass around. Never outlives the template it points into.
class CPlacedControl
{
public:
    CPlacedControl() = default;
    // Places the state through SetState.
    CPlacedControl(int id, CBaseControlState* state);
    virtual ~CPlacedControl() = default;
    CPlacedControl(const CPlacedControl&) = default;
    CPlacedControl& operator=(const CPlacedControl&) = default;

    // Selects the control on the device panel, or deselects it.
    virtual void Redraw(bool select);
    // Shows the control in the control settings window. deferred (after a
    // change of control type): the window's pages are rebuilt at the next
    // idle poll. Selects the control on the panel in every case.
    virtual void ShowInEditWindow(bool deferred);
    virtual int GetID() const { return ID; }
    virtual CBaseControlState* GetState() { return State; }
    virtual const CBaseControlState* GetState() const { return State; }
    // A new handle with the same ID and state, placed through SetState.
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
};
