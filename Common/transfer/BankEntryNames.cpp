#include "Common/transfer/BankEntryNames.h"

#include "Common/model/SysExHeader.h"
#include "Common/model/SysExStream.h"

#include <algorithm>
#include <cstddef>

std::optional<CBankEntryNames::SPlace> CBankEntryNames::PlaceOf(const CSysExStream& message)
{
    CSysExHeader header(CSysExHeader::kModelSarnix);
    int pos = 0;
    header.FromSysEx(message, &pos);
    if (pos != CSysExHeader::kLength || !header.HasMakerID())
        return std::nullopt;
    return SPlace{header.GetTemplateNumber(), header.GetBankFlag()};
}

bool CBankEntryNames::IsOne(std::vector<int> numbers, int others)
{
    std::sort(numbers.begin(), numbers.end());
    return std::unique(numbers.begin(), numbers.end()) - numbers.begin() + others == 1;
}

wxString CBankEntryNames::Describe(const std::vector<int>& numbers, int others, const wxString& other,
                                   const wxString& othersFormat) const
{
    wxString what = Describe(numbers);
    if (others > 0)
    {
        if (!what.empty())
            what += " and ";
        what += others == 1 ? other : wxString::Format(othersFormat, others);
    }
    return what;
}

bool CBankEntryNames::Note(const CSysExStream& message, std::vector<int>& numbers) const
{
    const std::optional<SPlace> place = PlaceOf(message);
    if (!place || !place->BankEntry)
        return false;
    numbers.push_back(Number(place->Place));
    return true;
}

wxString CBankEntryNames::Name(int number) const
{
    return wxString::Format(m_templates ? "entry %d" : "patch %d", number);
}

wxString CBankEntryNames::Describe(std::vector<int> numbers) const
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.empty())
        return wxString();
    if (numbers.size() == 1)
        return Name(numbers.front());
    // Runs of consecutive numbers, each "a" or "a to b".
    std::vector<wxString> runs;
    for (std::size_t i = 0; i < numbers.size();)
    {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (j == i)
            runs.push_back(wxString::Format("%d", numbers[i]));
        else if (j == i + 1)
        {
            runs.push_back(wxString::Format("%d", numbers[i]));
            runs.push_back(wxString::Format("%d", numbers[j]));
        }
        else
            runs.push_back(wxString::Format("%d to %d", numbers[i], numbers[j]));
        i = j + 1;
    }
    wxString text = m_templates ? "entries " : "patches ";
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == runs.size() ? " and " : ", ";
        text += runs[i];
    }
    return text;
}
