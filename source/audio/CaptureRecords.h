#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "theory/DetectionRecords.h"

namespace harvane
{

/** The most MIDI events one capture keeps; later events of the same capture are dropped. */
constexpr int maxCapturedMidiEvents = 50000;

/** One raw MIDI event with its position in samples.

    For a capture the position counts samples since capture started (negative for events that
    arrived before the bar line when recording from the DAW); for pattern playback it counts
    samples since playback started. Example: a note-on of middle C at velocity 100 one second
    into a 48 kHz capture is { 48000, 0x90, 60, 100 }.
*/
struct SampleMidiEvent
{
    juce::int64 samplePosition = 0;
    juce::uint8 status = 0;     ///< status byte as received, channel included
    juce::uint8 data1 = 0;      ///< note number, or controller number
    juce::uint8 data2 = 0;      ///< velocity, or controller value
};

/** The last captured or imported MIDI that was analysed, kept so it can be re-analysed later
    with the same notes and settings.

    A default-constructed session holds no notes, an empty file name, the default detection
    settings and a fresh identity; it is what the processor starts with and what clearing the
    progression resets it to. A session is worth re-analysing only while it has notes and a
    positive `settings.ticksPerQuarter`.
*/
struct MidiImportSession
{
    std::vector<TimedNote> notes;
    ChordDetectionSettings settings;
    juce::String fileName;
    juce::Uuid id;
    juce::Uuid firstChordId;        ///< the first chord the import put into the progression
};

} // namespace harvane
