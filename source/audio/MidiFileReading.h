#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

#include "theory/DetectionRecords.h"

namespace harvane
{

/** The largest MIDI file the program reads: songs are a few hundred kilobytes at most. Reading
    takes time linear in the file's events; harvane_bench reads files of this size. */
constexpr juce::int64 maxReadableMidiFileBytes = 4 * 1024 * 1024;

/** What a MIDI file holds for chord detection and melody harmonization.

    A default value is an unreadable file: no time format, no events, 120 BPM, no meter.
*/
struct MidiFileReading
{
    bool readable = false;          ///< the file opened and parsed as a Standard MIDI File
    int ticksPerQuarter = 0;        ///< the file's time format; negative for SMPTE timing
    double endTime = 0.0;           ///< the latest last-event time over all tracks, in ticks
    float bpm = 120.0f;             ///< the first tempo that is not 120 BPM, clamped to 20..300
    int meterNumerator = 0;         ///< from the last track that starts with a usable time
    int meterDenominator = 0;       ///< signature; both 0 when no track has one
    std::vector<TimedNote> notes;   ///< in the order the note-offs closed them

    bool hasMeter() const noexcept  { return meterNumerator > 0 && meterDenominator > 0; }
};

/** Reads a MIDI file that came from outside the program, the one way both the import dialogs'
    previews and the imports themselves read it, so a preview counts what the import will find.

    Only a regular file of at most maxReadableMidiFileBytes is opened (a pipe would block, a
    device never end). The file is parsed by juce::MidiFile without its note-off matching; a note
    struck again on the same channel before its release is closed at the new strike instead, as
    that matching would, in one pass. Then, track by track:
    - the tempo: while the value found so far is still 120 BPM, a track's first tempo event
      with a positive quarter-note length sets it (60 / seconds per quarter, clamped to 20..300;
      an event shorter than its three bytes is ignored);
    - the meter: a track's first time signature sets it unless its numerator is 0 or its
      denominator byte lies outside 0..6 (1/1 to 64 notes); later tracks override earlier ones;
    - the notes, channels ignored: a note-on with velocity above 0 starts a note (striking a
      sounding note again moves its start), a note-off or a note-on with velocity 0 of a sounding
      note closes it, keeping the velocity it was struck with; a note still sounding when its
      track ends lasts to the file's end time and is closed in ascending note order.
    Timestamps stay in ticks. Never throws; a file that cannot be read gives a default value.
*/
MidiFileReading readMidiFile (const juce::File& file);

/** The same reading for a parsed file; `readable` is set. */
MidiFileReading readMidiFile (const juce::MidiFile& midiFile);

} // namespace harvane
