// No note left on, at the MIDI output or in the synthesizers, whatever a host or the user does
// while chords sound: output-mode changes, a new sample rate, bypass, a restarted audition.

#include "audio/HostSession.h"
#include "audio/PlaybackHarness.h"

#include <thread>

namespace harvane::test
{
namespace
{


size_t noteCountOf (const Chord& chord)    { return chordToMidiNotes (chord, false).size(); }

size_t chordNoteCount()    { return noteCountOf (cThenF[0]) + noteCountOf (cThenF[1]); }

size_t noteOnCount (const std::vector<OutputEvent>& output)
{
    return (size_t) std::count_if (output.begin(), output.end(), [] (const OutputEvent& e) { return e.message.isNoteOn(); });
}

class OutputSafetyTest  : public HostSessionTest
{
protected:
    /** 48 kHz, 512-sample blocks, "tempo" 120, the two chords playing from the next block in
        the given output mode, as the Play button starts them. */
    void startPlaying (int mode)
    {
        output.clear();
        peaks.clear();
        now = sinceTick = 0;
        auto& p = startSession (48000.0, 512);
        auto* tempo = p.parameters.getParameter (ParameterIds::tempo);
        tempo->setValueNotifyingHost (tempo->convertTo0to1 (120.0f));
        setOutputMode (mode);
        setProgression (cThenF);
        p.playbackEngine.playProgression (std::vector<Chord> (cThenF));
    }

    void runSeconds (double seconds, bool bypassed = false)    { run ((juce::int64) (seconds * sampleRate), {}, bypassed); }
};

} // namespace

TEST_F (OutputSafetyTest, ChangingTheOutputModeLeavesNoNoteOnAndRepeatsNoChord)
{
    // The chords play from 0 s (C) and 2 s (F); the mode changes at 1 s during C, or at 3 s in
    // the same moment as a stop. Whatever the MIDI output struck it releases, the synthesizers
    // end what they play, and no chord is struck again by the change: the MIDI output strikes
    // C once, and F once when it is still open at 2 s.
    struct Case { int from, to; bool atStop; };
    const Case cases[] = { { 0, 1, false }, { 2, 1, false }, { 2, 0, false }, { 0, 2, false },
                           { 0, 1, true },  { 2, 1, true },  { 2, 0, true },  { 0, 2, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to) + (c.atStop ? " at the stop" : " during a chord"));
        startPlaying (c.from);

        if (c.atStop)
        {
            runSeconds (3.0);
            setOutputMode (c.to);
            processor->playbackEngine.stop();
        }
        else
        {
            runSeconds (1.0);
            setOutputMode (c.to);
            runSeconds (2.0);
            processor->playbackEngine.stop();
        }

        const auto peaksBefore = peaks.size();
        runSeconds (3.0);

        EXPECT_EQ (outputFaults(), std::vector<juce::String>());
        const bool openForF = c.atStop || c.to != 1;
        EXPECT_EQ (noteOnCount (output), openForF ? chordNoteCount() : noteCountOf (cThenF[0])) << "each chord struck once";
        EXPECT_EQ (voicesSounding(), 0) << "the synthesizers end what they play";

        if (c.atStop && c.from == 0)
        {
            for (auto i = peaksBefore; i < peaks.size(); ++i)
            {
                ASSERT_EQ (peaks[i], 0.0f) << "no stale sound once the synthesizer is heard again, block " << i;
            }
        }
    }
}

TEST_F (OutputSafetyTest, BackInBothTheSynthesizerPlaysWhatTheMidiOutputPlays)
{
    // "Both", then "MIDI only" during C, then "Both" again during F: the synthesizer never holds
    // a note the MIDI output has let go, and from the next chord on they play the same notes.
    startPlaying (2);
    runSeconds (1.0);
    setOutputMode (0);
    runSeconds (0.02);
    EXPECT_EQ (voicesSounding(), 0) << "faded out within a few milliseconds";

    runSeconds (1.5);
    setOutputMode (2);
    runSeconds (0.5);
    EXPECT_TRUE (notesHeldInChordSynth().empty()) << "F began while the synthesizer was not heard";

    runSeconds (3.0);     // the end gap, then C again at 6 s
    EXPECT_EQ (notesHeldInChordSynth(), notesOnAtMidiOutput());
    EXPECT_FALSE (notesOnAtMidiOutput().empty());
    EXPECT_EQ (outputFaults (false), std::vector<juce::String>());
}

