#pragma once

// The internal clipboard (not the system's) and the edits that cut, copy,
// paste, delete, swap and move controls. Each edit is built as one
// CMetaCommand that the caller submits to the current template, so it is
// one undo step; nothing changes before it is submitted.

#include "Common/model/MetaCommand.h"

#include <memory>
#include <vector>

class CBaseControlState;
class CSelection;

// Copies of states that a set of handles is bound to, owned here.
using ControlStateCopies = std::vector<std::unique_ptr<CBaseControlState>>;

// The clipboard receives copies of the controls' states, in their order.
void CopySelection(const CSelection& selection);
// Copies at once; the controls are cleared when the command runs.
std::unique_ptr<CMetaCommand> CutSelection(const CSelection& selection);
// The clipboard's controls onto the targets, paired by position.
std::unique_ptr<CMetaCommand> PasteSelection(const CSelection& targets);
std::unique_ptr<CMetaCommand> DeleteSelection(const CSelection& selection);
bool CanPasteClipboard(const CSelection& targets);
// Exchanges the settings of a and b; the clipboard is not touched.
std::unique_ptr<CMetaCommand> SwapControls(const CSelection& a, const CSelection& b);
// Onto receives from's settings, then from is cleared; the clipboard is
// not touched.
std::unique_ptr<CMetaCommand> MoveControl(const CSelection& from, const CSelection& onto);

// Replaces copies and states with copies of the source's states, the
// handles of copies bound to them.
void CopyControls(const CSelection& source, CSelection& copies, ControlStateCopies& states);
std::unique_ptr<CMetaCommand> CutControls(const CSelection& source, CSelection& copies, ControlStateCopies& states);
// Source control i onto target i. Only as many as both sets hold.
std::unique_ptr<CMetaCommand> PasteControls(const CSelection& targets, const CSelection& source);
void AddClearCommands(const CSelection& selection, CMetaCommand& meta);
void ClearControlCopies(CSelection& copies, ControlStateCopies& states);
void ClearClipboard();

// What the clipboard holds (tests, and the main window's new template
// from a selection).
const CSelection& GetClipboard();
