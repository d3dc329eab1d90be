#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <optional>
#include <vector>

#include "audio/CaptureRecords.h"

namespace harvane
{

/** The captured events as a one-track MIDI file at 480 ticks per quarter note: a tempo event at
    tick 0 (trunc (60,000,000 / bpm) microseconds per quarter, bpm clamped to 40..240, 120 when
    not finite), then every event as received, in order. With trimSilence the events before the
    first note-on (velocity above 0) are dropped and that note-on lands on tick 0.

    Nothing when no event is a note-on with a velocity above 0 (only pedal events or note-offs).
    Example: at 120 BPM and 48 kHz, an event 24,000 samples after the first note-on is at tick 480.
*/
std::optional<juce::MidiFile> capturedMidiFile (const std::vector<SampleMidiEvent>& events,
                                                double bpm, double sampleRate, bool trimSilence);

/** A fresh capture file name: "harvane_captured_", 8 lower-case hex digits of a new Uuid, ".mid". */
juce::String newCapturedMidiFileName();

/** Writes the bytes to a file that did not exist before, created owner-only (0600) without
    following a link at that path. False when the file could not be created, or the write,
    flush or close failed (a partly written file is removed again). */
bool writeNewPrivateFile (const juce::File& file, const void* data, size_t size);

/** Writes the MIDI file into the folder under a name from makeName, trying further names when
    one is already taken (by a file or a link, which is never followed). Returns the file
    written, or an invalid juce::File when the folder is invalid or nothing could be written. */
juce::File writeCapturedMidiFile (const juce::MidiFile& midi, const juce::File& folder,
                                  const std::function<juce::String()>& makeName = newCapturedMidiFileName);

} // namespace harvane
