// The name auto-completion history as conversions and plug-in imports feed
// it: the names of a history of N distinct names added again, one name (and
// its words) at a time. The cost of one addition stays flat as N grows.
//   build/release/bench/bench_autocomplete_history
#include "Common/dialogs/AutoCompleteHistory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <wx/string.h>

namespace
{
// Names of three words, each name and each number word distinct.
std::vector<wxString> Names(std::int64_t count)
{
    std::vector<wxString> names;
    names.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        names.push_back(wxString::Format("Filter Cutoff %lld", static_cast<long long>(i)));
    return names;
}

void AddKnownName(benchmark::State& state)
{
    const std::vector<wxString> names = Names(state.range(0));
    ClearAutoCompleteHistory();
    for (const wxString& name : names)
        AddAutoCompleteText(name);
    std::size_t next = 0;
    for (auto _ : state)
    {
        AddAutoCompleteText(names[next]);
        next = (next + 1) % names.size();
    }
    state.SetComplexityN(state.range(0));
    ClearAutoCompleteHistory();
}
BENCHMARK(AddKnownName)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity();
}
