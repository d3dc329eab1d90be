/*
 * Tests the synthesizer's sounds: the preset list and what an out-of-range sound index plays, the
 * Organ's partial levels, finite and bounded output for every preset, how plucked strings are
 * tuned and damped, that zero effect levels pass the voices through unchanged, and the accuracy of
 * the oscillator sine. The SynthTest fixture puts the process-wide sound choice back after each
 * test. partialAmplitude measures one partial of a render with a windowed FFT.
 */
#include "audio/PluckedString.h"
#include "audio/SynthWaveforms.h"
#include "SynthTestSupport.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

using namespace harvane;
using namespace harvane::test;

namespace
{
    /** The amplitude of the partial at frequency, measured over 16,384 samples from start with a
        flat-top window, whose gain varies by less than 0.1 % between FFT bins. */
    double partialAmplitude (const juce::AudioBuffer<float>& audio, int start, double frequency, double sampleRate)
    {
        constexpr int order = 14;
        constexpr int size = 1 << order;

        // The frequency-only transform works in place and needs 2 × size floats; only the first
        // size are audio.
        std::vector<float> data (2 * size, 0.0f);
        std::copy_n (audio.getReadPointer (0, start), size, data.begin());

        juce::dsp::WindowingFunction<float> window ((size_t) size, juce::dsp::WindowingFunction<float>::flatTop);
        window.multiplyWithWindowingTable (data.data(), (size_t) size);
        // Passing true computes only the non-negative frequencies, so bins 0 to size / 2 hold the
        // magnitudes.
        juce::dsp::FFT (order).performFrequencyOnlyForwardTransform (data.data(), true);

        // At 48 kHz, 440 Hz gives 440 × 16384 / 48000 ≈ 150.2, so bin 150.
        const auto centre = (int) std::lround (frequency * size / sampleRate);
        auto peak = 0.0f;

        // The partial rarely falls exactly on a bin and the flat-top window spreads it, so the
        // largest of five bins is taken.
        for (int bin = centre - 2; bin <= centre + 2; ++bin)
            peak = juce::jmax (peak, data[(size_t) bin]);

        // Doubling restores the half of a real sine's magnitude that falls in the negative
        // frequencies; dividing by size scales the transform to amplitude.
        return 2.0 * peak / size;
    }
}

TEST_F (SynthTest, PresetsAreTheFourSoundsInMenuOrderAndStrayIndicesPlayTheFirst)
{
    const auto& presets = getSynthPresets();
    ASSERT_EQ (presets.size(), 4u);
    EXPECT_STREQ (presets[ePiano].name, "E-Piano");
    EXPECT_STREQ (presets[warmPad].name, "Warm Pad");
    EXPECT_STREQ (presets[organ].name, "Organ");
    EXPECT_STREQ (presets[pluck].name, "Pluck");
    EXPECT_STREQ (SynthPreset().name, "Sound");

    // What a stray settings value plays: the E-Piano, note for note.
    auto renderWithSound = [] (int index)
    {
        // Only the chord index is set, because every note in the script is on channel 1.
        chordSoundIndex = index;
        SynthRig rig (4);
        return rig.render ({ noteOn (0, 60, 100), noteOn (37, 64, 90), noteOff (6000, 60) }, 9000);
    };

    const auto reference = renderWithSound (ePiano);

    // Seven and four both lie past the last index, and -1 lies below the first.
    for (const auto stray : { 7, 4, -1 })
    {
        SCOPED_TRACE (stray);
        const auto played = renderWithSound (stray);

        // The comparison is exact, and ASSERT stops at the first differing sample, which the
        // message names.
        for (int i = 0; i < played.getNumSamples(); ++i)
            ASSERT_EQ (played.getSample (0, i), reference.getSample (0, i)) << "sample " << i;
    }
}

