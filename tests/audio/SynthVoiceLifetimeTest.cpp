#include "SynthTestSupport.h"

#include <cmath>
#include <limits>

using namespace harvane;
using namespace harvane::test;

namespace
{
    float peakOf (const juce::AudioBuffer<float>& audio, int from, int to)
    {
        return audio.getMagnitude (0, from, to - from);
    }

    int lastSoundOf (const juce::AudioBuffer<float>& audio)
    {
        for (int i = audio.getNumSamples(); --i >= 0;)
            if (audio.getSample (0, i) != 0.0f)
                return i;

        return -1;
    }
}

TEST_F (SynthTest, StopWithoutTailOffSilencesEveryPresetAtOnceWithoutAClick)
{
    // Stop sends all-notes-off without tail-off: every voice is free at once and silent after a
    // fade of deClickSamples, even a pad with a one-second release, and the fade adds no step
    // beyond what the sound itself already had.
    constexpr int stopAt = 96 * 256;       // half a second in, on a block boundary
    constexpr auto fade = ChordSynthVoice::deClickSamples;

    for (int sound = 0; sound < (int) getSynthPresets().size(); ++sound)
    {
        SCOPED_TRACE (getSynthPresets()[(size_t) sound].name);
        useSound (sound);
        SynthRig rig (16);
        auto& synth = rig.engine.getSynthesiser();
        auto voicesFreedAtOnce = false;

        const auto audio = rig.render ({ noteOn (0, 48), noteOn (0, 60), noteOn (0, 64), noteOn (0, 67) },
                                       stopAt + 4096, dryEffects(), 120.0,
                                       [&] (int blockStart)
                                       {
                                           if (blockStart != stopAt)
                                               return;

                                           synth.allNotesOff (0, false);
                                           voicesFreedAtOnce = true;

                                           for (int i = 0; i < synth.getNumVoices(); ++i)
                                               voicesFreedAtOnce = voicesFreedAtOnce && ! synth.getVoice (i)->isVoiceActive();
                                       });

        const auto stepBefore = largestStep (audio, 0, stopAt - 2048, stopAt);
        const auto peakBefore = peakOf (audio, stopAt - 2048, stopAt);
        ASSERT_GT (peakBefore, 0.001f);

        EXPECT_TRUE (voicesFreedAtOnce);
        EXPECT_LE (largestStep (audio, 0, stopAt - 1, stopAt + fade + 1), stepBefore + peakBefore / 200.0f);
        EXPECT_EQ (firstSoundAt (audio, 0, stopAt + fade), -1);
        EXPECT_EQ (rig.engine.getNumSoundingVoices(), 0);
    }
}

TEST_F (SynthTest, ANewNoteTakingOverASoundingVoiceGlidesFromItsLastOutput)
{
    useSound (organ);
    constexpr auto fade = ChordSynthVoice::deClickSamples;

    // Find where the old note swings widest, then start the new note right there.
    SynthRig probe (1);
    const auto held = probe.render ({ noteOn (0, 48) }, 12000);
    auto takeOver = 10000;

    for (int i = 10000; i < 10400; ++i)
        if (std::abs (held.getSample (0, i)) > std::abs (held.getSample (0, takeOver)))
            takeOver = i;

    SynthRig rig (1);
    const auto audio = rig.render ({ noteOn (0, 48), noteOn (takeOver, 72) }, 16000);

    const auto steadyStep = juce::jmax (largestStep (audio, 0, takeOver - 2000, takeOver),
                                        largestStep (audio, 0, takeOver + 2 * fade, takeOver + 4000));
    const auto peak = peakOf (audio, takeOver - 2000, takeOver + 4000);

    EXPECT_GT (std::abs (audio.getSample (0, takeOver - 1)), 0.8f * peak);
    EXPECT_LE (largestStep (audio, 0, takeOver - 1, takeOver + fade + 1), steadyStep + peak / 100.0f);
}

TEST_F (SynthTest, ANoteTheVoiceCannotPlayGivesTheVoiceBack)
{
    // A voice without a sample rate ignores its note; it must not stay claimed, or every such
    // note would cost the synthesiser a voice for good.
    SynthRig rig (1);
    auto* voice = rig.engine.getSynthesiser().getVoice (0);

    voice->setCurrentPlaybackSampleRate (0.0);
    const auto ignored = rig.render ({ noteOn (0, 60) }, 512);
    EXPECT_FALSE (voice->isVoiceActive());
    EXPECT_EQ (firstSoundAt (ignored, 0, 0), -1);

    voice->setCurrentPlaybackSampleRate (rig.sampleRate);
    const auto played = rig.render ({ noteOn (0, 64) }, 512);
    EXPECT_TRUE (voice->isVoiceActive());
    EXPECT_NE (firstSoundAt (played, 0, 0), -1);
}

TEST_F (SynthTest, AHeldNoteEndsByItselfAfterTwiceTheChordLength)
{
    // Without a note-off a note ends after 2 × max(chord beats, 4) beats at the render's tempo,
    // never sooner than 8 s, and fades out as a stop does.
    struct Case { float beats; double tempo; double seconds; };

    const Case cases[] = {
        { 4.0f,  120.0, 8.0 },
        { 4.0f,  240.0, 8.0 },
        { 2.0f,  40.0,  12.0 },
        { 8.0f,  40.0,  24.0 },
        { 16.0f, 120.0, 16.0 },
    };

    useSound (organ);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.beats) + " beats at " + juce::String (c.tempo) + " BPM");
        currentChordBeats = c.beats;
        SynthRig rig (1, 8000.0, 256, 1);
        const auto audio = rig.render ({ noteOn (0, 60) }, rig.seconds (c.seconds + 0.2), dryEffects(), c.tempo);

        const auto end = lastSoundOf (audio);
        const auto expectedEnd = rig.seconds (c.seconds) + ChordSynthVoice::deClickSamples;
        EXPECT_NEAR (end, expectedEnd, 2);

        const auto steadyStep = largestStep (audio, 0, end - 4000, end - 1000);
        const auto peak = peakOf (audio, end - 4000, end - 1000);
        EXPECT_LE (largestStep (audio, 0, end - 1000, end + 2), steadyStep + peak / 200.0f);
    }

    EXPECT_EQ (voiceHoldLimitSeconds (4.0f, 0.0), 8.0);
    EXPECT_EQ (voiceHoldLimitSeconds (4.0f, std::numeric_limits<double>::quiet_NaN()), 8.0);
    EXPECT_EQ (voiceHoldLimitSeconds (std::numeric_limits<float>::infinity(), 120.0), 8.0);
}
