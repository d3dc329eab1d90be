// Which voice a new note takes when every voice is busy, and that taking it allocates nothing.

#include "SynthTestSupport.h"

#include "support/AllocationCounter.h"

using namespace harvane;
using namespace harvane::test;

namespace
{
    std::vector<int> notesPlaying (SynthEngine& engine)
    {
        std::vector<int> notes;
        auto& synth = engine.getSynthesiser();

        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->isVoiceActive())
                notes.push_back (synth.getVoice (i)->getCurrentlyPlayingNote());

        std::sort (notes.begin(), notes.end());
        return notes;
    }
}

TEST_F (SynthTest, ANewNoteTakesTheOldestUnprotectedVoiceInPlaceWithoutAllocating)
{
    // Four voices hold 60, 64, 67 and 72 (struck in that order). Each row strikes one more note
    // after the script: the voice it takes follows JUCE's rule, the lowest and the highest held
    // notes kept for last.
    struct Case { const char* what; std::vector<TimedMidi> before; int note; std::vector<int> expected; };
    const Case cases[] = {
        { "the same note again takes its own voice", {}, 67, { 60, 64, 67, 72 } },
        { "a released note goes first",              { noteOff (300, 67) }, 76, { 60, 64, 72, 76 } },
        { "else the oldest inner note",              {}, 76, { 60, 67, 72, 76 } },
        { "the lowest and highest are kept",         { noteOff (300, 64), noteOff (300, 67) }, 50, { 50, 60, 67, 72 } },
    };

    useSound (organ);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SynthRig rig (4);
        auto script = std::vector<TimedMidi> { noteOn (0, 60), noteOn (10, 64), noteOn (20, 67), noteOn (30, 72) };
        script.insert (script.end(), c.before.begin(), c.before.end());
        rig.render (script, 512);

        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, c.note, (juce::uint8) 100), 0);

        AllocationCounter counter;
        rig.engine.render (midi, dryEffects(), 256, rig.sampleRate, 120.0);
        EXPECT_EQ (counter.count(), 0u);
        EXPECT_EQ (notesPlaying (rig.engine), c.expected);
    }
}
