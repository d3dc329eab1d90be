#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace harvane
{

/** A chord's semitone intervals held in fixed storage, so that code on the audio thread can
    read them without allocating. Same content and order as `getChordIntervals`.
*/
struct ChordIntervalList
{
    static constexpr int capacity = 16;   // the largest chord has 5 base tones and 7 extensions

    std::array<int, capacity> values {};
    int size = 0;

    int operator[] (int index) const noexcept       { return values[(size_t) index]; }
    const int* begin() const noexcept               { return values.data(); }
    const int* end() const noexcept                 { return values.data() + size; }
};

/** Copies intervals into fixed storage; any beyond the capacity are dropped.
    Example: makeChordIntervalList ({ 0, 4, 7 }).size == 3.
*/
ChordIntervalList makeChordIntervalList (const std::vector<int>& intervals) noexcept;

/** Returns exactly what `getChordIntervals (quality, extensions)` returns (root 0 first, then
    the quality's other tones, then the extensions not already present, in their order), but
    without allocating: the intervals of every quality are read once, on first use, into a
    table that is never changed again, so the audio thread may call this freely afterwards.

    Example: lookUpChordIntervals ("7", { "b9", "#11" }) holds 0 4 7 10 13 18.
*/
ChordIntervalList lookUpChordIntervals (const juce::String& quality,
                                        const juce::StringArray& extensions) noexcept;

} // namespace harvane
