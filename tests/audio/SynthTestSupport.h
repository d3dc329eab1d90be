#pragma once

#include <gtest/gtest.h>

#include "audio/ProcessWideSound.h"
#include "audio/SynthEngine.h"

#include <functional>
#include <vector>

namespace harvane::test
{

/** Preset indices of getSynthPresets(), as the sound menus number them. */
enum SoundIndex { ePiano = 0, warmPad = 1, organ = 2, pluck = 3 };

/** A MIDI message at an absolute sample position of a render. */
struct TimedMidi
{
    int sample = 0;
    juce::MidiMessage message;
};

inline TimedMidi noteOn (int sample, int note, int velocity = 127, int channel = 1)
{
    return { sample, juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity) };
}

inline TimedMidi noteOff (int sample, int note, int channel = 1)
{
    return { sample, juce::MidiMessage::noteOff (channel, note) };
}

/** Every effect level 0: what the voices play reaches the output unchanged. */
inline SynthPreset dryEffects()
{
    return {};
}

/** Tests that set the process-wide sound choices put them back, so no test sees another's. */
class SynthTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        chordSoundIndex = 0;
        melodySoundIndex = 0;
        currentChordBeats = 4.0f;
    }

    static void useSound (int index)
    {
        chordSoundIndex = index;
        melodySoundIndex = index;
    }
};

/** A prepared engine and an offline render loop around it, as the processor would drive it. */
struct SynthRig
{
    SynthRig (int numVoices, double rate = 48000.0, int maximumBlock = 256, int numChannels = 2)
        : sampleRate (rate), blockSize (maximumBlock)
    {
        engine.addVoices (numVoices);
        engine.prepare ({ rate, (juce::uint32) maximumBlock, (juce::uint32) numChannels }, rate);
    }

    /** The script cut into blocks: each block's MIDI at positions relative to its start. */
    std::vector<juce::MidiBuffer> blocksOf (const std::vector<TimedMidi>& events, int totalSamples) const
    {
        std::vector<juce::MidiBuffer> blocks ((size_t) ((totalSamples + blockSize - 1) / blockSize));

        for (const auto& event : events)
            if (event.sample >= 0 && event.sample < totalSamples)
                blocks[(size_t) (event.sample / blockSize)].addEvent (event.message, event.sample % blockSize);

        return blocks;
    }

    /** Renders totalSamples and returns the whole output. beforeBlock, when given, is called
        with each block's first sample position before that block renders. */
    juce::AudioBuffer<float> render (const std::vector<TimedMidi>& events, int totalSamples,
                                     const SynthPreset& effects = dryEffects(), double tempoBpm = 120.0,
                                     const std::function<void (int)>& beforeBlock = {})
    {
        const auto blocks = blocksOf (events, totalSamples);
        juce::AudioBuffer<float> result (engine.getOutput().getNumChannels(), totalSamples);
        result.clear();

        for (int start = 0, block = 0; start < totalSamples; start += blockSize, ++block)
        {
            if (beforeBlock)
                beforeBlock (start);

            const auto n = juce::jmin (blockSize, totalSamples - start);
            engine.render (blocks[(size_t) block], effects, n, sampleRate, tempoBpm);

            for (int channel = 0; channel < result.getNumChannels(); ++channel)
                result.copyFrom (channel, start, engine.getOutput(), channel, 0, n);
        }

        return result;
    }

    int seconds (double s) const    { return (int) std::lround (s * sampleRate); }

    SynthEngine engine;
    double sampleRate;
    int blockSize;
};

/** The largest difference between neighbouring samples of a channel within [from, to). */
inline float largestStep (const juce::AudioBuffer<float>& audio, int channel, int from, int to)
{
    const auto* samples = audio.getReadPointer (channel);
    auto largest = 0.0f;

    for (int i = juce::jmax (from, 1); i < to; ++i)
        largest = juce::jmax (largest, std::abs (samples[i] - samples[i - 1]));

    return largest;
}

/** The first sample position at or after from whose value is not exactly 0, or -1. */
inline int firstSoundAt (const juce::AudioBuffer<float>& audio, int channel, int from)
{
    const auto* samples = audio.getReadPointer (channel);

    for (int i = juce::jmax (from, 0); i < audio.getNumSamples(); ++i)
        if (samples[i] != 0.0f)
            return i;

    return -1;
}

} // namespace harvane::test