TEST_F (OutputSafetyTest, ANewSampleRateWhilePlayingReleasesAndStrikesNothingTwice)
{
    startPlaying (2);
    runSeconds (1.0);
    ASSERT_FALSE (notesOnAtMidiOutput().empty());

    sampleRate = 96000.0;
    processor->setRateAndBufferSizeDetails (sampleRate, block);
    processor->prepareToPlay (sampleRate, block);
    EXPECT_EQ (voicesSounding(), 0) << "the synthesizers are released";

    runBlock();
    EXPECT_TRUE (notesOnAtMidiOutput().empty()) << "the chord's note-offs leave in the first block";

    runSeconds (2.0);     // F at beat 4, counted on at the new rate
    processor->playbackEngine.stop();
    runSeconds (2.0);

    EXPECT_EQ (outputFaults(), std::vector<juce::String>());
    EXPECT_EQ (noteOnCount (output), chordNoteCount()) << "C and F once each: C is not struck again";
    EXPECT_EQ (noteOnsOf (chordToMidiNotes (cThenF[1], false).front()).size(), 1u) << "F comes once";
}

TEST_F (OutputSafetyTest, BypassReleasesTheMidiOutputFadesTheSynthesizerAndGoesOnCleanly)
{
    startPlaying (2);
    runSeconds (1.0);
    ASSERT_FALSE (notesOnAtMidiOutput().empty());
    ASSERT_GT (voicesSounding(), 0);

    runBlock (true);
    EXPECT_TRUE (notesOnAtMidiOutput().empty()) << "note-offs within the bypassed block";
    EXPECT_GT (peaks.back(), 0.0f) << "faded, not cut";
    EXPECT_EQ (voicesSounding(), 0) << "silent after a fade of a few milliseconds";

    runSeconds (0.5, true);
    EXPECT_EQ (*std::max_element (peaks.end() - 40, peaks.end()), 0.0f);

    // Leaving bypass: the progression goes on where it waited, F struck once at its boundary.
    runSeconds (2.0);
    processor->playbackEngine.stop();
    runSeconds (2.0);
    EXPECT_EQ (outputFaults(), std::vector<juce::String>());
    EXPECT_EQ (noteOnsOf (chordToMidiNotes (cThenF[1], false).front()).size(), 1u);
}

TEST_F (OutputSafetyTest, AnAuditionThatEndsByItselfLeavesNoPedalDown)
{
    // A take recorded with the pedal held to its end: the audition plays it out and stops.
    startSession (48000.0, 64, true);
    setOutputMode (0);
    processor->startPatternPlayback ({ { 0, 0xb0, 64, 127 }, { 10, 0x90, 60, 90 }, { 4000, 0x80, 60, 0 } }, 4800);
    runSeconds (0.2);

    EXPECT_FALSE (processor->isPatternPlaybackActive());
    EXPECT_EQ (outputFaults(), std::vector<juce::String>());
}

TEST_F (OutputSafetyTest, RestartingAnAuditionAlwaysEndsTheOldOne)
{
    // The message thread restarts an audition (pedal pressed, a held note) over and over while
    // the audio thread renders: in every interleaving the old notes and pedal are released
    // before the new ones, so when it is stopped nothing is left on.
    startSession (48000.0, 64, true);
    setOutputMode (0);
    const std::vector<SampleMidiEvent> audition { { 0, 0xb0, 64, 127 }, { 10, 0x90, 60, 90 }, { 100, 0x90, 64, 90 },
                                                  { 400000, 0x80, 60, 0 }, { 400000, 0x80, 64, 0 } };
    std::atomic<bool> done { false };

    std::thread messageThread ([&]
    {
        for (int i = 0; i < 300; ++i)
        {
            processor->startPatternPlayback (audition, 480000);
            std::this_thread::yield();
        }

        done = true;
    });

    while (! done.load())
        runBlock();

    messageThread.join();
    runBlock();
    processor->stopPatternPlayback();
    runBlock();

    EXPECT_EQ (outputFaults(), std::vector<juce::String>());
}

} // namespace harvane::test
