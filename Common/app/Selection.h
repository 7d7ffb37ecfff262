#pragma once

// Stand-in for the selection and the internal clipboard: the set itself
// and the questions the main window's menus ask of it. The clipboard's
// commands come with the device panel.

#include "Common/model/PlacedControl.h"

#include <memory>
#include <vector>

// An ordered set of copies of control handles, unique by control number.
class CSelection
{
public:
    CSelection() = default;
    CSelection(const CSelection& other);
    CSelection& operator=(const CSelection& other);
    ~CSelection() = default;

    // Nothing when a control with the same number is already there.
    void Add(const CPlacedControl& control);
    void Remove(const CPlacedControl& control);
    bool Contains(const CPlacedControl& control) const;
    void Clear();

    int GetCount() const { return static_cast<int>(m_controls.size()); }
    bool IsEmpty() const { return m_controls.empty(); }
    // Some control's number is one the product keeps fixed (imported controls).
    bool HasFixedControl() const;
    // With exactly one control, shows it in the control settings window.
    void EditSingle();

    const std::vector<std::unique_ptr<CPlacedControl>>& Controls() const { return m_controls; }

private:
    std::vector<std::unique_ptr<CPlacedControl>> m_controls;
};

// Whether the internal clipboard holds something that can go onto targets.
bool CanPasteClipboard(const CSelection& targets);
// Empties the internal clipboard.
void ClearClipboard();
