#pragma once

#include "theory/PatternRecords.h"

namespace harvane
{

/** The choices of the Create Pattern dialog; the same fields are the recording settings a
    CapturedPattern carries with its notes.

    Example: a pattern recorded at 90 BPM in 3/4 over 2 bars gives { 90, 3, 4, ..., 2 }.
*/
struct PatternRecordSettings
{
    float bpm = 120.0f;
    int tsNum = 4;
    int tsDen = 4;
    bool metronome = true;
    bool preCount = true;
    bool recordFromDaw = false;
    int bars = 1;
    BeatGrouping grouping {};           ///< group count 0 means the meter's default grouping
    bool softQuantize = false;          ///< snap starts and ends to sixteenths when building

    /** The recording settings a pattern was made with. */
    static PatternRecordSettings of (const CapturedPattern& pattern) noexcept
    {
        return { pattern.bpm, pattern.tsNum, pattern.tsDen, pattern.metronome,
                 pattern.preCount, pattern.recordFromDaw, pattern.bars,
                 pattern.grouping, pattern.softQuantize };
    }
};

} // namespace harvane
