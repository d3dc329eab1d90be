#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "audio/HarvaneAudioProcessor.h"
#include "state/AppState.h"
#include "state/EffectiveKey.h"
#include "state/LibraryFile.h"
#include "ui/editor/HarvaneAudioProcessorEditor.h"
#include "BenchSupport.h"
#include "support/ThreadCpuTime.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

using namespace harvane;

// A progression of thousands of chords must cost time in proportion to its length wherever the
// program touches it: the editor opening on it, a library load and an edit rebuilding every
// panel, and the processor handing it to a playing engine. Each benchmark runs with host sync
// on and the host's transport playing, as in a DAW session, on a progression from the library
// with a meter, key changes and a melody, so every per-chord path is taken.
// Targets: 1,000 chords open in the editor within 1 s; 10,000 within 12 times that (time that
// grows with the square of the length would take 100 times as long).
// The seconds counter is the time of one run.

namespace
{
    using bench::ScopedTemporaryFolders;

    /** A library entry of n chords in 4/4 with a key change every 64 chords and a melody note
        on every chord. */
    SavedProgression longEntry (int n)
    {
        const char* const roots[] = { "C", "A", "F", "G", "D", "E", "Bb", "Eb" };
        const char* const qualities[] = { "maj", "min7", "maj7", "7", "min", "min7", "maj", "7" };
        const char* const keys[] = { "G", "F", "D", "C" };

        SavedProgression entry;
        entry.id = juce::Uuid().toString();
        entry.name = "Long";
        entry.folder = "Default";
        entry.meterNum = 4;
        entry.meterDen = 4;

        for (int i = 0; i < n; ++i)
        {
            entry.chords.emplace_back (roots[i % 8], qualities[i % 8]);
            entry.chords.back().duration = (i % 3 == 0) ? 2.0f : 4.0f;

            if (i % 64 == 63)
                entry.keyChanges.push_back ({ chordIdText (entry.chords.back()), KeyInfo { keys[(i / 64) % 4], "major", 1.0 } });
        }

        double beat = 0.0;

        for (const auto& chord : entry.chords)
        {
            const auto note = 72 + (int) beat % 5;
            entry.melody.push_back ({ beat, true, note, 90 });
            entry.melody.push_back ({ beat + 1.0, false, note, 0 });
            beat += chord.duration;
        }

        return entry;
    }

    /** A processor under host sync with the host's transport playing, its progression loaded
        from a library entry of n chords, and its engine playing it. */
    struct PlayingSession
    {
        explicit PlayingSession (int n)
        {
            transport.info.setBpm (120.0);
            transport.info.setPpqPosition (0.0);
            transport.info.setIsPlaying (true);
            processor.setPlayHead (&transport);
            processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
            processor.prepareToPlay (sampleRate, blockSize);
            processor.parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (1.0f);

            auto& model = processor.appState;
            const auto entry = longEntry (n);
            model.savedProgressions.push_back (entry);
            model.loadSavedProgression (entry.id);
            settle();
        }

        ~PlayingSession()
        {
            processor.releaseResources();
            processor.setPlayHead (nullptr);
        }

        /** Delivers the pending change messages and runs a timer tick and a block, as the
            message thread and the host would next. */
        void settle()
        {
            processor.appState.dispatchPendingMessages();
            processBlock();
            processor.timerCallback();
            processBlock();
        }

        void processBlock()
        {
            midi.clear();
            processor.processBlock (audio, midi);
            transport.info.setPpqPosition (transport.info.getPpqPosition().orFallback (0.0) + blockSize / sampleRate * 2.0);
        }

        static constexpr double sampleRate = 48000.0;
        static constexpr int blockSize = 256;

        ScopedTemporaryFolders folders;
        bench::RunningTransport transport;
        HarvaneAudioProcessor processor;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer midi;
    };

    template <typename Step>
    void timeRuns (benchmark::State& state, Step&& step)
    {
        double seconds = 0.0;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            step();
            seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

        state.counters["seconds"] = seconds / (double) state.iterations();
    }
} // namespace

/** Opening the editor on the playing session: every panel built from the progression, the
    first change message, timer tick and block after it, and the first paint of the window.
    Closing it is counted apart (close_seconds). */
static void BM_EditorOpensLongProgression (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    PlayingSession session ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 1280, 860, true);
    double openSeconds = 0.0, closeSeconds = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<juce::AudioProcessorEditor> editor (session.processor.createEditor());
        session.settle();
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }
        const auto opened = std::chrono::steady_clock::now();
        editor.reset();
        const auto closed = std::chrono::steady_clock::now();

        openSeconds += std::chrono::duration<double> (opened - start).count();
        closeSeconds += std::chrono::duration<double> (closed - opened).count();
    }

    state.counters["seconds"] = openSeconds / (double) state.iterations();
    state.counters["close_seconds"] = closeSeconds / (double) state.iterations();
}
BENCHMARK (BM_EditorOpensLongProgression)->Arg (1000)->Arg (10000)->Iterations (1)->Unit (benchmark::kMillisecond);

/** With the editor open: loading the long entry from the library again, then one chord added
    and undone, each with its change message, timer tick and block. */
