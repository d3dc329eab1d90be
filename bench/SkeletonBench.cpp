/*
 * Times building a chord name by concatenating two JUCE strings.
 */
#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

static void BM_Skeleton (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::String ("C") + "maj7");
}
BENCHMARK (BM_Skeleton);
