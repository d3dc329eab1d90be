#include "theory/MeterGroupings.h"

#include <initializer_list>
#include <vector>

namespace harvane
{

namespace
{
    BeatGrouping makeGrouping (std::initializer_list<int> sizes)
    {
        BeatGrouping grouping;

        for (auto size : sizes)
            grouping.groupSizes[(size_t) grouping.groupCount++] = size;

        return grouping;
    }

    /** The meters whose bars divide into groups of unequal or triple beats, their usual feel
        first, then the other ways musicians count them.
    */
    struct MeterRow
    {
        int numerator;
        int denominator;
        BeatGrouping defaultGrouping;
        std::vector<BeatGrouping> choices;
    };

    const std::vector<MeterRow>& getMeterTable()
    {
        static const std::vector<MeterRow> table
        {
            { 5,  4, makeGrouping ({ 3, 2 }),       { makeGrouping ({ 3, 2 }), makeGrouping ({ 2, 3 }) } },
            { 6,  4, makeGrouping ({ 3, 3 }),       {} },
            { 7,  4, makeGrouping ({ 4, 3 }),       { makeGrouping ({ 4, 3 }), makeGrouping ({ 3, 4 }) } },
            { 5,  8, makeGrouping ({ 2, 3 }),       { makeGrouping ({ 2, 3 }), makeGrouping ({ 3, 2 }) } },
            { 6,  8, makeGrouping ({ 3, 3 }),       {} },
            { 7,  8, makeGrouping ({ 2, 2, 3 }),    { makeGrouping ({ 2, 2, 3 }), makeGrouping ({ 3, 2, 2 }),
                                                      makeGrouping ({ 2, 3, 2 }) } },
            { 9,  8, makeGrouping ({ 3, 3, 3 }),    { makeGrouping ({ 3, 3, 3 }), makeGrouping ({ 2, 2, 2, 3 }) } },
            { 12, 8, makeGrouping ({ 3, 3, 3, 3 }), {} },
        };

        return table;
    }

    const MeterRow* findMeter (int numerator, int denominator)
    {
        for (const auto& row : getMeterTable())
            if (row.numerator == numerator && row.denominator == denominator)
                return &row;

        return nullptr;
    }

    /** A choice is one to four groups of at least one beat each. Anything else (no choice, a
        count beyond the four slots, an empty or negative group) cannot divide a bar, so the
        meter's own feel stands in for it rather than letting the accent grid read past the
        slots or walk backwards.
    */
    bool isUsableChoice (const BeatGrouping& chosen)
    {
        if (chosen.groupCount < 1 || chosen.groupCount > (int) chosen.groupSizes.size())
            return false;

        for (int i = 0; i < chosen.groupCount; ++i)
            if (chosen.groupSizes[(size_t) i] < 1)
                return false;

        return true;
    }
}

bool operator== (const BeatGrouping& a, const BeatGrouping& b)
{
    if (a.groupCount != b.groupCount)
        return false;

    const auto counted = juce::jlimit (0, (int) a.groupSizes.size(), (int) a.groupCount);

    for (int i = 0; i < counted; ++i)
        if (a.groupSizes[(size_t) i] != b.groupSizes[(size_t) i])
            return false;

    return true;
}

bool operator!= (const BeatGrouping& a, const BeatGrouping& b)
{
    return ! (a == b);
}

BeatGrouping beatGroupingForMeter (int numerator, int denominator)
{
    if (const auto* row = findMeter (numerator, denominator))
        return row->defaultGrouping;

    // A plain meter is felt as one group spanning the whole bar.
    return makeGrouping ({ juce::jmax (1, numerator) });
}

BeatGrouping effectiveBeatGrouping (const BeatGrouping& chosen, int numerator, int denominator)
{
    return isUsableChoice (chosen) ? chosen : beatGroupingForMeter (numerator, denominator);
}

TimeSigGrouping makeTimeSigGrouping (int numerator, int denominator)
{
    TimeSigGrouping result;
    const auto* row = findMeter (numerator, denominator);

    if (row == nullptr || row->choices.empty())
    {
        result.options[0] = beatGroupingForMeter (numerator, denominator);
        result.optionCount = 1;
        return result;
    }

    result.optionCount = 0;

    for (const auto& choice : row->choices)
        result.options[(size_t) result.optionCount++] = choice;

    return result;
}

} // namespace harvane
