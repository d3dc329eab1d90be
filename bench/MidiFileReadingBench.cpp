#include <benchmark/benchmark.h>

#include "audio/MidiFileReading.h"

#include <vector>

using namespace harvane;

namespace
{
    /** The shapes of track that made reading with JUCE's note-off matching take minutes. */
    enum class Shape
    {
        repeatedNoteOns,    ///< one note struck again and again, never released
        drumsWithoutOffs,   ///< a drum pattern on channel 10 without a single note-off
        triads,             ///< triads, each released (note-on at velocity 0) before the next
        programChanges      ///< the smallest event there is: two bytes in running status
    };

    /** One track of the shape in running status, as many events as fit into the size limit. */
    std::vector<juce::uint8> fullSizeFile (Shape shape)
    {
        std::vector<juce::uint8> file { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0 };
        file.insert (file.end(), { 'M', 'T', 'r', 'k', 0, 0, 0, 0 });
        const auto trackStart = file.size();
        const std::vector<juce::uint8> endOfTrack { 0x00, 0xFF, 0x2F, 0x00 };
        const auto limit = (size_t) maxReadableMidiFileBytes - endOfTrack.size();

        static const juce::uint8 drums[] = { 36, 42, 38, 42, 36, 36, 38, 46, 49, 51 };
        file.push_back (10);
        file.push_back (shape == Shape::drumsWithoutOffs ? 0x99 : shape == Shape::programChanges ? 0xC0 : 0x90);

        for (int i = 0;; ++i)
        {
            std::vector<juce::uint8> event;

            switch (shape)
            {
                case Shape::repeatedNoteOns:  event = { 60, 100 }; break;
                case Shape::programChanges:   event = { (juce::uint8) (i % 128) }; break;
                case Shape::drumsWithoutOffs: event = { drums[i % 10], 100 }; break;
                case Shape::triads:
                {
                    const auto root = (juce::uint8) (48 + (i / 6) % 12);
                    const auto note = (juce::uint8) (root + (i % 3 == 0 ? 0 : i % 3 == 1 ? 4 : 7));
                    event = { note, (juce::uint8) (i % 6 < 3 ? 100 : 0) };
                    break;
                }
            }

            if (i > 0)
            {
                // Triads are struck together and released a quarter note (480 ticks) later.
                if (shape == Shape::programChanges)
                    event.insert (event.begin(), 0);
                else if (shape != Shape::triads)
                    event.insert (event.begin(), 10);
                else if (i % 6 == 3)
                    event.insert (event.begin(), { 0x83, 0x60 });
                else
                    event.insert (event.begin(), 0);
            }

            if (file.size() + event.size() > limit)
                break;

            file.insert (file.end(), event.begin(), event.end());
        }

        file.insert (file.end(), endOfTrack.begin(), endOfTrack.end());
        const auto trackLength = (juce::uint32) (file.size() - trackStart);

        for (size_t i = 0; i < 4; ++i)
            file[trackStart - 4 + i] = (juce::uint8) (trackLength >> (24 - 8 * i));

        return file;
    }
}

/** Reading a file of just under the 4 MB limit, from disk to the notes the import dialogs use.
    Nearly all of the time is juce::MidiFile's parse, which allocates each event: files of the
    smallest events (program changes) hold the most events and take the longest. */
static void BM_ReadFullSizeMidiFile (benchmark::State& state, Shape shape)
{
    const juce::TemporaryFile temp (".mid");
    const auto bytes = fullSizeFile (shape);
    temp.getFile().replaceWithData (bytes.data(), bytes.size());

    size_t notes = 0;

    for (auto _ : state)
    {
        const auto reading = readMidiFile (temp.getFile());
        notes = reading.notes.size();
        benchmark::DoNotOptimize (reading);
    }

    state.counters["bytes"] = (double) bytes.size();
    state.counters["notes"] = (double) notes;
}
BENCHMARK_CAPTURE (BM_ReadFullSizeMidiFile, repeatedNoteOns, Shape::repeatedNoteOns)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ReadFullSizeMidiFile, drumsWithoutOffs, Shape::drumsWithoutOffs)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ReadFullSizeMidiFile, triads, Shape::triads)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_ReadFullSizeMidiFile, programChanges, Shape::programChanges)->Unit (benchmark::kMillisecond);

