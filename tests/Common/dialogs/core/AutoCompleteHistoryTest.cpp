#include "Common/dialogs/AutoCompleteHistory.h"

#include <gtest/gtest.h>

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
} // namespace