static void BM_EditorLoadsAndEditsLongProgression (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    PlayingSession session ((int) state.range (0));
    std::unique_ptr<juce::AudioProcessorEditor> editor (session.processor.createEditor());
    session.settle();
    auto& model = session.processor.appState;
    const auto entryId = model.savedProgressions.back().id;

    timeRuns (state, [&]
    {
        model.loadSavedProgression (entryId);
        session.settle();
        model.addChord (Chord ("C", "maj"));
        session.settle();
        model.undo();
        session.settle();
    });
}
BENCHMARK (BM_EditorLoadsAndEditsLongProgression)->Arg (1000)->Arg (10000)->Iterations (1)->Unit (benchmark::kMillisecond);

/** With the editor open in a window on the playing session: each kind of edit of one chord,
    with its change message, timer tick and block and the window's repaint, timed apart: add (one
    chord appended), edit (the middle chord replaced by another), delete (the middle chord
    removed) and undo (the mean of the undo after each). Each is reported as wall time (_ms) and
    as this thread's processor time (_cpu_ms), which a busy machine distorts less. Target: each
    under 100 ms at 10,000 chords, where only what the edit changed may be built anew. */
static void BM_EditorEditsOneChordOfLongProgression (benchmark::State& state)
{
    if (! bench::prepareDisplayForRealWindows())
    {
        state.SkipWithError ("no display for a window");
        return;
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    PlayingSession session ((int) state.range (0));
    std::unique_ptr<juce::AudioProcessorEditor> editor (session.processor.createEditor());

    // on screen, as a musician edits: a child that comes, goes or moves in a showing window
    // repaints and asks the window about its state, which an offscreen editor never pays
    editor->addToDesktop (0);
    editor->setVisible (true);
    session.settle();

    // the window's first paint belongs to opening it, not to the first edit timed below
    if (auto* peer = editor->getPeer())
        peer->performAnyPendingRepaintsNow();
    auto& model = session.processor.appState;

    struct Timing
    {
        double wallSeconds = 0.0, cpuSeconds = 0.0;
        int runs = 0;
    };

    Timing add, edit, remove, undo;

    const auto threadSeconds = [] { return test::threadCpuMilliseconds() / 1.0e3; };

    const auto timed = [&] (Timing& timing, auto&& change)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto cpuStart = threadSeconds();
        change();
        session.settle();

        if (auto* peer = editor->getPeer())
            peer->performAnyPendingRepaintsNow();

        timing.cpuSeconds += threadSeconds() - cpuStart;
        timing.wallSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        ++timing.runs;
    };

    for (auto _ : state)
    {
        const auto middle = (int) model.progression.size() / 2;

        timed (add, [&] { model.addChord (Chord ("C", "maj")); });
        timed (undo, [&] { model.undo(); });
        timed (edit, [&] { model.updateChord (model.progression[(size_t) middle].id, Chord ("F#", "min7")); });
        timed (undo, [&] { model.undo(); });
        timed (remove, [&] { model.removeChord (middle); });
        timed (undo, [&] { model.undo(); });
    }

    for (const auto& [name, timing] : { std::pair { "add", add }, { "edit", edit }, { "delete", remove }, { "undo", undo } })
    {
        state.counters[std::string (name) + "_ms"] = timing.wallSeconds * 1000.0 / std::max (1, timing.runs);
        state.counters[std::string (name) + "_cpu_ms"] = timing.cpuSeconds * 1000.0 / std::max (1, timing.runs);
    }
}
BENCHMARK (BM_EditorEditsOneChordOfLongProgression)->Arg (10000)->Iterations (3)->Unit (benchmark::kMillisecond);

/** With the editor open: one second of the progression playing under the host's transport,
    block by block, with the processor's timer and the window's timers every 33 ms. */
static void BM_EditorPlaysLongProgression (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    PlayingSession session ((int) state.range (0));
    std::unique_ptr<juce::AudioProcessorEditor> editor (session.processor.createEditor());
    auto& window = dynamic_cast<HarvaneAudioProcessorEditor&> (*editor);
    session.settle();

    timeRuns (state, [&]
    {
        constexpr auto blocksPerSecond = (int) (PlayingSession::sampleRate / PlayingSession::blockSize);
        constexpr auto blocksPerTick = blocksPerSecond * 33 / 1000;

        for (int block = 0; block < blocksPerSecond; ++block)
        {
            session.processBlock();

            if (block % blocksPerTick == 0)
            {
                session.processor.timerCallback();
                session.processor.appState.dispatchPendingMessages();
                window.progression.timerCallback();
            }
        }
    });
}
BENCHMARK (BM_EditorPlaysLongProgression)->Arg (1000)->Arg (10000)->Iterations (1)->Unit (benchmark::kMillisecond);

/** The library file holding the long entry, written once and then read by a new model, as at
    every start of the program. */
static void BM_LibraryFileWithLongProgressionIsRead (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    ScopedTemporaryFolders folders;
    const auto file = folders.data.libraryFile();
    folders.data.folder.createDirectory();

    {
        AppState writer (file);
        writer.savedProgressions.push_back (longEntry ((int) state.range (0)));
        writeLibraryFile (file, writer.savedProgressions, writer.folders);
    }

    timeRuns (state, [&]
    {
        AppState reader (file);
        benchmark::DoNotOptimize (reader.savedProgressions.size());
    });
}
BENCHMARK (BM_LibraryFileWithLongProgressionIsRead)->Arg (1000)->Arg (10000)->Iterations (1)->Unit (benchmark::kMillisecond);
