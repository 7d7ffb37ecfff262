#pragma once

#include <span>

// A run of control IDs or state indexes from First to Last, counting down
// when Last is below First.
struct IDRun
{
    int First;
    int Last;

    constexpr bool Holds(int id) const
    {
        return First <= Last ? id >= First && id <= Last : id >= Last && id <= First;
    }
    constexpr int Length() const { return (First <= Last ? Last - First : First - Last) + 1; }
};

// How a model numbers its controls. IDs 0 to MaxControlID are pot-kind
// where a pot run holds them and button-kind otherwise. The record runs
// name the state each record of the dump holds, in dump order; states past
// MaxControlID hold the records that belong to no control.
struct CModelIDTable
{
    int DumpLength;
    int MaxControlID;
    std::span<const IDRun> PotRuns;
    std::span<const IDRun> RecordRuns;

    constexpr bool IsPotID(int id) const
    {
        for (const IDRun& run : PotRuns)
        {
            if (run.Holds(id))
                return true;
        }
        return false;
    }
    constexpr bool IsButtonID(int id) const { return id >= 0 && id <= MaxControlID && !IsPotID(id); }

    constexpr int StateCount() const
    {
        int count = 0;
        for (const IDRun& run : RecordRuns)
            count += run.Length();
        return count;
    }

    // Calls visit(index) for every record's state, in dump order.
    template <class Visit>
    constexpr void ForEachRecord(Visit visit) const
    {
        for (const IDRun& run : RecordRuns)
        {
            const int step = run.First <= run.Last ? 1 : -1;
            for (int index = run.First;; index += step)
            {
                visit(index);
                if (index == run.Last)
                    break;
            }
        }
    }
};
