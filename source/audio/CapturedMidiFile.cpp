/*
 * Turns sample-timed MIDI events into a one-track file at 480 ticks per quarter and stores it as a
 * new file only its owner can read. writeCapturedMidiFile serialises the file and tries up to 16
 * names, each through writeNewPrivateFile, which creates the file exclusively and deletes it on
 * failure.
 */
#include "audio/CapturedMidiFile.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace harvane
{

std::optional<juce::MidiFile> capturedMidiFile (const std::vector<SampleMidiEvent>& events,
                                                double bpm, double sampleRate, bool trimSilence)
{
    // A note-on of velocity 0 is a release, so it does not count as the first note.
    const auto firstNoteOn = std::find_if (events.begin(), events.end(), [] (const SampleMidiEvent& e)
    {
        return (e.status & 0xf0) == 0x90 && e.data2 > 0;
    });

    if (firstNoteOn == events.end())
        return std::nullopt;

    // Tempo is clamped to 40 to 240 bpm; at 48 kHz and 120 bpm a quarter is 24000 samples, so 0.02
    // ticks per sample and sample 48000 lands on tick 960.
    const auto tempo = std::isfinite (bpm) ? juce::jlimit (40.0, 240.0, bpm) : 120.0;
    const auto samplesPerQuarter = sampleRate * 60.0 / tempo;
    // A sample rate of zero or less puts every event at tick 0.
    const auto ticksPerSample = samplesPerQuarter > 0.0 ? 480.0 / samplesPerQuarter : 0.0;
    const auto trimOffset = trimSilence ? firstNoteOn->samplePosition : (juce::int64) 0;

    juce::MidiMessageSequence sequence;
    sequence.addEvent (juce::MidiMessage::tempoMetaEvent ((int) (60000000.0 / tempo)), 0.0);

    // Events before the offset are dropped; without trimming, these are the ones with negative
    // positions.
    for (const auto& event : events)
        if (event.samplePosition >= trimOffset)
            sequence.addEvent (juce::MidiMessage (event.status, event.data1, event.data2),
                               (double) (event.samplePosition - trimOffset) * ticksPerSample);

    sequence.updateMatchedPairs();

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (sequence);
    return midi;
}

juce::String newCapturedMidiFileName()
{
    return "harvane_captured_" + juce::Uuid().toString().substring (0, 8).toLowerCase() + ".mid";
}

bool writeNewPrivateFile (const juce::File& file, const void* data, size_t size)
{
    // JUCE's output stream appends to an existing file, follows links and creates 0644 files;
    // a capture must be a new file only this user can read.
    const auto fd = ::open (file.getFullPathName().toRawUTF8(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);

    if (fd < 0)
        return false;

    auto ok = true;
    auto remaining = size;
    auto bytes = static_cast<const char*> (data);

    while (ok && remaining > 0)
    {
        const auto written = ::write (fd, bytes, remaining);

        // An interrupted write is retried; a short write advances, and a zero-byte write ends in
        // failure.
        if (written < 0 && errno == EINTR)
            continue;

        ok = written > 0;

        if (ok)
        {
            bytes += written;
            remaining -= (size_t) written;
        }
    }

    ok = (::fsync (fd) == 0) && ok;
    ok = (::close (fd) == 0) && ok;

    // Any failure removes the file, so no partial capture is left behind.
    if (! ok)
        ::unlink (file.getFullPathName().toRawUTF8());

    return ok;
}

juce::File writeCapturedMidiFile (const juce::MidiFile& midi, const juce::File& folder,
                                  const std::function<juce::String()>& makeName)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    juce::MemoryOutputStream bytes;

    if (! midi.writeTo (bytes, 1))
        return {};

    // A taken name (a leftover capture, or anything planted there) is skipped, never reused.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto file = folder.getChildFile (makeName());

        if (writeNewPrivateFile (file, bytes.getData(), bytes.getDataSize()))
            return file;

        // EEXIST means the name is taken and ELOOP that it is a link; only these try another name.
        if (errno != EEXIST && errno != ELOOP)
            return {};
    }

    return {};
}

} // namespace harvane
