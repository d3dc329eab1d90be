/*
 * Turns a chord quality id plus extension tokens into a fixed-capacity ChordIntervalList. A table
 * built on first use pairs each listed quality id with the intervals getChordIntervals gives it.
 * Lookups then copy a row instead of asking getChordIntervals again. An id missing from the table
 * takes the intervals getChordIntervals returns for an empty id. Each recognised extension appends
 * its semitones unless the list already holds them or is full.
 */
#include "audio/ChordIntervalList.h"

#include <algorithm>
#include <vector>

#include "theory/ChordQualities.h"

namespace harvane
{

namespace
{
    struct QualityIntervals
    {
        juce::String quality;
        ChordIntervalList intervals;
    };

    /** Every quality id of the chord vocabulary with the intervals the quality table gives it,
        copied once so that later reads never allocate. */
    const std::vector<QualityIntervals>& qualityIntervalTable()
    {
        // The function-local static is built once, on the first call, and later calls only read
        // it.
        static const auto table = []
        {
            std::vector<QualityIntervals> rows;
            for (const auto* id : { "maj", "min", "7", "maj7", "min7", "sus4", "sus2", "6", "aug", "dim",
                                    "m7b5", "dim7", "it6", "fr6", "ger6", "minmaj7", "min6", "augmaj7",
                                    "7b5", "min9", "m9", "add9" })
                rows.push_back ({ id, makeChordIntervalList (getChordIntervals (id, {})) });
            return rows;
        }();

        return table;
    }

    // The fallback for a quality id missing from the table, cached the same way.
    const ChordIntervalList& unknownQualityIntervals()
    {
        static const auto intervals = makeChordIntervalList (getChordIntervals ({}, {}));
        return intervals;
    }

    bool holds (const ChordIntervalList& list, int interval) noexcept
    {
        return std::find (list.begin(), list.end(), interval) != list.end();
    }
}

// Keeps the given order and any repeats, and drops whatever comes after the list is full.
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
    const auto& table = qualityIntervalTable();
    const auto row = std::find_if (table.begin(), table.end(),
                                   [&] (const QualityIntervals& r) { return r.quality == quality; });

    // A copy, so the extensions below never change the cached rows.
    auto list = row != table.end() ? row->intervals : unknownQualityIntervals();

    for (const auto& token : extensions)
    {
        // Only the first option whose id equals the token counts, because of the break below; a
        // token that matches no option adds nothing.
        for (const auto& option : extensionOptions())
        {
            if (option.id != token)
                continue;

            // A semitone already in the chord is not added twice, and an extension that finds the
            // list full is dropped without notice.
            if (! holds (list, option.semitones) && list.size < ChordIntervalList::capacity)
                list.values[(size_t) list.size++] = option.semitones;

            break;
        }
    }

    return list;
}

} // namespace harvane
