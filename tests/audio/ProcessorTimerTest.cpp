/*
 * Drives the processor's message-thread work by calling its timer callback directly through
 * tick(), then checks what each tick leaves in the atomics and fields the audio thread reads, and
 * which callbacks it fires. The tests cover the sounding-chord marker, the keyboard trigger
 * settings, host tempo adoption, host-driven start and stop, the record-from-DAW flags, and the
 * setup calls for metronome, MIDI capture and pattern playback. Each test gets its processor from
 * ProcessorTest, so data and settings land in temporary folders. Tests that use the transport call
 * prepare() first, which gives processBlock a sample rate and the fake play head.
 */
#include "audio/ProcessorTestSupport.h"

namespace harvane::test
{
namespace
{

TEST_F (ProcessorTest, AChordTriggeredFromTheKeyboardStaysMarkedFor14Ticks)
{
    auto& p = makeProcessor();

    // Stands in for the audio thread, which raises the index when a key plays a chord; the timer
    // turns it into the model's sounding chord.
    p.triggeredChordIndex = 1;

    for (int t = 1; t <= 14; ++t)
    {
        tick();
        ASSERT_EQ (p.appState.soundingChordIndex, std::optional<int> (1)) << "tick " << t;
    }

    // The 15th tick clears the marker, so at one tick per 33 ms a chord stays marked for about 14
    // × 33 = 462 ms.
    tick();
    EXPECT_EQ (p.appState.soundingChordIndex, std::nullopt);

    // Another chord meanwhile restarts the count with the new chord.
    p.triggeredChordIndex = 0;
    tick (10);
    // Chord 0 has run 10 of its 14 ticks, and chord 1 takes over with a full count of its own: it
    // still sounds after 14 more ticks and clears on the 15th.
    p.triggeredChordIndex = 1;
    tick (14);
    EXPECT_EQ (p.appState.soundingChordIndex, std::optional<int> (1));
    tick();
    EXPECT_EQ (p.appState.soundingChordIndex, std::nullopt);
    // Clearing the marker also puts the shared index back to -1, so the next tick does not raise
    // the same chord again.
    EXPECT_EQ (p.triggeredChordIndex.load(), -1);
}

TEST_F (ProcessorTest, CopiesTheKeyboardSettingsForTheAudioThread)
{
    auto& p = makeProcessor();

    // C3 maps to 60, so this naming puts MIDI 60 at octave 3; F#2 is 54. A letter outside the note
    // names and the empty string both give -1.
    const std::vector<std::pair<juce::String, int>> rows { { "C3", 60 }, { "F#2", 54 }, { "H9", -1 }, { "", -1 } };

    for (const auto& [rootName, expectedMidi] : rows)
    {
        SCOPED_TRACE (rootName);
        p.appState.keyboardTriggerEnabled = true;
        p.appState.triggerRootNote = rootName;
        p.appState.midiListenEnabled = false;
        tick();
        // The enabled flag follows keyboardTriggerEnabled even for an invalid root; only the
        // root's -1 differs.
        EXPECT_TRUE (p.triggerEnabled.load());
        EXPECT_FALSE (p.midiListenEnabled.load());
        EXPECT_EQ (p.triggerRootMidi.load(), expectedMidi);
        // An invalid root disables the trigger on the audio thread but leaves the model alone.
        EXPECT_EQ (p.appState.triggerRootNote, rootName);
    }
}

TEST_F (ProcessorTest, TakesTheHostTempoWhenItDiffersByHalfABeatPerMinute)
{
    struct Row { bool sync; bool restored; std::vector<float> hostTempos; float expectedTempo; };

    // In these rows host tempos are clamped to 40–240 and land on whole numbers: 96.3 keeps 96 and
    // 97.6 gives 98. With sync on, a second host tempo replaces the first, and a restored state
    // does not stop the host tempo from being taken.
    const std::vector<Row> rows {
        { true,  false, { 300.0f }, 240.0f },
        { true,  false, { 10.0f }, 40.0f },
        { true,  false, { 96.3f }, 96.0f },
        { true,  false, { 97.6f }, 98.0f },
        { true,  false, { 120.0f, 133.0f }, 133.0f },
        { true,  true,  { 120.0f }, 120.0f },
        // Without host sync the first host tempo is taken once, later changes are not...
        { false, false, { 120.0f, 133.0f }, 120.0f },
        // ... and not at all once a saved state was restored.
        { false, true,  { 120.0f }, 96.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String ("sync ") + (row.sync ? "on" : "off") + (row.restored ? ", restored" : "")
                      + ", last host tempo " + juce::String (row.hostTempos.back()));
        // Each row needs a fresh processor, because the one-time adoption without sync would
        // otherwise carry over from the row before.
        auto& p = makeProcessor();
        p.parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (row.sync ? 1.0f : 0.0f);
        // Raising both flags mimics a state restored from a session that already set its own
        // tempo.
        p.stateRestored = row.restored;
        p.hostTempoAdopted = row.restored;

        tick();
        // 96 is the tempo before any host tempo is seen; hostBpm has not been set yet in this row.
        EXPECT_EQ (tempoParameter(), 96.0f) << "no host tempo yet";

        for (auto hostTempo : row.hostTempos)
        {
            p.hostBpm = hostTempo;
            tick();
        }

        EXPECT_EQ (tempoParameter(), row.expectedTempo);
        EXPECT_EQ (p.tempoBpm.load(), row.expectedTempo);
        // Destroying the processor here keeps two from being alive at once when the next row's
        // make_unique builds one before the old one is replaced.
        processor.reset();
    }
}

TEST_F (ProcessorTest, HostTransportWithAnEmptyProgressionStartsNothing)
{
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    p.appState.progression.clear();
    p.parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (1.0f);
    tick();

    // The callback is hooked up after the first tick, so only changes caused by the transport
    // below are recorded.
    std::vector<bool> reported;
    p.onPlayingStateChanged = [&] (bool playing) { reported.push_back (playing); };

    playHead.info.setIsPlaying (true);
    process (512);
    tick();
    playHead.info.setIsPlaying (false);
    process (512);
    tick();

    EXPECT_TRUE (reported.empty());
    EXPECT_FALSE (p.playbackEngine.playing.load());
}

TEST_F (ProcessorTest, WithHostSyncTheProgressionFollowsTheHostTransport)
{
    // The audio thread starts and stops playback with the host's blocks; the timer reports it.
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    p.appState.replaceProgression ({ Chord ("C", "maj"), Chord ("G", "maj") });
    // Delivers the queued change notification now, since no message loop runs; without it the
    // processor would still see the old, empty progression.
    p.appState.dispatchPendingMessages();
    std::vector<bool> reported;
    p.onPlayingStateChanged = [&] (bool playing) { reported.push_back (playing); };

    p.parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (1.0f);
    tick();
    playHead.info.setIsPlaying (true);
    process (512);
    // Playback follows the host inside processBlock, so it is already running before any timer
    // tick reports it.
    EXPECT_TRUE (p.playbackEngine.playing.load()) << "started within the block, before any tick";
    tick (3);

    playHead.info.setIsPlaying (false);
    process (512);
    EXPECT_FALSE (p.playbackEngine.playing.load());
    // Stopping also drops the current chord to -1, so no chord stays marked once the host stops.
    EXPECT_EQ (p.playbackEngine.currentChordIndex.load(), -1);
    tick (3);
    // Each change is reported exactly once, even though the timer ran three times after each
    // block.
    EXPECT_EQ (reported, (std::vector<bool> { true, false }));
}

TEST_F (ProcessorTest, PassesRecordFromDawFlagsOnInOrderAndOnce)
{
    auto& p = makeProcessor();
    std::vector<juce::String> calls;
    p.onDawRecordingStarted = [&] { calls.push_back ("started"); };
    p.onDawRecordingFinished = [&] { calls.push_back ("finished"); };
    p.onDawRecordingAborted = [&] { calls.push_back ("aborted"); };

    // The flags are raised in the opposite order to the one expected, which shows the timer
    // dispatches them in a fixed order rather than in the order they were set.
    p.dawRecordAbortedFlag = true;
    p.dawRecordFinishedFlag = true;
    p.dawRecordStartedFlag = true;
    // The second tick calls nothing further, because each flag is consumed when handled.
    tick (2);

    EXPECT_EQ (calls, (std::vector<juce::String> { "started", "finished", "aborted" }));

    // Without a registered callback a raised flag is consumed and nothing is called.
    p.onDawRecordingStarted = nullptr;
    p.dawRecordStartedFlag = true;
    tick();
    EXPECT_FALSE (p.dawRecordStartedFlag.load());
}

TEST_F (ProcessorTest, ArmingAndDisarmingRecordFromDawResetsItsFlags)
{
    auto& p = makeProcessor();

    // The bar count is kept to 1–2 here: 0 becomes 1 and 7 becomes 2.
    for (const auto& [asked, expected] : std::vector<std::pair<int, int>> { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 7, 2 } })
    {
        p.dawRecordRunning = true;
        p.dawRecordFinishedFlag = true;
        p.dawRecordEndPpq = 8.0;
        p.armDawRecording (asked);
        EXPECT_EQ (p.dawRecordBars.load(), expected);
        EXPECT_TRUE (p.dawRecordArmed.load());
        // Arming resets the previous run's state so a stale finished flag or end position cannot
        // end the new recording early.
        EXPECT_FALSE (p.dawRecordRunning.load() || p.dawRecordFinishedFlag.load());
        EXPECT_EQ (p.dawRecordEndPpq.load(), 0.0);
    }

