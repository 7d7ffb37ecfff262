#pragma once

#include "Common/model/PlacedControl.h"

#include <memory>
#include <vector>

class CEditorTemplate;

// An ordered set of controls of the device picture: owned copies of their
// handles, unique by control number, in the order they were added. The
// device panel keeps its selection, its pressed and rubber-band sets and
// its drag copy in one; the internal clipboard is one too. The states the
// handles point at are never owned here.
class CSelection
{
public:
    CSelection() = default;
    CSelection(const CSelection& other);
    // Equal sets (by control number) keep their own handles.
    CSelection& operator=(const CSelection& other);
    ~CSelection() = default;

    // Nothing when a control with the same number is already there, even
    // when this handle points at another state.
    void Add(const CPlacedControl& control);
    // Adds each of the other's controls in its order; the other's count.
    int AddAll(const CSelection& other);
    // Remove and Contains need the same number and the same state.
    void Remove(const CPlacedControl& control);
    bool Contains(const CPlacedControl& control) const;
    void Clear();

    // Same count, and every number of this set is in the other; order and
    // states are not compared.
    bool operator==(const CSelection& other) const;
    bool operator!=(const CSelection& other) const { return !(other == *this); }

    int GetCount() const { return static_cast<int>(m_controls.size()); }
    bool IsEmpty() const { return m_controls.empty(); }
    // Some control's number is one the product keeps fixed (imported
    // controls): never a target of a paste, cut or delete.
    bool HasFixedControl() const;
    // Whether this set, as the source, can be pasted onto the targets:
    // same count, no fixed target, and each target, paired by position,
    // takes its source's state.
    bool CanPaste(const CSelection& targets) const;
    // With exactly one control, shows it in the control settings window.
    void EditSingle();
    // The same control numbers, bound to that template's states.
    std::unique_ptr<CSelection> BindToTemplate(CEditorTemplate& editorTemplate) const;

    const std::vector<std::unique_ptr<CPlacedControl>>& Controls() const { return m_controls; }
    CPlacedControl& operator[](int index) const { return *m_controls.at(static_cast<std::size_t>(index)); }

private:
    std::vector<std::unique_ptr<CPlacedControl>> m_controls;
};
