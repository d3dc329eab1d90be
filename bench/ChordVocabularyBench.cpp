#include "theory/ChordQualities.h"
#include "theory/ChordSymbol.h"
#include "theory/NoteNames.h"

#include <benchmark/benchmark.h>

// The chord realiser reads a root and a chord's intervals for every chord it plays, on the
// audio thread; the progression cards and suggestion lists name hundreds of chords per refresh.

static void BM_PitchClassFromName (benchmark::State& state)
{
    const juce::String names[] { "C", "F#", "Bb", "Ebm7", "Cx" };

    for (auto _ : state)
        for (const auto& name : names)
            benchmark::DoNotOptimize (harvane::pitchClassFromName (name));
}
BENCHMARK (BM_PitchClassFromName);

static void BM_GetChordIntervalsWithExtensions (benchmark::State& state)
{
    const juce::String quality ("7");
    const juce::StringArray extensions { "b9", "#11", "13" };

    for (auto _ : state)
        benchmark::DoNotOptimize (harvane::getChordIntervals (quality, extensions));
}
BENCHMARK (BM_GetChordIntervalsWithExtensions);

static void BM_ChordSymbolWithExtensions (benchmark::State& state)
{
    const juce::StringArray extensions { "b9", "#11" };

    for (auto _ : state)
        benchmark::DoNotOptimize (harvane::chordSymbol ("F", "7", extensions));
}
BENCHMARK (BM_ChordSymbolWithExtensions);
