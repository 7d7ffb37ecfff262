#include "Common/dialogs/AutoCompleteHistory.h"

#include "Common/plugins/StringAbbreviator.h"

#include <list>
#include <map>

namespace
{
// The entries, most recent last, and where each one stands by its
// lower-case form: a word is found without going through the list.
struct CHistory
{
    std::list<wxString> Entries;
    std::map<wxString, std::list<wxString>::iterator> Places;
};

CHistory& History()
{
    static CHistory history;
    return history;
}
} // namespace

std::vector<wxString> AutoCompleteHistory()
{
    const std::list<wxString>& entries = History().Entries;
    return {entries.begin(), entries.end()};
}

void AddAutoCompleteWord(const wxString& text)
{
    wxString word = text;
    word.Trim(true);
    if (word.length() <= 2)
        return;

    CHistory& history = History();
    const auto [place, added] = history.Places.try_emplace(word.Lower());
    if (!added)
        history.Entries.erase(place->second);
    place->second = history.Entries.insert(history.Entries.end(), word);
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
    History().Places.clear();
    History().Entries.clear();
}