TEST_F (SynthTest, OrganSoundsTheNoteAndTheOctaveAboveAtTheNoteLevel)
{
    // Chord notes sound at 0.2 × velocity², melody notes (channel 2) at melodyLevel × velocity;
    // the Organ adds the octave at 0.55 of the note and nothing else, with no filter.
    struct Case { const char* what; int channel; int velocity; double level; };

    // At velocity 64 the chord level is 0.2 × 0.504² ≈ 0.0508 and the melody level is 0.25 × 0.504
    // ≈ 0.126.
    const auto half = 64.0 / 127.0;
    const Case cases[] = {
        { "chord at full velocity",   1, 127, 0.2 },
        { "chord at half velocity",   1, 64,  0.2 * half * half },
        { "melody at full velocity",  2, 127, 0.25 },
        { "melody at half velocity",  2, 64,  0.25 * half },
    };

    useSound (organ);
    const auto gain = getSynthPresets()[organ].outputGain;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SynthRig rig (16);
        const auto audio = rig.render ({ noteOn (0, 69, c.velocity, c.channel) }, rig.seconds (0.5));
        // The measurement spans 4800 to 4800 + 16384 = 21184 samples, inside the 24000 rendered.
        const auto measureFrom = rig.seconds (0.1);     // well after the 5 ms attack

        const auto fundamental = partialAmplitude (audio, measureFrom, 440.0, rig.sampleRate);
        const auto octave = partialAmplitude (audio, measureFrom, 880.0, rig.sampleRate);
        const auto twelfth = partialAmplitude (audio, measureFrom, 1320.0, rig.sampleRate);

        // The tolerance is 0.5 % of the expected level.
        EXPECT_NEAR (fundamental, c.level * gain, c.level * gain * 0.005);
        EXPECT_NEAR (octave / fundamental, 0.55, 0.003);
        // The third harmonic must be more than 60 dB below the fundamental.
        EXPECT_LT (twelfth / fundamental, 1.0e-3);
    }
}

TEST_F (SynthTest, EveryPresetStaysFiniteAndBoundedAtEveryVelocity)
{
    // Sixteen voices across the whole keyboard, extremes included, with each preset's effects.
    const int notes[] = { 0, 12, 24, 36, 48, 60, 64, 67, 71, 72, 76, 79, 84, 96, 108, 127 };

    for (const auto rate : { 44100.0, 96000.0 })
    {
        for (int sound = 0; sound < (int) getSynthPresets().size(); ++sound)
        {
            for (const auto velocity : { 1, 64, 127 })
            {
                SCOPED_TRACE (juce::String (getSynthPresets()[(size_t) sound].name) + " at velocity "
                              + juce::String (velocity) + ", " + juce::String (rate) + " Hz");
                useSound (sound);
                SynthRig rig (16, rate, 512);

                std::vector<TimedMidi> script;

                for (const auto note : notes)
                {
                    script.push_back (noteOn (0, note, velocity));
                    // The release starts halfway through the one-second render, so release tails
                    // are checked too.
                    script.push_back (noteOff (rig.seconds (0.5), note));
                }

                // Each preset's own effect settings are applied here, not dry levels.
                const auto audio = rig.render (script, rig.seconds (1.0), getSynthPresets()[(size_t) sound]);
                auto peak = 0.0f;
                auto allFinite = true;

                for (int channel = 0; channel < audio.getNumChannels(); ++channel)
                {
                    const auto* samples = audio.getReadPointer (channel);

                    for (int i = 0; i < audio.getNumSamples(); ++i)
                    {
                        allFinite = allFinite && std::isfinite (samples[i]);
                        peak = juce::jmax (peak, std::abs (samples[i]));
                    }
                }

                EXPECT_TRUE (allFinite);
                EXPECT_LT (peak, 1.0f);   // full scale, before the output limiter
            }
        }
    }
}

