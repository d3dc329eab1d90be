#pragma once

#include <juce_core/juce_core.h>

#include "theory/KeyInfo.h"
#include "theory/MeterGroupings.h"

namespace harvane
{

/** One note of captured or imported MIDI, as chord detection reads it.

    Times are MIDI ticks counted from the start of the material; `end` is the note-off.
    Example: a quarter-note middle C at the start of a 960-tick file is { 60, 0.0, 960.0 }.
*/
struct TimedNote
{
    int midiNote = 0;       ///< MIDI note number, 0 to 127
    double start = 0.0;     ///< note-on time in ticks
    double end = 0.0;       ///< note-off time in ticks
    int velocity = 100;     ///< the note-on's velocity, 1 to 127
};

/** The choices that steer one run of chord detection over time.

    A default-constructed value is what a fresh import starts from: C major, 960 ticks per
    quarter note, automatic harmonic rhythm, 4/4 with the meter's own grouping, Balanced
    precision, leading silence trimmed.
*/
struct ChordDetectionSettings
{
    KeyInfo key;                        ///< names the roots and frames the diatonic fallback
    int ticksPerQuarter = 960;          ///< below 1 the material cannot be read
    double endTime = 0.0;               ///< end of the material, in ticks
    float harmonicRhythm = 0.0f;        ///< beats per chord; 0 lets the music decide (Auto)
    int minimumSlices = 1;              ///< shortest Auto chord, in eighth-note slices
    float offsetBeats = 0.0f;           ///< beats between the first note (or bar line) and the grid
    int meterNumerator = 4;
    int meterDenominator = 4;
    BeatGrouping grouping {};           ///< group count 0 means the meter's default grouping
    bool ignoreExtensions = false;      ///< detected chords carry no extensions
    int precision = 1;                  ///< 0 Broad, 1 Balanced, 2 Detailed
    bool trimLeadingSilence = true;     ///< start the grid at the first note, not the bar line
};

} // namespace harvane
