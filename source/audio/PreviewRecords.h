#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace harvane
{

/** A MIDI message placed at a beat position: the playback engine's own event form.

    Melody events travel on MIDI channel 2. Example: middle C struck on beat 4 of the melody
    is { 4.0, juce::MidiMessage::noteOn (2, 60, (juce::uint8) 96) }.
*/
struct BeatMidiEvent
{
    double beat = 0.0;
    juce::MidiMessage message;
};

/** One pending chord preview, handed from the message thread to the audio thread.

    With `events` and a `lengthBeats` above 0 the preview plays those events as a pattern;
    otherwise it plays `notes` as a block chord. Example: { { 60, 64, 67 }, 0, {}, 0.0 } plays
    a C major triad at the engine's chord velocity.
*/
struct ChordPreview
{
    std::vector<int> notes;                 ///< MIDI notes of a block preview
    int velocity = 0;                       ///< 0 or less: use the engine's chord velocity
    std::vector<BeatMidiEvent> events;      ///< a pattern preview's events, sorted by beat
    double lengthBeats = 0.0;               ///< a pattern preview's length; 0 for a block chord

    /** True when the preview plays its events as a pattern rather than `notes` as a block. */
    bool playsPattern() const noexcept      { return ! events.empty() && lengthBeats > 0.0; }
};

} // namespace harvane
