#pragma once

#include <juce_core/juce_core.h>

#include "theory/Chord.h"
#include "theory/DetectionRecords.h"

#include <vector>

namespace harvane
{

/** How finely Auto-mode detection listens, from the "Precision" choice. */
struct DetectionPrecision
{
    double segmentPenalty = 0.5;        ///< score cost of each chord in a bar: higher gives fewer chords
    double weightThreshold = 0.0;       ///< share of a span a tone must fill to count; 0 counts every tone
    bool majorityConsistency = false;   ///< a chord may disagree with up to half the full slices under it
};

/** The parameters of a precision: 0 Broad (0.6, 0.5, majority), 1 Balanced (0.5, 0.25),
    2 Detailed (0.25, 0); any other value 0.5 with no weighting.
    Example: precisionParameters (0).majorityConsistency is true.
*/
DetectionPrecision precisionParameters (int precision);

/** Turns timed MIDI notes into a chord progression: chords with durations in beats, rests
    included, ready to be added to the session.

    In Fixed mode (a non-zero harmonicRhythm) every slot of that many beats gets the chord of its
    notes; material needing more than 60 slots gives nothing. In Auto mode the notes are laid on
    an eighth-note grid and each bar is cut where the harmony changes; rests inside a bar join the
    chord after them, silent bars at the edges are trimmed, and at most 60 chords are produced.
    The chords are spelled for the settings' key, carry the pitch classes they were recognised
    from and their inversion, and are marked as secondary dominants, augmented sixths or
    Neapolitans where their successor reads them so.

    Any input is accepted: notes in any order; notes whose end precedes their start, whose times
    are not finite or whose number lies outside 0..127 are ignored; a meter below 1/1 counts as 1
    in each part; ticksPerQuarter below 1, or material ending before the grid, gives an empty
    list. The work is bounded by the 60-chord limit, never by the material's length alone.

    Example: a C major triad held for 8 beats at 960 ticks per quarter, Fixed mode with 4 beats
    per chord, gives two "C" chords of 4 beats.
*/
std::vector<Chord> detectChordsFromNotes (const std::vector<TimedNote>& notes,
                                          const ChordDetectionSettings& settings);

/** A detection's chords and, when Auto mode stopped at its chord limit with notes still to come,
    which bars it took.

    Bars are counted from 1 at the material's start (tick 0) in the settings' meter; a grid that
    does not start on a bar line gives the bars it touches. Example: 137 bars of 4/4 with two
    chords a bar stop after bar 30: stoppedAtLimit, firstBar 1, lastBar 30.
*/
struct ChordDetectionOutcome
{
    std::vector<Chord> chords;
    bool stoppedAtLimit = false;    ///< notes sound beyond the last bar Auto mode examined
    juce::int64 firstBar = 0;       ///< when stopped: the first bar taken, from 1
    juce::int64 lastBar = 0;        ///< when stopped: the last bar taken
};

/** detectChordsFromNotes, telling also whether the chord limit cut the material short. */
ChordDetectionOutcome detectChordsWithExtent (const std::vector<TimedNote>& notes,
                                              const ChordDetectionSettings& settings);

} // namespace harvane
