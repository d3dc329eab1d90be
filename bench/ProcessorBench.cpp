#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "audio/HarvaneAudioProcessor.h"
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <vector>

using namespace harvane;

using bench::ScopedTemporaryFolders;
using bench::RunningTransport;

/** One full block at 48 kHz and 256 samples with everything a session can run at once: the
    progression playing (through a pattern when the engine has one), both synthesizers with every
    effect, MIDI listen and thru, the keyboard trigger, the metronome and pattern playback.
    Reports the block's cost as a fraction of the block's own duration at p50 and p99.
    Target: p99 under 6 %. */
static void BM_ProcessorFullBlock (benchmark::State& state)
{
    ScopedTemporaryFolders folders;
    juce::ScopedJuceInitialiser_GUI messageManager;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    const double blockSeconds = blockSize / sampleRate;

    HarvaneAudioProcessor processor;
    RunningTransport transport;
    transport.info.setBpm (120.0);
    transport.info.setIsPlaying (true);
    processor.setPlayHead (&transport);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    processor.appState.replaceProgression ({ Chord ("D", "min9"), Chord ("G", "7", { "9", "13" }),
                                             Chord ("C", "maj7", { "9" }), Chord ("A", "7", { "b9", "b13" }) });
    processor.appState.setMidiListenEnabled (true);
    processor.appState.setKeyboardTriggerEnabled (true);
    processor.appState.dispatchPendingMessages();
    processor.timerCallback();

    processor.playbackEngine.playProgression (std::vector<Chord> (processor.appState.progression));

    processor.startMetronome (120.0f, 4, 4, {});
    processor.startPatternPlayback ({ { 100, 0x90, 72, 90 }, { 20000, 0x80, 72, 0 } }, 48000);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    std::vector<double> fractions;
    fractions.reserve (1 << 16);
    int block = 0;

    for (auto _ : state)
    {
        midi.clear();

        if (block % 8 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 48 + block % 12, (juce::uint8) 90), 17);

        if (block % 8 == 4)
            midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (block - 4) % 12), 3);

        const auto start = std::chrono::steady_clock::now();
        processor.processBlock (buffer, midi);
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        if (fractions.size() < fractions.capacity())
            fractions.push_back (seconds / blockSeconds);

        transport.info.setPpqPosition (transport.info.getPpqPosition().orFallback (0.0) + blockSeconds * 2.0);
        ++block;
    }

    std::sort (fractions.begin(), fractions.end());

    auto percentile = [&fractions] (double p)
    {
        return fractions.empty() ? 0.0 : fractions[(size_t) (p * (double) (fractions.size() - 1))];
    };

    state.counters["p50_of_block"] = percentile (0.50);
    state.counters["p99_of_block"] = percentile (0.99);
}
BENCHMARK (BM_ProcessorFullBlock)->Iterations (20000)->Unit (benchmark::kMicrosecond);
