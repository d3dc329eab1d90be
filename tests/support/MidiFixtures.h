#pragma once

// Small MIDI files for tests of what reads MIDI from disk: written with juce::MidiFile into a
// temporary file, or taken from tests/data, where an independent tool wrote them.

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "theory/DetectionRecords.h"

namespace harvane::test
{

/** A message placed at a tick. */
inline juce::MidiMessage at (double tick, juce::MidiMessage message)
{
    message.setTimeStamp (tick);
    return message;
}

/** One track of the given messages, in any order. */
inline juce::MidiMessageSequence track (std::initializer_list<juce::MidiMessage> messages)
{
    juce::MidiMessageSequence sequence;

    for (const auto& message : messages)
        sequence.addEvent (message);

    sequence.sort();
    return sequence;
}

/** One track of notes on channel 1 at velocity 100. */
inline juce::MidiMessageSequence noteTrack (std::initializer_list<TimedNote> notes)
{
    juce::MidiMessageSequence sequence;

    for (const auto& note : notes)
    {
        sequence.addEvent (at (note.start, juce::MidiMessage::noteOn (1, note.midiNote, (juce::uint8) 100)));
        sequence.addEvent (at (note.end, juce::MidiMessage::noteOff (1, note.midiNote)));
    }

    sequence.sort();
    return sequence;
}

/** A meta event built from raw bytes, for values JUCE's own constructors would not write. */
inline juce::MidiMessage rawMeta (double tick, std::initializer_list<juce::uint8> bytes)
{
    const std::vector<juce::uint8> data (bytes);
    return at (tick, juce::MidiMessage (data.data(), (int) data.size()));
}

/** A MIDI file written to a temporary file that is deleted with it. */
class MidiFixture
{
public:
    /** Writes the tracks at the time format (ticks per quarter note). */
    MidiFixture (std::initializer_list<juce::MidiMessageSequence> tracks, int ticksPerQuarter = 480)
    {
        juce::MidiFile midiFile;
        midiFile.setTicksPerQuarterNote (ticksPerQuarter);

        for (const auto& t : tracks)
            midiFile.addTrack (t);

        write (midiFile);
    }

    explicit MidiFixture (const juce::MidiFile& midiFile)    { write (midiFile); }

    struct SmpteTiming {};

    /** The tracks timed in SMPTE frames: 25 frames per second of 40 ticks. JUCE's own
        setSmpteTimeFormat shifts a negative number, so the header's division is written here. */
    MidiFixture (SmpteTiming, std::initializer_list<juce::MidiMessageSequence> tracks)
        : MidiFixture (tracks)
    {
        juce::FileOutputStream out (getFile());
        out.setPosition (12);
        out.writeByte ((char) 0xE7);   // -25 frames per second
        out.writeByte ((char) 40);     // ticks per frame
    }

    const juce::File& getFile() const noexcept    { return temp.getFile(); }

private:
    void write (const juce::MidiFile& midiFile)
    {
        juce::FileOutputStream out (temp.getFile());
        out.setPosition (0);
        out.truncate();
        midiFile.writeTo (out, 1);
    }

    juce::TemporaryFile temp { ".mid" };
};

/** A file of tests/data, written there by an independent tool. */
inline juce::File testDataFile (const char* name)
{
    return juce::File (HARVANE_TEST_DATA_DIR).getChildFile (name);
}

} // namespace harvane::test
