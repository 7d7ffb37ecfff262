#include "Common/dialogs/ChoiceValues.h"

#include <wx/choice.h>

namespace
{
class CValueData : public wxClientData
{
public:
    explicit CValueData(int value) : Value(value) {}
    const int Value;
};
} // namespace

void AppendValue(wxChoice* choice, const wxString& text, int value)
{
    choice->Append(text, new CValueData(value));
}

int GetValue(const wxChoice* choice, int item)
{
    if (item < 0 || item >= static_cast<int>(choice->GetCount()))
        return -1;
    const auto* data = static_cast<const CValueData*>(choice->GetClientObject(static_cast<unsigned>(item)));
    return data ? data->Value : -1;
}

int GetSelectedValue(const wxChoice* choice)
{
    return GetValue(choice, choice->GetSelection());
}

int SelectIndex(wxChoice* choice, int index)
{
    if (index >= 0 && index < static_cast<int>(choice->GetCount()) && choice->GetSelection() != index)
        choice->SetSelection(index);
    return choice->GetSelection();
}

bool SelectValue(wxChoice* choice, int value)
{
    for (unsigned item = 0; item < choice->GetCount(); ++item)
    {
        if (GetValue(choice, static_cast<int>(item)) == value)
        {
            SelectIndex(choice, static_cast<int>(item));
            return true;
        }
    }
    return false;
}
