#include <benchmark/benchmark.h>

#include "theory/ChordRealisation.h"
#include "theory/VoiceLeading.h"

using namespace harvane;

namespace
{
    /** Sixty-four chords of a jazz progression in C major: ninths, elevenths, thirteenths and
        altered dominants, up to seven tones each (six upper voices to place). */
    std::vector<Chord> extendedProgression()
    {
        const std::vector<Chord> phrase {
            Chord ("D", "min9"),
            Chord ("G", "7", { "9", "13" }),
            Chord ("C", "maj7", { "9" }),
            Chord ("A", "7", { "b9", "b13" }),
            Chord ("D", "min7", { "9", "11" }),
            Chord ("G", "7", { "b9", "#11", "13" }),
            Chord ("C", "maj7", { "9", "#11", "13" }),
            Chord ("F", "maj7"),
        };

        std::vector<Chord> chords;
        while (chords.size() < 64)
            chords.insert (chords.end(), phrase.begin(), phrase.end());
        return chords;
    }
}

/** Target: under 5 ms for the whole progression. Arguments: open voicing, equal-voices count. */
static void BM_VoiceLeadSixtyFourExtendedChords (benchmark::State& state)
{
    const auto chords = extendedProgression();
    KeyInfo key;
    const auto openVoicing = state.range (0) != 0;
    const auto voiceCount = (int) state.range (1);

    for (auto _ : state)
        benchmark::DoNotOptimize (voiceLeadingVoicer (chords, key, openVoicing, voiceCount));
}
BENCHMARK (BM_VoiceLeadSixtyFourExtendedChords)
    ->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 1, 7 })
    ->Unit (benchmark::kMillisecond);

/** Target: under 2 microseconds, allocating nothing but the result vector. */
static void BM_RealiseNineToneChordOpenWithBassDoubling (benchmark::State& state)
{
    Chord chord ("C", "7", { "b9", "#9", "#11", "13", "b13" });
    chord.inversion = 1;

    for (auto _ : state)
        benchmark::DoNotOptimize (addBassDoubling (chordToMidiNotes (chord, true), 1));
}
BENCHMARK (BM_RealiseNineToneChordOpenWithBassDoubling)->Unit (benchmark::kNanosecond);
