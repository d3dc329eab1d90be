#include "state/AppState.h"
#include "state/EffectiveKey.h"
#include "ui/progression/ProgressionComponent.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

// Every model change rebuilds the whole progression panel (every card, connector and
// indicator), and the editor then repaints it; playback marking and edits must not stutter.
// A 64-chord progression rebuilt, laid out and painted offscreen at 1280 x 860 should take
// under a quarter of a 60 fps frame (16.7 ms). frame_fraction reports the share of a frame one
// rebuild and paint take. Argument 1 turns voice leading on, which the rebuild then computes.
// BM_ProgressionPanelRebuild and BM_ProgressionPanelPaint show the two halves apart.

namespace
{
    constexpr double frameMs = 1000.0 / 60.0;

    std::vector<harvane::Chord> longProgression()
    {
        const char* const roots[] = { "C", "A", "F", "G", "D", "E", "Bb", "Eb" };
        const char* const qualities[] = { "maj", "min7", "maj7", "7", "min", "min7", "maj", "7" };
        std::vector<harvane::Chord> chords;

        for (int i = 0; i < 64; ++i)
        {
            chords.emplace_back (roots[i % 8], qualities[i % 8]);
            chords.back().duration = (i % 3 == 0) ? 2.0f : 4.0f;
        }

        return chords;
    }
} // namespace

namespace
{
    /** Runs step once per iteration on a panel showing the long progression at 1280 x 860, and
        reports the share of a frame one step takes. */
    template <typename Step>
    void runOnPanel (benchmark::State& state, bool voiceLeading, Step&& step)
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("harvane_panel_bench_" + juce::Uuid().toString());
        folder.createDirectory();

        {
            harvane::AppState model (folder.getChildFile ("saved_progressions.xml"));
            model.progression = longProgression();
            model.meterNum = 4;
            model.meterDen = 4;
            model.voiceLeading = voiceLeading;

            harvane::ProgressionComponent panel (model, nullptr, nullptr);
            panel.setSize (1280, 860);
            juce::Image image (juce::Image::ARGB, 1280, 860, true);

            const auto start = std::chrono::steady_clock::now();

            for (auto _ : state)
                step (model, panel, image);

            const auto elapsedMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
            state.counters["frame_fraction"] = elapsedMs / (double) state.iterations() / frameMs;
        }

        folder.deleteRecursively();
    }

    void paintPanel (harvane::ProgressionComponent& panel, juce::Image& image)
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (640, 430));
    }
} // namespace

static void BM_ProgressionPanelRebuildAndPaint (benchmark::State& state)
{
    runOnPanel (state, state.range (0) != 0, [] (harvane::AppState& model, harvane::ProgressionComponent& panel, juce::Image& image)
    {
        panel.changeListenerCallback (&model);
        paintPanel (panel, image);
    });
}
BENCHMARK (BM_ProgressionPanelRebuildAndPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

static void BM_ProgressionPanelRebuild (benchmark::State& state)
{
    runOnPanel (state, false, [] (harvane::AppState& model, harvane::ProgressionComponent& panel, juce::Image&)
    {
        panel.changeListenerCallback (&model);
    });
}
BENCHMARK (BM_ProgressionPanelRebuild)->Unit (benchmark::kMillisecond);

static void BM_ProgressionPanelPaint (benchmark::State& state)
{
    runOnPanel (state, false, [] (harvane::AppState&, harvane::ProgressionComponent& panel, juce::Image& image)
    {
        paintPanel (panel, image);
    });
}
BENCHMARK (BM_ProgressionPanelPaint)->Unit (benchmark::kMillisecond);

/** The panel alone, in a window, on a 10,000-chord progression in 4/4 with a key change every
    64 chords: one edit of each kind (a chord appended, the middle chord replaced, the middle
    chord removed, each undone) and the panel's update after it, which is this panel's share of
    the whole editor's update (BM_EditorEditsOneChordOfLongProgression). update_ms is the mean
    wall time of one update. */
static void BM_ProgressionPanelUpdatesAfterOneEditOfLongProgression (benchmark::State& state)
{
    if (! harvane::bench::prepareDisplayForRealWindows())
    {
        state.SkipWithError ("no display for a window");
        return;
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("harvane_panel_bench_" + juce::Uuid().toString());
    folder.createDirectory();

    {
        harvane::AppState model (folder.getChildFile ("saved_progressions.xml"));
        model.meterNum = 4;
        model.meterDen = 4;

        for (int i = 0; i < 10000; ++i)
        {
            const char* const roots[] = { "C", "A", "F", "G", "D", "E", "Bb", "Eb" };
            model.progression.emplace_back (roots[i % 8], i % 2 == 0 ? "maj" : "min7");
            model.progression.back().duration = (i % 3 == 0) ? 2.0f : 4.0f;

            if (i % 64 == 63)
                model.keyChanges.push_back ({ harvane::chordIdText (model.progression.back()), { "G", "major", 1.0 } });
        }

        harvane::ProgressionComponent panel (model, nullptr, nullptr);
        panel.setSize (1280, 400);
        panel.addToDesktop (0);
        panel.setVisible (true);
        double seconds = 0.0;
        int updates = 0;

        const auto timedUpdate = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            panel.changeListenerCallback (&model);
            seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
            ++updates;
        };

        for (auto _ : state)
        {
            const auto middle = (int) model.progression.size() / 2;
            model.addChord (harvane::Chord ("C", "maj"));
            timedUpdate();
            model.undo();
            timedUpdate();
            model.updateChord (model.progression[(size_t) middle].id, harvane::Chord ("F#", "min7"));
            timedUpdate();
            model.undo();
            timedUpdate();
            model.removeChord (middle);
            timedUpdate();
            model.undo();
            timedUpdate();
        }

        state.counters["update_ms"] = seconds * 1000.0 / std::max (1, updates);
    }

    folder.deleteRecursively();
}
BENCHMARK (BM_ProgressionPanelUpdatesAfterOneEditOfLongProgression)->Iterations (3)->Unit (benchmark::kMillisecond);
