#include "Common/dialogs/AutoCompleteHistory.h"

#include "Common/plugins/StringAbbreviator.h"

#include <algorithm>

namespace
{
std::vector<wxString>& History()
{
    static std::vector<wxString> history;
    return history;
}
} // namespace

const std::vector<wxString>& AutoCompleteHistory()
{
    return History();
}

void AddAutoCompleteWord(const wxString& text)
{
    wxString word = text;
    word.Trim(true);
    if (word.length() <= 2)
        return;

    std::vector<wxString>& history = History();
    const wxString key = word.Lower();
    const auto same = std::find_if(history.begin(), history.end(),
                                   [&](const wxString& entry) { return entry.Lower() == key; });
    if (same != history.end())
        history.erase(same);
    history.push_back(word);
}

void AddAutoCompleteText(const wxString& text)
{
    AddAutoCompleteWord(text);
    const StringAbbreviator::WordList words = StringAbbreviator::SplitWords(text);
    if (words.size() >= 2)
    {
        for (const wxString& word : words)
            AddAutoCompleteWord(word);
    }
}

void ClearAutoCompleteHistory()
{
    History().clear();
}
