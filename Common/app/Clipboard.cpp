#include "Common/app/Clipboard.h"

#include "Common/app/ClearCommand.h"
#include "Common/app/PasteCommand.h"
#include "Common/app/Selection.h"
#include "Common/model/BaseControlState.h"

#include <algorithm>

namespace
{
struct SClipboard
{
    CSelection Controls;
    ControlStateCopies States;
};

SClipboard& Clipboard()
{
    static SClipboard clipboard;
    return clipboard;
}

wxString Described(const wxString& description, int count)
{
    return count > 1 ? description + "s" : description;
}

// A pair of sets with copies of their own states that frees both when it
// goes.
struct STemporaryCopies
{
    explicit STemporaryCopies(const CSelection& source) { CopyControls(source, Controls, States); }
    ~STemporaryCopies() { ClearControlCopies(Controls, States); }
    STemporaryCopies(const STemporaryCopies&) = delete;
    STemporaryCopies& operator=(const STemporaryCopies&) = delete;

    CSelection Controls;
    ControlStateCopies States;
};
}

void CopySelection(const CSelection& selection)
{
    CopyControls(selection, Clipboard().Controls, Clipboard().States);
}

std::unique_ptr<CMetaCommand> CutSelection(const CSelection& selection)
{
    return CutControls(selection, Clipboard().Controls, Clipboard().States);
}

std::unique_ptr<CMetaCommand> PasteSelection(const CSelection& targets)
{
    return PasteControls(targets, Clipboard().Controls);
}

std::unique_ptr<CMetaCommand> DeleteSelection(const CSelection& selection)
{
    auto meta = std::make_unique<CMetaCommand>(Described("Delete Control", selection.GetCount()));
    AddClearCommands(selection, *meta);
    return meta;
}

bool CanPasteClipboard(const CSelection& targets)
{
    return Clipboard().Controls.CanPaste(targets);
}

std::unique_ptr<CMetaCommand> SwapControls(const CSelection& a, const CSelection& b)
{
    // Both copies are taken before anything runs, so the exchange is exact.
    const STemporaryCopies copiesOfA(a);
    const STemporaryCopies copiesOfB(b);
    auto meta = std::make_unique<CMetaCommand>("Swap controls");
    meta->Add(PasteControls(b, copiesOfA.Controls));
    meta->Add(PasteControls(a, copiesOfB.Controls));
    return meta;
}

std::unique_ptr<CMetaCommand> MoveControl(const CSelection& from, const CSelection& onto)
{
    const STemporaryCopies copies(from);
    auto meta = std::make_unique<CMetaCommand>("Move control");
    meta->Add(PasteControls(onto, copies.Controls));
    // The clears run after the pastes: a control in both sets ends cleared.
    meta->Add(DeleteSelection(from));
    return meta;
}

void CopyControls(const CSelection& source, CSelection& copies, ControlStateCopies& states)
{
    // Built aside first: the source may be the set being replaced.
    CSelection newCopies;
    ControlStateCopies newStates;
    for (const auto& control : source.Controls())
    {
        const CBaseControlState* state = control->GetState();
        if (!state)
            continue;
        newStates.push_back(std::make_unique<CBaseControlState>(*state));
        newCopies.Add(CPlacedControl(control->GetID(), newStates.back().get()));
    }
    ClearControlCopies(copies, states);
    copies.AddAll(newCopies);
    states = std::move(newStates);
}

std::unique_ptr<CMetaCommand> CutControls(const CSelection& source, CSelection& copies, ControlStateCopies& states)
{
    CopyControls(source, copies, states);
    auto meta = std::make_unique<CMetaCommand>(Described("Cut Control", source.GetCount()));
    AddClearCommands(source, *meta);
    return meta;
}

std::unique_ptr<CMetaCommand> PasteControls(const CSelection& targets, const CSelection& source)
{
    auto meta = std::make_unique<CMetaCommand>(Described("Paste Control", targets.GetCount()));
    const int count = std::min(source.GetCount(), targets.GetCount());
    for (int i = 0; i < count; ++i)
    {
        if (const CBaseControlState* state = source[i].GetState())
            meta->Add(std::make_unique<CPasteCommand>(targets[i], *state));
    }
    return meta;
}

void AddClearCommands(const CSelection& selection, CMetaCommand& meta)
{
    for (const auto& control : selection.Controls())
        meta.Add(std::make_unique<CClearCommand>(*control));
}

void ClearControlCopies(CSelection& copies, ControlStateCopies& states)
{
    copies.Clear();
    states.clear();
}

void ClearClipboard()
{
    ClearControlCopies(Clipboard().Controls, Clipboard().States);
}

const CSelection& GetClipboard()
{
    return Clipboard().Controls;
}
