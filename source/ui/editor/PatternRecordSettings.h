#pragma once

#include <algorithm>
#include <cmath>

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

    /** The settings with every part in the range a recording can use: meter parts 1..64,
        tempo 20..300 BPM (120 when not a number) and 1 or 2 bars. Settings come from the
        dialog, from the host's transport and from patterns loaded from the library, which may
        hold anything. */
    PatternRecordSettings clamped() const noexcept
    {
        auto result = *this;
        result.bpm = std::isfinite (bpm) ? std::clamp (bpm, 20.0f, 300.0f) : 120.0f;
        result.tsNum = std::clamp (tsNum, 1, 64);
        result.tsDen = std::clamp (tsDen, 1, 64);
        result.bars = std::clamp (bars, 1, 2);
        return result;
    }

    /** The recording settings a pattern was made with. */
    static PatternRecordSettings of (const CapturedPattern& pattern) noexcept
    {
        return { pattern.bpm, pattern.tsNum, pattern.tsDen, pattern.metronome,
                 pattern.preCount, pattern.recordFromDaw, pattern.bars,
                 pattern.grouping, pattern.softQuantize };
    }
};

} // namespace harvane
