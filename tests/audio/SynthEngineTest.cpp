#include "SynthTestSupport.h"
#include "support/AllocationCounter.h"

using namespace harvane;
using namespace harvane::test;

namespace
{
    SynthPreset echo (float timeMs, float feedback)
    {
        SynthPreset preset;
        preset.delayWet = 0.5f;
        preset.delayTimeMs = timeMs;
        preset.delayFeedback = feedback;
        return preset;
    }

    SynthPreset syncedEcho (float leftBeats, float rightBeats, float rightToLeft = 0.0f)
    {
        SynthPreset preset;
        preset.delayWet = 0.5f;
        preset.delaySynced = true;
        preset.delayLeftBeats = leftBeats;
        preset.delayRightBeats = rightBeats;
        preset.delayRightToLeft = rightToLeft;
        return preset;
    }

    /** Every effect at work at once: chorus, damped cross-feedback echo, reverb, tremolo. */
    SynthPreset everyEffect()
    {
        auto preset = syncedEcho (0.75f, 1.0f, 0.4f);
        preset.delayLeftToRight = 0.3f;
        preset.delayDampingHz = 3000.0f;
        preset.chorusMix = 0.3f;
        preset.reverbWet = 0.3f;
        preset.reverbRoomSize = 0.6f;
        preset.tremoloDepth = 0.3f;
        preset.tremoloRate = 4.0f;
        return preset;
    }
}

TEST_F (SynthTest, EchoesRepeatAfterTheirTimeOnEachSide)
{
    // A 10 ms Organ blip at sample 0 (its first sample is 0, the sound starts at sample 1) has
    // died away by 0.1 s; every later sound is an echo. Positions at 48 kHz.
    struct Case { const char* what; SynthPreset effects; double tempo; int left; int right; int leftAgain; };

    const Case cases[] = {
        { "plain echo, 300 ms",                  echo (300.0f, 0.0f),             120.0, 14401, 14401, -1 },
        { "plain echo with feedback",            echo (300.0f, 0.5f),             120.0, 14401, 14401, 28801 },
        { "synced, 1/2 and 1 beat at 120 BPM",   syncedEcho (0.5f, 1.0f),         120.0, 12001, 24001, -1 },
        { "synced at 60 BPM",                    syncedEcho (0.5f, 1.0f),         60.0,  24001, 48001, -1 },
        { "right tap fed into the left line",    syncedEcho (0.5f, 1.0f, 0.5f),   120.0, 12001, 24001, 36001 },
        { "longer than the two-second line",     syncedEcho (0.5f, 2.0f),         40.0,  36001, 96001, -1 },
    };

    useSound (organ);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SynthRig rig (1);
        const auto audio = rig.render ({ noteOn (0, 69), noteOff (480, 69) }, rig.seconds (2.2), c.effects, c.tempo);

        ASSERT_EQ (firstSoundAt (audio, 0, 0), 1);
        const auto left = firstSoundAt (audio, 0, rig.seconds (0.1));
        EXPECT_EQ (left, c.left);
        EXPECT_EQ (firstSoundAt (audio, 1, rig.seconds (0.1)), c.right);
        EXPECT_EQ (firstSoundAt (audio, 0, left + rig.seconds (0.1)), c.leftAgain);

        // The first repeat is the dry sound at the echo's level.
        const auto dryPeak = audio.getMagnitude (0, 0, rig.seconds (0.1));
        EXPECT_NEAR (audio.getMagnitude (0, left, rig.seconds (0.1)), 0.5f * dryPeak, 1.0e-6f);
    }
}

TEST_F (SynthTest, RenderingAllocatesNothing)
{
    // Note-ons beyond the 16 voices (stealing), note-offs, the sustain pedal, a stop without
    // tail-off and every effect, for each sound: not one allocation on the audio thread.
    for (int sound = 0; sound < (int) getSynthPresets().size(); ++sound)
    {
        SCOPED_TRACE (getSynthPresets()[(size_t) sound].name);
        useSound (sound);
        SynthRig rig (16);

        std::vector<TimedMidi> script { { 300, juce::MidiMessage::controllerEvent (1, 64, 127) },
                                        { 9000, juce::MidiMessage::controllerEvent (1, 64, 0) } };

        for (int note = 40; note < 60; ++note)
        {
            script.push_back (noteOn (note * 7, note, 60 + note));
            script.push_back (noteOff (4000 + note * 11, note));
            script.push_back (noteOn (6000 + note * 5, note + 20, 100, 2));
        }

        const auto blocks = rig.blocksOf (script, 16384);
        const auto effects = everyEffect();
        std::size_t allocations = 0;

        for (int block = 0; block < (int) blocks.size(); ++block)
        {
            AllocationCounter counter;

            if (block == 50)
                rig.engine.getSynthesiser().allNotesOff (0, false);

            rig.engine.render (blocks[(size_t) block], effects, rig.blockSize, rig.sampleRate, 100.0);
            allocations += counter.count();
        }

        EXPECT_EQ (allocations, 0u);
    }
}

TEST_F (SynthTest, ABlockLongerThanPreparedRendersOnlyWhatFits)
{
    // The caller splits long blocks; if one slips through, nothing is written past the buffer.
    SynthRig rig (4, 48000.0, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

    rig.engine.render (midi, everyEffect(), 1024, rig.sampleRate, 120.0);

    EXPECT_EQ (rig.engine.getOutput().getNumSamples(), 64);
    EXPECT_GT (rig.engine.getOutput().getMagnitude (0, 64), 0.0f);
}
