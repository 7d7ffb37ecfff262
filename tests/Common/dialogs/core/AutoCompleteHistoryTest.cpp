#include "Common/dialogs/AutoCompleteHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace
{
using History = std::vector<std::string>;

struct Step
{
    bool WholeText; // AddAutoCompleteText, else AddAutoCompleteWord
    const char* Input;
};

struct HistoryCase
{
    const char* Name;
    std::vector<Step> Steps;
    History Expected;
};

const HistoryCase kCases[] = {
    {"two characters are too short", {{false, "EQ"}, {false, "EQ   "}, {true, "EQ"}}, {}},
    {"trailing white space is dropped", {{false, "Res "}, {false, "Gain\t\n"}}, {"Res", "Gain"}},
    {"leading blanks stay", {{false, "  Pan"}}, {"  Pan"}},
    {"a word differing in case replaces the old one", {{false, "CUTOFF"}, {false, "Cutoff"}},
     {"Cutoff"}},
    {"a word already present moves to the end",
     {{false, "Filter"}, {false, "Cutoff"}, {false, "filter"}}, {"Cutoff", "filter"}},
    {"a name of several words adds the name, then each word", {{true, "Filter Cutoff"}},
     {"Filter Cutoff", "Filter", "Cutoff"}},
    {"a one-word name is added once", {{true, "Volume"}, {true, "Volume  "}}, {"Volume"}},
    {"short words of a name are skipped", {{true, "Osc  2 Level"}},
     {"Osc  2 Level", "Osc", "Level"}},
    {"words of one name replace each other", {{true, "Filter filter"}},
     {"Filter filter", "filter"}},
    {"tabs do not split a name", {{true, "Amp\tGain"}}, {"Amp\tGain"}},
    {"an entry replaced in the middle goes to the end",
     {{false, "Filter"}, {false, "Cutoff"}, {false, "Resonance"}, {false, "CUTOFF"}},
     {"Filter", "Resonance", "CUTOFF"}},
    {"a name added again moves with its words", {{true, "Filter Cutoff"}, {false, "Gain"}, {true, "filter cutoff"}},
     {"Gain", "filter cutoff", "filter", "cutoff"}},
    {"trailing white space goes before the comparison", {{false, "Gain"}, {false, "gain \t"}}, {"gain"}},
    {"leading blanks make another word", {{false, "Pan"}, {false, "  pan"}}, {"Pan", "  pan"}},
};

TEST(AutoCompleteHistory, KeepsEachWordOnceMostRecentLast)
{
    for (const HistoryCase& row : kCases)
    {
        SCOPED_TRACE(row.Name);
        ClearAutoCompleteHistory();
        for (const Step& step : row.Steps)
        {
            if (step.WholeText)
                AddAutoCompleteText(step.Input);
            else
                AddAutoCompleteWord(step.Input);
        }
        History history;
        for (const wxString& entry : AutoCompleteHistory())
            history.push_back(entry.utf8_string());
        EXPECT_EQ(history, row.Expected);
    }
    ClearAutoCompleteHistory();
}

// The history as the words were added, found by going through it.
void AddByLookingThrough(History& history, std::string word)
{
    word.erase(word.find_last_not_of(" \t\n") + 1);
    if (word.size() <= 2)
        return;
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const auto same = std::find_if(history.begin(), history.end(),
                                   [&](const std::string& entry) { return lower(entry) == lower(word); });
    if (same != history.end())
        history.erase(same);
    history.push_back(word);
}

TEST(AutoCompleteHistory, ManyWordsInAnyCaseAreEachKeptOnceMostRecentLast)
{
    // Words of a small pool, again and again, in changing case.
    std::mt19937 random(26);
    std::uniform_int_distribution<int> pick(0, 299);
    std::bernoulli_distribution upper(0.3);
    ClearAutoCompleteHistory();
    History expected;
    for (int i = 0; i < 5000; ++i)
    {
        std::string word = "Level " + std::to_string(pick(random));
        for (char& c : word)
        {
            if (upper(random))
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (i % 7 == 0)
            word += "  ";
        AddAutoCompleteWord(word);
        AddByLookingThrough(expected, word);
    }
    History history;
    for (const wxString& entry : AutoCompleteHistory())
        history.push_back(entry.utf8_string());
    EXPECT_EQ(history, expected);
    ClearAutoCompleteHistory();
}
} // namespace
