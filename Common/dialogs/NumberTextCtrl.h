#pragma once

#include <wx/textctrl.h>

class CPlacedControl;
class ICommandCreator;

// An integer field of the edit panels and dialogs. Typing changes nothing;
// a finished entry (focus leaves the field, or Return) that is a number in
// the field's range and differs from the value shown becomes one command
// for the bound control, submitted to the template that holds it. Anything
// else quietly shows the last value again.
// The layouts create these fields as text controls of this class.
class NumberTextCtrl : public wxTextCtrl
{
public:
    NumberTextCtrl();
    NumberTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0);

    // Entries become creator's command for control (both not owned, both
    // must outlive the binding); null for either unbinds the field.
    void SetCommandCreator(const ICommandCreator* creator, const CPlacedControl* control);
    // The accepted range; the bounds may come in either order.
    void SetRange(int min, int max);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }

    using wxTextCtrl::SetValue;
    // Shows the value; a later entry is compared with it. While the field
    // has the focus the text is left alone unless the value changed.
    void SetValue(int value);
    int GetShownValue() const { return m_value; }
    // The text as a base-10 integer (0 when it is not one).
    int GetNumber() const;
    // The whole text is an integer inside the range.
    bool IsValid() const;
    // Finishes an entry.
    void Commit();

private:
    void BindEvents();
    void ShowValue();
    void OnKillFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);

    const ICommandCreator* m_creator = nullptr;
    const CPlacedControl* m_control = nullptr;
    int m_value = 0;
    int m_max = 127;
    int m_min = 0;
    bool m_enterBound = false;

    wxDECLARE_DYNAMIC_CLASS(NumberTextCtrl);
};
