#include "theory/KeyDetection.h"
#include "theory/RomanNumerals.h"

#include <benchmark/benchmark.h>

namespace
{
    // A progression of the given length cycling through a pop loop with a secondary dominant and
    // a borrowed chord, so every kind of table lookup is exercised.
    std::vector<harvane::Chord> makeProgression (int length)
    {
        const std::pair<const char*, const char*> loop[] =
        {
            { "C", "maj" }, { "A", "min7" }, { "D", "7" }, { "G", "7" },
            { "F", "maj7" }, { "Ab", "maj" }, { "G", "sus4" }, { "C", "maj" },
        };

        std::vector<harvane::Chord> progression;

        for (int i = 0; i < length; ++i)
        {
            const auto& [root, quality] = loop[(size_t) i % std::size (loop)];
            progression.emplace_back (root, quality);
        }

        return progression;
    }
}

// The session asks for the effective key every time it needs it, with no cache, so detection
// over a long progression must stay far below a frame.
static void BM_DetectKeyFromChords (benchmark::State& state)
{
    const auto progression = makeProgression ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (harvane::detectKeyFromChords (progression));

    state.SetComplexityN (state.range (0));
}
BENCHMARK (BM_DetectKeyFromChords)->RangeMultiplier (4)->Range (4, 256)->Complexity (benchmark::oN);

// The progression panel analyses every card on each repaint of its strip.
static void BM_AnalyzeWholeProgression (benchmark::State& state)
{
    const auto progression = makeProgression (64);
    const harvane::KeyInfo key { "C", "major" };

    for (auto _ : state)
        for (const auto& chord : progression)
            benchmark::DoNotOptimize (harvane::analyzeChordInKey (chord, key));
}
BENCHMARK (BM_AnalyzeWholeProgression);