    p.disarmDawRecording();
    EXPECT_FALSE (p.dawRecordArmed.load() || p.dawRecordRunning.load());
}

TEST_F (ProcessorTest, MetronomeClicksOncePerMeterUnitAndAccentsEachGroup)
{
    auto& p = makeProcessor();

    // 7/8 at 120 quarter notes per minute, felt as 2+2+3: an eighth every 0.25 s.
    p.startMetronome (120.0f, 7, 8, { { 2, 2, 3, 0 }, 3 });
    // No prepare() has run, so the rate is 44100: a quarter at 120 per minute lasts 0.5 s, an
    // eighth 0.25 s, and 0.25 × 44100 = 11025 samples.
    EXPECT_DOUBLE_EQ (p.samplesPerClick.load(), 11025.0);
    EXPECT_EQ (p.clicksPerBar.load(), 7);
    // Groups 2+2+3 start on clicks 0, 2 and 4, giving bits 0, 2 and 4.
    EXPECT_EQ (p.accentMask.load(), 0b10101);
    EXPECT_TRUE (p.metronomeOn.load());

    p.stopMetronome();
    EXPECT_FALSE (p.metronomeOn.load());

    struct Row { BeatGrouping grouping; juce::int32 mask; };
    // 3+3 sets bits 0 and 3; an empty grouping accents only the downbeat; a first group of 40
    // starts the second group at click 40, past the 32-bit mask, so only bit 0 remains.
    const std::vector<Row> rows {
        { { { 3, 3, 0, 0 }, 2 }, 0b1001 },
        { {}, 1 },
        { { { 40, 2, 0, 0 }, 2 }, 1 },   // a group starting beyond the mask's width is not marked
    };

    for (const auto& row : rows)
        EXPECT_EQ (HarvaneAudioProcessor::accentMaskForGrouping (row.grouping), row.mask);

    // A tempo below 20 counts as 20; clicks per bar are at least 1.
    p.startMetronome (5.0f, 0, 4, {});
    // Tempo 5 is raised to 20, and a quarter at 20 per minute lasts 3 s, which is 3 × 44100
    // samples; 0 clicks per bar becomes 1.
    EXPECT_DOUBLE_EQ (p.samplesPerClick.load(), 3.0 * 44100.0);
    EXPECT_EQ (p.clicksPerBar.load(), 1);
}

TEST_F (ProcessorTest, MidiCaptureKeepsItsRoomAndHandsOverWhatItRecorded)
{
    auto& p = makeProcessor();

    p.startMidiCapture();
    p.captureBuffer.push_back ({ 10, 0x90, 60, 100 });
    // Starting again throws away what the first start caught but keeps the reserved room. Up to
    // maxCapturedMidiEvents pushes can therefore fit without the vector reallocating.
    p.startMidiCapture();
    EXPECT_TRUE (p.captureBuffer.empty());
    EXPECT_GE (p.captureBuffer.capacity(), (size_t) maxCapturedMidiEvents);
    EXPECT_TRUE (p.captureArmed.load());

    p.captureBuffer.push_back ({ 10, 0x90, 60, 100 });
    p.captureBuffer.push_back ({ 500, 0x80, 60, 0 });
    const auto captured = p.stopMidiCapture();

    EXPECT_FALSE (p.captureArmed.load());
    ASSERT_EQ (captured.size(), 2u);
    EXPECT_EQ (captured[1].samplePosition, 500);
    // Stopping hands the events over and leaves the buffer empty, so a second stop returns
    // nothing.
    EXPECT_TRUE (p.stopMidiCapture().empty());
}

TEST_F (ProcessorTest, PatternPlaybackStartsFromTheTopWithAPositiveLength)
{
    auto& p = makeProcessor();

    // A length of 0 is raised to 1, so the playback position always has a non-zero span to wrap
    // within.
    p.startPatternPlayback ({ { 0, 0x90, 60, 90 }, { 100, 0x80, 60, 0 } }, 0);
    EXPECT_TRUE (p.isPatternPlaybackActive());
    EXPECT_EQ (p.patternPlaybackEvents.size(), 2u);
    EXPECT_EQ (p.patternPlaybackLength, 1);
    EXPECT_EQ (p.patternPlaybackPosition, 0);

    p.stopPatternPlayback();
    EXPECT_FALSE (p.isPatternPlaybackActive());
}

TEST_F (ProcessorTest, EditsOfTheSessionReachTheKeyboardTrigger)
{
    auto& p = makeProcessor();

    p.appState.addChord (Chord ("F", "maj"));
    // The edit reaches the processor only through the dispatched notification; the trigger's copy
    // is then rebuilt to match the progression.
    p.appState.dispatchPendingMessages();

    // The copy is shared with the audio thread, so it is read under the same spin lock.
    const juce::SpinLock::ScopedLockType lock (p.triggerChordsLock);
    ASSERT_EQ (p.triggerChords.size(), p.appState.progression.size());
    EXPECT_EQ (p.triggerChords.back().root, "F");
}

} // namespace
} // namespace harvane::test
