#include "Common/dialogs/RadioValues.h"

#include "Common/app/HideControl.h"

#include <wx/radiobut.h>

void CRadioValues::Add(wxRadioButton* radio, int value)
{
    if (radio)
        m_radios.emplace_back(radio, value);
}

bool CRadioValues::Select(int value)
{
    if (wxRadioButton* radio = Find(value))
    {
        if (!radio->GetValue())
            radio->SetValue(true);
        return true;
    }
    SelectNone();
    return false;
}

void CRadioValues::SelectNone()
{
    if (m_none && !m_none->GetValue())
        m_none->SetValue(true);
}

int CRadioValues::GetSelected() const
{
    for (const auto& [radio, value] : m_radios)
    {
        if (radio->GetValue())
            return value;
    }
    return -1;
}

wxRadioButton* CRadioValues::Find(int value) const
{
    for (const auto& [radio, v] : m_radios)
    {
        if (v == value)
            return radio;
    }
    return nullptr;
}

void CRadioValues::Enable(bool enable)
{
    for (const auto& entry : m_radios)
        entry.first->Enable(enable);
}

void CRadioValues::Hide()
{
    for (const auto& entry : m_radios)
        HideControl(entry.first, true);
}

void CRadioValues::Bind(std::function<void(int)> handler)
{
    for (const auto& [radio, value] : m_radios)
    {
        radio->Bind(wxEVT_RADIOBUTTON, [handler, value = value](wxCommandEvent&) { handler(value); });
    }
}
