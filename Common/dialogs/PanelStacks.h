#pragma once

#include "Common/model/ControlTypes.h"

#include <vector>

class CEditPanel;
class CPlacedControl;
class wxWindow;

// Which stacks a control gets: the button kind's or the continuous kind's,
// as the product classes its ID; none for other IDs.
enum class eControlKind
{
    None,
    Button,
    Continuous,
};
eControlKind GetControlKind(int id);

// The types the Type choice offers a control, in order.
std::vector<eMIDIControlType> GetTypeChoiceItems(int id);

// Fills the window's sizer with the stack of panels for the control's kind
// and type, each bound to the control; the edit panels, top to bottom
// (none when the kind and type have no stack).
std::vector<CEditPanel*> BuildPanelStack(wxWindow* window, const CPlacedControl& control);