TEST_F (SynthTest, PluckedStringsAreTunedAndDampedByKey)
{
    // Middle C uses the preset's loss and damping as they are; every octave up scales both by
    // 2^-0.7, so high strings die away sooner; the loop holds at most 8,191 samples.
    struct Case { const char* what; double frequency; double rate; int length; float loopGain; float damping; };

    // 2^-0.7 ≈ 0.616 per octave up; two octaves down the factor is 2^1.4 ≈ 2.64.
    const auto octaveUp = (float) std::pow (2.0, -0.7);
    const auto twoOctavesDown = (float) std::pow (2.0, 1.4);
    // The periods 48000 / 261.6 ≈ 183.5, 48000 / 523.3 ≈ 91.7 and 48000 / 65.4 ≈ 733.9 give 183,
    // 91 and 733, the whole-sample part. Two octaves down, 0.4 × 2.64 ≈ 1.06 is expected to be
    // held at 0.98. The lowest note, 96000 / 8.18 ≈ 11742, is held at 8191.
    const Case cases[] = {
        { "middle C",            261.6256, 48000.0, 183,  0.999f,                            0.4f },
        { "an octave up",        523.2511, 48000.0, 91,   1.0f - 0.001f * octaveUp,          0.4f * octaveUp },
        { "two octaves down",    65.40639, 48000.0, 733,  1.0f - 0.001f * twoOctavesDown,    0.98f },
        { "lowest MIDI note",    8.175799, 96000.0, 8191, 1.0f - 0.001f * std::pow (2.0f, 3.5f), 0.98f },
    };

    const auto& preset = getSynthPresets()[pluck];
    // A fixed seed makes the excitation the same on every run.
    juce::Random random (1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PluckedString string;
        string.pluck (preset, c.frequency, c.rate, random);

        EXPECT_EQ (string.getLength(), c.length);
        // The expected gain is clamped to 0.8 to 0.9999 as well; for the lowest note 1 − 0.001 ×
        // 11.3 ≈ 0.989.
        EXPECT_NEAR (string.getLoopGain(), juce::jlimit (0.8f, 0.9999f, c.loopGain), 1.0e-6f);
        EXPECT_NEAR (string.getDamping(), c.damping, 1.0e-6f);
    }
}

TEST_F (SynthTest, EffectsAtZeroLeaveTheVoicesUntouched)
{
    // The engine with every effect level at 0 must hand out exactly what its voices render.
    useSound (ePiano);
    const std::vector<TimedMidi> script { noteOn (0, 60), noteOn (100, 67, 80), noteOff (3000, 60), noteOff (5000, 67) };

    SynthRig rig (4);
    const auto engineOutput = rig.render (script, 8192);

    // The bare juce::Synthesiser has the same voices and sound but no engine around it, so it
    // gives the reference.
    juce::Synthesiser bare;

    for (int i = 0; i < 4; ++i)
        bare.addVoice (new ChordSynthVoice());

    bare.addSound (new ChordSynthSound());
    bare.setCurrentPlaybackSampleRate (rig.sampleRate);

    const auto blocks = rig.blocksOf (script, 8192);
    // 8192 is exactly 32 blocks of 256, so every block is copied whole.
    juce::AudioBuffer<float> voicesOutput (2, 8192), block (2, rig.blockSize);

    for (int index = 0; index < (int) blocks.size(); ++index)
    {
        block.clear();
        bare.renderNextBlock (block, blocks[(size_t) index], 0, rig.blockSize);

        for (int channel = 0; channel < 2; ++channel)
            voicesOutput.copyFrom (channel, index * rig.blockSize, block, channel, 0, rig.blockSize);
    }

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 8192; ++i)
            ASSERT_EQ (engineOutput.getSample (channel, i), voicesOutput.getSample (channel, i)) << "sample " << i;
}

TEST_F (SynthTest, TheOscillatorSineIsTrueOverEveryPhase)
{
    // Every tone of the synthesizer is built on this sine; phases come from FM sums too, so they
    // may be negative or several turns long.
    auto largestError = 0.0;

    for (int i = -40000; i <= 40000; ++i)
    {
        // The error is taken against the exact sine of the float value actually passed, so float
        // rounding of turns is not counted; turns span about ±4.92.
        const auto turns = (float) (i * 0.000123);
        largestError = juce::jmax (largestError, std::abs (sineOfTurns (turns) - std::sin (juce::MathConstants<double>::twoPi * turns)));
    }

    EXPECT_LT (largestError, 1.0e-6);
}
