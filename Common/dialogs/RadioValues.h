#pragma once

#include <functional>
#include <utility>
#include <vector>

class wxRadioButton;

// Radio buttons that stand for numbers (a display format, an action, an
// MMC command). A group always keeps one radio selected, so a state
// without a radio of its own shows a hidden radio of the group instead.
class CRadioValues
{
public:
    void Add(wxRadioButton* radio, int value);
    // The hidden radio of the group.
    void SetNone(wxRadioButton* radio) { m_none = radio; }

    // Selects the radio of the value; false, and nothing selected, when no
    // radio stands for it.
    bool Select(int value);
    // Selects the hidden radio.
    void SelectNone();
    // The value of the selected radio; -1 for the hidden one.
    int GetSelected() const;
    wxRadioButton* Find(int value) const;

    void Enable(bool enable);
    // Takes the radios out of the layout.
    void Hide();

    // handler(value) runs when the user selects one of the radios.
    void Bind(std::function<void(int)> handler);

private:
    std::vector<std::pair<wxRadioButton*, int>> m_radios;
    wxRadioButton* m_none = nullptr;
};
