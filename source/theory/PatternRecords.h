#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "theory/MeterGroupings.h"

namespace harvane
{

/** One note of a recorded pattern, stored as the chord tone it was played as.

    Example: the E of a C major recording chord (60 64 67) played an octave up on beat 2 for
    an eighth note is { 1.0, 0.5, 76, 90, 1, 12 }.
*/
struct PatternNote
{
    double start = 0.0;         ///< beats from the start of the pattern
    double duration = 0.0;      ///< length in beats
    int midi = 0;               ///< the MIDI note that was played
    int velocity = 0;           ///< the velocity that was played
    int voiceIndex = 0;         ///< index into the recording chord's ascending notes (0 = lowest)
    int octaveShift = 0;        ///< semitones from that chord tone to `midi`, a multiple of 12
};

/** One controller event of a recorded pattern (the sustain pedal is controller 64). */
struct PatternCC
{
    double beat = 0.0;          ///< beats from the start of the pattern
    int num = 0;                ///< controller number
    int value = 0;              ///< controller value
};

/** A rhythm and voicing recorded on one chord, to be applied to every chord of a progression.

    A pattern without notes, or whose `totalBeats` is 0 or less, counts as no pattern.
    Example: two bars recorded in 7/8 have `bars` 2 and `totalBeats` 7.
*/
struct CapturedPattern
{
    std::vector<PatternNote> notes;     ///< in the order recorded
    std::vector<PatternCC> ccs;         ///< in beat order
    double totalBeats = 0.0;            ///< one repetition: bars x the meter's bar length in quarter notes
    float bpm = 120.0f;                 ///< tempo at which it was recorded
    int tsNum = 4;                      ///< meter of the recording
    int tsDen = 4;
    bool metronome = true;              ///< the metronome sounded while recording
    bool preCount = true;               ///< a count-in preceded recording
    bool recordFromDaw = false;         ///< recorded while the host transport played
    int bars = 1;                       ///< 1 or 2
    BeatGrouping grouping {};           ///< group count 0 means the meter's default grouping
    bool softQuantize = false;          ///< starts and ends were snapped to quarter beats (not stored)
    bool strict = false;                ///< play only the recorded voices
    int excludedNoteCount = 0;          ///< captured notes left out as non-chord tones (not stored)

    /** True when there is nothing to play: no notes, or no length. */
    bool isEmpty() const noexcept       { return notes.empty() || totalBeats <= 0.0; }
};

/** One melody event, positioned in quarter-note beats from the start of the progression.

    Example: middle C struck at velocity 96 on beat 4 is { 4.0, true, 60, 96 }; its release
    one beat later is { 5.0, false, 60, 0 }.
*/
struct SavedMelodyEvent
{
    double beat = 0.0;
    bool on = false;            ///< true for a note-on with a velocity above 0
    int note = 0;               ///< MIDI note number
    int velocity = 0;           ///< 0 for note-offs
};

/** One note of a chord played through a recorded pattern.

    Example: the third of a chord struck half a beat in for a quarter note is
    { 0.5, 1.0, 64, 90, 1 }.
*/
struct PatternNoteEvent
{
    double start = 0.0;         ///< beats from the chord's start
    double duration = 0.0;      ///< beats, at least 1/12
    int note = 0;               ///< MIDI note
    int velocity = 0;           ///< the recorded velocity
    int chordIndex = 0;         ///< which note of the chord, counted from the lowest, it voices
};

} // namespace harvane
