#include <benchmark/benchmark.h>

#include "audio/ProcessWideSound.h"
#include "audio/SynthEngine.h"

using namespace harvane;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int chordVoices = 16;
    constexpr int melodyVoices = 8;

    /** Every effect at work: chorus, damped cross-feedback echo, reverb and tremolo. */
    SynthPreset everyEffect()
    {
        SynthPreset preset;
        preset.chorusMix = 0.3f;
        preset.delayWet = 0.3f;
        preset.delaySynced = true;
        preset.delayLeftToRight = 0.3f;
        preset.delayRightToLeft = 0.3f;
        preset.delayDampingHz = 3000.0f;
        preset.reverbWet = 0.3f;
        preset.reverbRoomSize = 0.6f;
        preset.tremoloDepth = 0.3f;
        return preset;
    }

    void startNotes (SynthEngine& engine, int channel, int firstNote, int count, const SynthPreset& effects, int blockSize)
    {
        juce::MidiBuffer midi;

        for (int i = 0; i < count; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (channel, firstNote + i * 2, (juce::uint8) 100), 0);

        engine.render (midi, effects, blockSize, sampleRate, 120.0);
    }
}

/** Both synthesizers with every voice sounding (16 chord, 8 melody) and every effect on, at
    48 kHz. Arguments: block size, sound (0 E-Piano, 1 Warm Pad, 2 Organ, 3 Pluck).

    block_load: render time per block / block period, the share of one core the synthesizers
    take. Target: under 0.04 at 256 samples. voice_sample: render time per voice and sample.
*/
static void BM_RenderBothSynthesizersWithEveryVoiceAndEffect (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    const auto sound = (int) state.range (1);

    chordSoundIndex = sound;
    melodySoundIndex = sound;
    currentChordBeats = 1.0e6f;     // no voice may end by its hold limit during the run

    const auto effects = everyEffect();
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, 2 };
    SynthEngine chords, melody;
    chords.addVoices (chordVoices);
    melody.addVoices (melodyVoices);
    chords.prepare (spec, sampleRate);
    melody.prepare (spec, sampleRate);

    startNotes (chords, 1, 40, chordVoices, effects, blockSize);
    startNotes (melody, 2, 64, melodyVoices, effects, blockSize);
    const juce::MidiBuffer noMidi;

    for (auto _ : state)
    {
        chords.render (noMidi, effects, blockSize, sampleRate, 120.0);
        melody.render (noMidi, effects, blockSize, sampleRate, 120.0);
        benchmark::DoNotOptimize (chords.getOutput().getReadPointer (0));
        benchmark::DoNotOptimize (melody.getOutput().getReadPointer (0));
    }

    if (chords.getNumSoundingVoices() != chordVoices || melody.getNumSoundingVoices() != melodyVoices)
        state.SkipWithError ("a voice stopped sounding during the run");

    using Counter = benchmark::Counter;
    state.counters["block_load"] = Counter (blockSize / sampleRate, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["voice_sample"] = Counter ((chordVoices + melodyVoices) * blockSize,
                                              Counter::kIsIterationInvariantRate | Counter::kInvert);

    chordSoundIndex = 0;
    melodySoundIndex = 0;
    currentChordBeats = 4.0f;
}
BENCHMARK (BM_RenderBothSynthesizersWithEveryVoiceAndEffect)
    ->ArgsProduct ({ { 64, 256, 512 }, { 0, 1, 2, 3 } })
    ->Unit (benchmark::kMicrosecond);
