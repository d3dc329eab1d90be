#include "audio/PlaybackHarness.h"
#include "audio/SynthTestSupport.h"

using namespace harvane;
using namespace harvane::test;

namespace
{
    class PlaybackThroughSynth : public SynthTest {};
}

TEST_F (PlaybackThroughSynth, ATwoBarPatternAtFortyBpmRingsToItsEnd)
{
    // Two bars of 7/4 at 40 BPM last 21 seconds: far beyond the voices' safety limit for an
    // ordinary 4-beat chord (12 s here), so the engine must tell the synthesizer the longer length.
    useSound (organ);
    PlaybackHarness h (48000.0, 256);
    h.bpm = 40.0;
    h.engine.patternEnabled = true;
    h.engine.setCapturedPattern (patternOf (14.0, { { 0.0, 14.0, 60, 100, 0, 0 } }));
    h.engine.playProgression ({ chordLasting ("C", "maj", 14.0f) });

    SynthRig synth (4, 48000.0, 256, 1);
    float lastPeak = 0.0f;

    h.afterBlock = [&] (const juce::MidiBuffer& midi)
    {
        synth.engine.render (midi, dryEffects(), 256, 48000.0, 40.0);
        lastPeak = synth.engine.getOutput().getMagnitude (0, 256);
    };

    h.renderUntil (synth.seconds (20.5));
    EXPECT_GT (lastPeak, 0.01f) << "still sounding half a second before the pattern ends";
    EXPECT_TRUE (h.whenLogged ("off 1 60").empty());
}
