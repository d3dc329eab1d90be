/*
 * Checks `semitonesAbove`, whose result must stay in 0–11 for any pair of ints, including both int
 * extremes.
 */
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include "suggest/DegreeArithmetic.h"

#include <limits>

namespace harvane
{

TEST (DegreeArithmetic, DistanceAboveAReferenceIsAlwaysWithinTheOctave)
{
    constexpr auto lowest = std::numeric_limits<int>::min();   // reads as pitch class 4
    constexpr auto highest = std::numeric_limits<int>::max();  // reads as pitch class 7

    // Worked cases: from 7 up to 2 is 7 semitones. 25 reads as pitch class 1 and -13 as 11, giving
    // 2. A plain difference of `highest` and `lowest` would overflow int, so the extreme pairs
    // check that the result comes from the two pitch classes.
    const struct { int pitchClass, reference, expected; } cases[] {
        { 2, 7, 7 },   { 7, 2, 5 },   { 0, 0, 0 },   { -1, 0, 11 },  { 25, -13, 2 },
        { lowest, 1, 3 }, { 5, lowest, 1 }, { highest, lowest, 3 }, { lowest, highest, 9 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.pitchClass) + " above " + juce::String (c.reference));
        EXPECT_EQ (semitonesAbove (c.pitchClass, c.reference), c.expected);
    }
}

} // namespace harvane
