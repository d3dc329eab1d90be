#include <benchmark/benchmark.h>

#include "audio/PlaybackEngine.h"

using namespace harvane;

namespace
{
    /** Two bars of eighth notes over four voices with the pedal, as a busy recorded pattern. */
    CapturedPattern busyPattern()
    {
        CapturedPattern pattern;
        pattern.totalBeats = 8.0;

        for (int step = 0; step < 16; ++step)
            pattern.notes.push_back ({ step * 0.5, 0.5, 60 + 4 * (step % 4), 90, step % 4, 0 });

        pattern.ccs = { { 0.0, 64, 127 }, { 3.9, 64, 0 }, { 4.0, 64, 127 }, { 7.9, 64, 0 } };
        return pattern;
    }

    std::vector<Chord> sixtyFourChords()
    {
        const std::vector<Chord> phrase { Chord ("D", "min9"), Chord ("G", "7", { "9", "13" }),
                                          Chord ("C", "maj7", { "9" }), Chord ("A", "7", { "b9" }) };
        std::vector<Chord> chords;
        while (chords.size() < 64)
            chords.insert (chords.end(), phrase.begin(), phrase.end());
        return chords;
    }
}

/** Target: under 5 ms: it runs on the message thread at every edit while playing. */
static void BM_PrepareSixtyFourPatternChords (benchmark::State& state)
{
    const auto chords = sixtyFourChords();
    const auto pattern = busyPattern();

    for (auto _ : state)
        benchmark::DoNotOptimize (prepareProgression (chords, true, 5, 1, pattern));
}
BENCHMARK (BM_PrepareSixtyFourPatternChords)->Unit (benchmark::kMillisecond);

/** A damaged pattern length (argument: 0 for 1e-9 beats, 1 for 0.001, 2 for 1e9) through the
    same 64 chords. Target: under 50 ms, so a damaged library entry never stalls the window. */
static void BM_PrepareSixtyFourChordsThroughADamagedPattern (benchmark::State& state)
{
    const double lengths[] = { 1e-9, 0.001, 1e9 };
    const auto chords = sixtyFourChords();
    auto pattern = busyPattern();
    pattern.totalBeats = lengths[state.range (0)];

    for (auto _ : state)
        benchmark::DoNotOptimize (prepareProgression (chords, true, 5, 1, pattern));
}
BENCHMARK (BM_PrepareSixtyFourChordsThroughADamagedPattern)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);

/** Target: under 10 microseconds per 512-sample block (about 1/1000 of the block's time at
    48 kHz), chord boundaries included, with pattern chords and a melody playing. */
static void BM_RenderPlaybackBlock (benchmark::State& state)
{
    PlaybackEngine engine;
    engine.prepare (48000.0);
    engine.patternEnabled = state.range (0) != 0;
    engine.setCapturedPattern (busyPattern());

    std::vector<BeatMidiEvent> melody;
    for (int beat = 0; beat < 256; ++beat)
    {
        melody.push_back ({ (double) beat, juce::MidiMessage::noteOn (2, 72 + beat % 5, (juce::uint8) 90) });
        melody.push_back ({ beat + 0.75, juce::MidiMessage::noteOff (2, 72 + beat % 5) });
    }
    engine.setMelodyEvents (std::move (melody));

    auto chords = sixtyFourChords();
    for (auto& chord : chords)
        chord.duration = 1.0f;
    engine.playProgression (std::move (chords));

    juce::MidiBuffer midi;
    midi.ensureSize (1 << 16);
    const juce::Optional<juce::AudioPlayHead::PositionInfo> noHost;

    for (auto _ : state)
    {
        midi.clear();
        renderPlaybackMidi (engine, midi, 512, noHost, 120.0);
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
    }
}
BENCHMARK (BM_RenderPlaybackBlock)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
