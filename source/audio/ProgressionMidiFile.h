#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

#include "theory/Chord.h"
#include "theory/PatternRecords.h"

namespace harvane
{

/*  The progression as a Standard MIDI File, for export to disk and for dragging into a host.
    The file sounds like playback (same voicing, ties, pattern and voicing options) laid out on
    a grid of 960 ticks per quarter note. Message thread only.
*/

/** Ticks per quarter note of every exported file. */
constexpr int progressionMidiTicksPerQuarter = 960;

/** The name offered for an exported progression, before its ".mid" extension. */
inline const char* const defaultProgressionMidiFileName = "Harvane-progression";

/** Builds the file: format 1, 960 ticks per quarter note, a tempo and a time-signature event at
    tick 0, chords and pattern notes on channel 1, the melody on channel 2.

    Without `splitVoiceTracks` everything is one track. With it, a conductor track (tempo, time
    signature) comes first, then a "Melody" track whenever `melody` is given (even empty), then
    "Voice N" tracks from the highest voice down to "Voice 1", the lowest chord note; each voice
    track also carries every pattern controller event. Equal tied chords sound as one. A chord
    with a pattern (one that has notes) plays through it at the pattern's recorded loudness;
    other chords play as blocks at `chordVelocity`. Every track ends at the same tick, after its
    last event.

    Out-of-range input never fails: notes and controllers are clamped to 0..127, velocities to
    1..127, the tempo to at least 1 BPM, the meter to at least 1/1 (its denominator to 1..64);
    a chord's note-off always follows its note-on, and a chord of no or negative length takes
    no time.
*/
juce::MidiFile buildProgressionMidiFile (const std::vector<Chord>& chords, float bpm, bool openVoicing,
                                         int chordVelocity, const CapturedPattern* pattern,
                                         const std::vector<SavedMelodyEvent>* melody,
                                         int meterNumerator, int meterDenominator,
                                         bool splitVoiceTracks, bool equalVoices, int bassOctaves);

/** Builds the file as `buildProgressionMidiFile` does and writes it to `file`.

    The file is written beside the target first and replaces it only once written completely, so
    a failed write (folder not writable, disk full) leaves any earlier file as it was. Returns
    true only when the target now holds the new file; false, touching nothing, for an empty
    chord list.
*/
bool writeProgressionMidiFile (const juce::File& file, const std::vector<Chord>& chords, float bpm,
                               bool openVoicing, int chordVelocity, const CapturedPattern* pattern,
                               const std::vector<SavedMelodyEvent>* melody,
                               int meterNumerator, int meterDenominator,
                               bool splitVoiceTracks, bool equalVoices, int bassOctaves);

} // namespace harvane
