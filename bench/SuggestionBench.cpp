#include "suggest/PivotSuggestions.h"
#include "suggest/SuggestionOrchestrator.h"
#include "suggest/SuggestionTabGates.h"
#include "theory/Glyphs.h"

#include <benchmark/benchmark.h>

namespace
{
    const char* const typeFilters[] { "diatonic", "secondary", "modal", "chromatic", "tritone", "deceptive", "polychord" };

    /** A 32-chord song in C major as the session stores it: each chord with the numeral and
        category of the suggestion it was picked from. It ends on G7, the chord after which every
        tab has the most to offer.
    */
    std::vector<harvane::Chord> makeSong()
    {
        struct Picked { const char* root; const char* quality; juce::String numeral; const char* type; };

        const Picked loop[] {
            { "C", "maj", "I", "diatonic" },           { "A", "min7", "vi7", "diatonic" },
            { "D", "7", "V7/V", "secondary_dominant" }, { "G", "7", "V7", "diatonic" },
            { "F", "maj7", "IVmaj7", "diatonic" },      { "Ab", "maj", harvane::flatSign + "VI", "modal" },
            { "Db", "7", "SubV7", "tritone_sub" },      { "G", "7", "V7", "diatonic" },
        };

        std::vector<harvane::Chord> song;

        for (int i = 0; i < 32; ++i)
        {
            const auto& p = loop[(size_t) i % std::size (loop)];
            harvane::Chord c (p.root, p.quality);
            c.numeral = p.numeral;
            c.type = p.type;
            song.push_back (c);
        }

        return song;
    }
}

// The panel asks anew after every change, up to 30 times a second while notes are held: one tab's
// list must cost a small fraction of a frame.
static void BM_GenerateSuggestions (benchmark::State& state)
{
    const auto song = makeSong();
    const harvane::KeyInfo key { "C", "major", 1.0 };
    const juce::String filter (typeFilters[state.range (0)]);
    state.SetLabel (filter.toStdString());

    for (auto _ : state)
        benchmark::DoNotOptimize (harvane::generateSuggestions (song, key, filter));
}
BENCHMARK (BM_GenerateSuggestions)->DenseRange (0, 6)->Unit (benchmark::kMicrosecond);

// Everything one refresh of the panel needs: every tab once (the strength view), the three tab
// gates, the order of modal sections and the pivots into the next key.
static void BM_SuggestionPanelRefresh (benchmark::State& state)
{
    const auto song = makeSong();
    const harvane::KeyInfo key { "C", "major", 1.0 };
    const harvane::KeyInfo nextKey { "A", "minor", 1.0 };

    for (auto _ : state)
    {
        std::vector<harvane::ChordSuggestion> modal;

        for (const auto* filter : typeFilters)
        {
            auto list = harvane::generateSuggestions (song, key, filter);

            if (juce::String (filter) == "modal")
                modal = std::move (list);
            else
                benchmark::DoNotOptimize (list);
        }

        benchmark::DoNotOptimize (harvane::canSuggestTritoneSub (song, key));
        benchmark::DoNotOptimize (harvane::canSuggestDeceptive (song, key));
        benchmark::DoNotOptimize (harvane::canSuggestPolychords (song, key));
        benchmark::DoNotOptimize (harvane::distinctSuggestionTypes (modal, key));
        benchmark::DoNotOptimize (harvane::suggestPivotChords (key, nextKey));
        benchmark::DoNotOptimize (harvane::suggestModalPivots (key, nextKey));
        benchmark::DoNotOptimize (harvane::suggestChromaticPivots (key, nextKey));
    }
}
BENCHMARK (BM_SuggestionPanelRefresh)->Unit (benchmark::kMicrosecond);
