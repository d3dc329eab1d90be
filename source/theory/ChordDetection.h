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

} // namespace harvane
