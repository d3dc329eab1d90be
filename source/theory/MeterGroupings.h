#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace harvane
{

/** One division of a bar into beat groups, as odd and compound meters are felt
    (7/8 as 2+2+3).

    Group sizes count units of the meter's denominator (eighths in 7/8, quarters in 5/4). Only the
    first groupCount sizes are valid; the slots beyond them hold 0. A grouping with groupCount 0
    holds no choice: wherever a chosen grouping is stored, that means "use the meter's default".
*/
struct BeatGrouping
{
    /** Sizes of the beat groups in denominator units; slots beyond groupCount hold 0. */
    std::array<juce::int32, 4> groupSizes {};

    /** Number of valid entries of groupSizes: 1 to 4, or 0 when no grouping was chosen. */
    juce::int32 groupCount = 0;
};

/** Two groupings are equal when their counts are equal and so are their first groupCount sizes;
    whatever lies in the unused slots does not matter.
*/
bool operator== (const BeatGrouping& a, const BeatGrouping& b);
bool operator!= (const BeatGrouping& a, const BeatGrouping& b);

/** The groupings a meter offers, preferred first.

    Only the first optionCount options are real; the slots beyond them hold the filler grouping {4}
    with count 1 and are never offered. An optionCount above 1 means the user may choose.
    A default-constructed value offers the single grouping {4}, as 4/4 does.
*/
struct TimeSigGrouping
{
    /** The groupings offered, preferred first; slots beyond optionCount hold {4} with count 1. */
    std::array<BeatGrouping, 4> options { { { { 4, 0, 0, 0 }, 1 },
                                            { { 4, 0, 0, 0 }, 1 },
                                            { { 4, 0, 0, 0 }, 1 },
                                            { { 4, 0, 0, 0 }, 1 } } };

    /** Number of valid options, 1 to 3. */
    juce::int32 optionCount = 1;
};

/** The playback and editor side name the offered groupings of a meter by this name. */
using TimeSigGroupingOptions = TimeSigGrouping;

/** Returns the default beat grouping of a meter.

    5/4 {3, 2}, 6/4 {3, 3}, 7/4 {4, 3}, 5/8 {2, 3}, 6/8 {3, 3}, 7/8 {2, 2, 3}, 9/8 {3, 3, 3},
    12/8 {3, 3, 3, 3}; any other meter is one group of the numerator's beats (at least 1).
    Example: beatGroupingForMeter (7, 8) gives {2, 2, 3} with groupCount 3.
*/
BeatGrouping beatGroupingForMeter (int numerator, int denominator);

/** Returns the chosen grouping when it holds a choice (1 to 4 groups, each at least 1 beat),
    else the meter's default. A count beyond the four slots or an empty or negative group is read
    as no choice, so callers may walk groupSizes up to groupCount without further checks.
    Example: an empty choice in 7/8 gives {2, 2, 3}.
*/
BeatGrouping effectiveBeatGrouping (const BeatGrouping& chosen, int numerator, int denominator);

/** Returns the groupings a meter offers, the default first.

    5/4 {3, 2} {2, 3}; 7/4 {4, 3} {3, 4}; 5/8 {2, 3} {3, 2}; 7/8 {2, 2, 3} {3, 2, 2} {2, 3, 2};
    9/8 {3, 3, 3} {2, 2, 2, 3}; any other meter only its default grouping.
    Example: makeTimeSigGrouping (6, 4) offers the single option {3, 3}.
*/
TimeSigGrouping makeTimeSigGrouping (int numerator, int denominator);

} // namespace harvane
