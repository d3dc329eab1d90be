/*
 * Gives chord intervals in fixed-size storage. A static copy of the quality interval table is
 * built on the first call; after that, lookups scan it by quality id and append extension
 * intervals in place, so no heap allocation happens. A quality the table lacks falls back to the
 * intervals getChordIntervals gives for an empty quality.
 */
#include "theory/ChordIntervalList.h"

#include <algorithm>
#include <vector>

#include "theory/ChordQualities.h"

namespace harvane
{

namespace
{
    struct FixedQualityIntervals
    {
        juce::String id;
        ChordIntervalList intervals;
    };

    /** The quality table's intervals in fixed storage, copied once so later reads never
        allocate. Built from the one table of chord qualities, so every quality it knows plays
        with its own tones. */
    const std::vector<FixedQualityIntervals>& qualityIntervalsFixed()
    {
        // Built on the first call through the language's thread-safe static initialisation. Rows
        // keep the table's order, so find_if returns the first row whose id matches.
        static const auto table = []
        {
            std::vector<FixedQualityIntervals> rows;
            for (const auto& row : qualityIntervalTable())
                rows.push_back ({ row.id, makeChordIntervalList (row.intervals) });
            return rows;
        }();

        return table;
    }

    const ChordIntervalList& unknownQualityIntervals()
    {
        // getChordIntervals reads an empty quality as a major triad, so this holds 0 4 7.
        static const auto intervals = makeChordIntervalList (getChordIntervals ({}, {}));
        return intervals;
    }

    bool holds (const ChordIntervalList& list, int interval) noexcept
    {
        return std::find (list.begin(), list.end(), interval) != list.end();
    }
}

ChordIntervalList makeChordIntervalList (const std::vector<int>& intervals) noexcept
{
    ChordIntervalList list;
    for (auto interval : intervals)
        if (list.size < ChordIntervalList::capacity)
            list.values[(size_t) list.size++] = interval;
    return list;
}

ChordIntervalList lookUpChordIntervals (const juce::String& quality,
                                        const juce::StringArray& extensions) noexcept
{
    const auto& table = qualityIntervalsFixed();
    const auto row = std::find_if (table.begin(), table.end(),
                                   [&] (const FixedQualityIntervals& r) { return r.id == quality; });

    auto list = row != table.end() ? row->intervals : unknownQualityIntervals();

    for (const auto& token : extensions)
    {
        for (const auto& option : extensionOptions())
        {
            if (option.id != token)
                continue;

            // Skips an interval the list already holds and drops any past 16 entries. The inner
            // loop stops at the first matching option, and an unknown token adds nothing. Example:
            // "7" with "b9" appends 13 to 0 4 7 10.
            if (! holds (list, option.semitones) && list.size < ChordIntervalList::capacity)
                list.values[(size_t) list.size++] = option.semitones;

            break;
        }
    }

    return list;
}

} // namespace harvane
