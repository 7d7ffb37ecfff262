#include "Common/dialogs/NumberTextCtrl.h"

#include "Common/dialogs/CommandCreator.h"
#include "Common/dialogs/IntegerText.h"
#include "Common/model/IEditorHost.h"
#include "Common/model/PlacedControl.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(NumberTextCtrl, wxTextCtrl);

NumberTextCtrl::NumberTextCtrl()
{
    BindEvents();
}

NumberTextCtrl::NumberTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& position,
                               const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, position, size, style)
{
    BindEvents();
}

void NumberTextCtrl::BindEvents()
{
    Bind(wxEVT_KILL_FOCUS, &NumberTextCtrl::OnKillFocus, this);
    Bind(wxEVT_CHAR, &NumberTextCtrl::OnChar, this);
}

void NumberTextCtrl::SetCommandCreator(const ICommandCreator* creator, const CPlacedControl* control)
{
    m_creator = creator;
    m_control = control;
    if (m_enterBound)
        return;
    SetWindowStyleFlag(GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    // Return reaches the field as a text-enter event where the toolkit
    // keeps it from the character handler.
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
        Commit();
        event.Skip();
    });
    m_enterBound = true;
}

void NumberTextCtrl::SetRange(int min, int max)
{
    m_min = min;
    m_max = max;
}

void NumberTextCtrl::SetValue(int value)
{
    // Panels show their state at every paint, and typing repaints: an entry
    // being typed stays until it is finished or the value itself changes.
    if (value == m_value && HasFocus())
        return;
    m_value = value;
    ShowValue();
}

void NumberTextCtrl::ShowValue()
{
    const wxString text = wxString::Format("%d", m_value);
    // No text event, and the cursor stays where it is while nothing changes.
    if (GetValue() != text)
        ChangeValue(text);
}

int NumberTextCtrl::GetNumber() const
{
    return ReadInteger(GetValue()).value_or(0);
}

bool NumberTextCtrl::IsValid() const
{
    const std::optional<int> number = ReadInteger(GetValue());
    return number && *number >= std::min(m_min, m_max) && *number <= std::max(m_min, m_max);
}

void NumberTextCtrl::Commit()
{
    if (m_creator && m_control && IsValid())
    {
        const int number = GetNumber();
        const int shown = m_value;
        // Set first: the submit refreshes the panels, which may show it again.
        m_value = number;
        if (number != shown)
            GetEditorHost().SubmitCommand(m_control->GetTemplate(), m_creator->Create(*m_control, number));
    }
    ShowValue();
}

void NumberTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    Commit();
    event.Skip();
}

void NumberTextCtrl::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN)
        Commit();
    event.Skip();
}
