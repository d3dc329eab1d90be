#include "audio/MidiFileReading.h"

#include "state/SafeFileReading.h"

#include <array>

namespace harvane
{
namespace
{
bool parseBoundedMidiFile (const juce::File& file, juce::MidiFile& midiFile)
{
    const auto bytes = readRegularFileUpTo (file, maxReadableMidiFileBytes);

    if (! bytes.has_value())
        return false;

    // Without JUCE's note-off matching, whose search for each note's end grows with the square of
    // a track's events: takeNotes ends re-struck notes itself in one pass.
    juce::MemoryInputStream memory (*bytes, false);
    return midiFile.readFrom (memory, false);
}

void takeFirstTempo (const juce::MidiMessageSequence& track, float& bpm)
{
    for (const auto* holder : track)
    {
        const auto& message = holder->message;

        // JUCE reads three bytes of tempo whatever the event's length says.
        if (! message.isTempoMetaEvent() || message.getMetaEventLength() < 3)
            continue;

        const auto secondsPerQuarter = message.getTempoSecondsPerQuarterNote();

        if (secondsPerQuarter > 0.0)
        {
            bpm = juce::jlimit (20.0f, 300.0f, (float) (60.0 / secondsPerQuarter));
            return;
        }
    }
}

void takeFirstTimeSignature (const juce::MidiMessageSequence& track, MidiFileReading& reading)
{
    for (const auto* holder : track)
    {
        const auto& message = holder->message;

        if (! message.isTimeSignatureMetaEvent())
            continue;

        // Read from the bytes: JUCE's own decoding shifts by the denominator byte unchecked.
        if (message.getMetaEventLength() >= 2)
        {
            const auto* data = message.getMetaEventData();
            const int numerator = data[0];
            const int denominatorPower = data[1];

            if (numerator > 0 && denominatorPower <= 6)
            {
                reading.meterNumerator = numerator;
                reading.meterDenominator = 1 << denominatorPower;
            }
        }

        return;
    }
}

/** The notes of one track, channels ignored, in one pass over its events.

    Before that, a note struck again on a channel where it is still sounding ends there, at the new
    strike's time, as if the file held a note-off just before it: what JUCE's note-off matching
    inserts, without its search for each note's end.
*/
void takeNotes (const juce::MidiMessageSequence& track, double fileEndTime, std::vector<TimedNote>& notes)
{
    std::array<double, 128> starts {};
    std::array<bool, 128> sounding {};
    std::array<int, 128> velocities {};
    std::array<std::array<bool, 128>, 16> struckOnChannel {};

    const auto endNote = [&] (int note, double time)
    {
        if (! sounding[(size_t) note])
            return;

        notes.push_back ({ note, starts[(size_t) note], time, velocities[(size_t) note] });
        sounding[(size_t) note] = false;
    };

    for (const auto* holder : track)
    {
        const auto& message = holder->message;

        if (message.getRawDataSize() < 2 || message.getRawData()[1] >= 128)
            continue;

        const auto note = message.getNoteNumber();
        const auto time = message.getTimeStamp();

        if (message.isNoteOn())
        {
            auto& struck = struckOnChannel[(size_t) (message.getChannel() - 1)][(size_t) note];

            if (struck)
                endNote (note, time);

            struck = true;
            starts[(size_t) note] = time;
            sounding[(size_t) note] = true;
            velocities[(size_t) note] = message.getVelocity();
        }
        else if (message.isNoteOff())
        {
            struckOnChannel[(size_t) (message.getChannel() - 1)][(size_t) note] = false;
            endNote (note, time);
        }
    }

    for (int note = 0; note < 128; ++note)
        if (sounding[(size_t) note])
            notes.push_back ({ note, starts[(size_t) note], fileEndTime, velocities[(size_t) note] });
}
} // namespace

MidiFileReading readMidiFile (const juce::MidiFile& midiFile)
{
    MidiFileReading reading;
    reading.readable = true;
    reading.ticksPerQuarter = midiFile.getTimeFormat();

    for (int i = 0; i < midiFile.getNumTracks(); ++i)
        if (const auto* track = midiFile.getTrack (i); track->getNumEvents() > 0)
            reading.endTime = juce::jmax (reading.endTime, track->getEndTime());

    reading.notes.reserve (256);

    for (int i = 0; i < midiFile.getNumTracks(); ++i)
    {
        const auto& track = *midiFile.getTrack (i);

        if (juce::approximatelyEqual (reading.bpm, 120.0f))
            takeFirstTempo (track, reading.bpm);

        takeFirstTimeSignature (track, reading);
        takeNotes (track, reading.endTime, reading.notes);
    }

    return reading;
}

MidiFileReading readMidiFile (const juce::File& file)
{
    juce::MidiFile midiFile;

    if (! parseBoundedMidiFile (file, midiFile))
        return {};

    return readMidiFile (midiFile);
}

} // namespace harvane
