/*
 * Drives the plugin processor block by block through its audio-thread behaviour and checks the
 * MIDI buffer it rewrites in place, the audio it renders and the atomics it publishes. The areas
 * covered are host tempo, output modes, live listening, keyboard trigger, capture, bar-aligned DAW
 * recording, stop messages, held-note display, the metronome, oversized blocks, pattern playback
 * and allocation-free blocks. Each test follows the same order: it makes a processor through the
 * fixture, prepares it at a rate and block size, changes settings on the state, and dispatches or
 * ticks so the change reaches the audio side before the blocks that depend on it. Events are
 * compared as "status data1 data2 @position" strings or as hex bytes.
 */
#include "audio/ProcessorTestSupport.h"

#include "support/AllocationCounter.h"
#include "theory/ChordRealisation.h"

namespace harvane::test
{
namespace
{

// Builds a buffer from message and sample-offset pairs; MidiBuffer::addEvent keeps events ordered
// by position whatever order the list gives.
juce::MidiBuffer midiOf (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
{
    juce::MidiBuffer midi;

    for (const auto& [message, position] : events)
        midi.addEvent (message, position);

    return midi;
}

// The largest absolute sample over every channel of the whole buffer; zero means the block was
// silent.
float peakOf (const juce::AudioBuffer<float>& audio)
{
    return audio.getMagnitude (0, audio.getNumSamples());
}

TEST_F (ProcessorTest, TakesTheHostTempoReportedWithTheBlocks)
{
    auto& p = makeProcessor();
    prepare (48000.0, 256);
    // A normalised value of 1 switches host sync on, so the processor reads tempo from the play
    // head.
    p.parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (1.0f);
    playHead.info.setBpm (97.6);

    process (256);
    tick();
    // The host reported 97.6 and the parameter reads back 98, so the tempo is rounded to a whole
    // BPM on its way to the parameter.
    EXPECT_EQ (tempoParameter(), 98.0f);

    // Without a position from the host nothing is taken.
    playHead.hasPosition = false;
    // Cleared first so the next check can only pass if a block without a host position leaves the
    // value alone.
    p.hostBpm = 0.0f;
    process (256);
    EXPECT_EQ (p.hostBpm.load(), 0.0f);
}

TEST_F (ProcessorTest, OutputModesChooseBetweenMidiAndSound)
{
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    // Listening off keeps incoming notes out of the chord synthesizer, so only the output mode
    // decides what is heard.
    p.appState.setMidiListenEnabled (false);
    tick();

    // "MIDI only": what comes in goes out, and the audio stays silent.
    setOutputMode (p, 0);
    auto midi = midiOf ({ { juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 5 },
                          { juce::MidiMessage::controllerEvent (1, 64, 127), 9 } });
    EXPECT_EQ (peakOf (process (midi, 512)), 0.0f);
    // 144 is note-on and 176 a controller on channel 1; both leave unchanged at their own offsets.
    EXPECT_EQ (describe (midi), (std::vector<juce::String> { "144 64 90 @5", "176 64 127 @9" }));

    // "Synth only": nothing leaves as MIDI but the release of what "MIDI only" left on there.
    setOutputMode (p, 1);
    midi = midiOf ({ { juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 5 } });
    process (midi, 512);
    // Entering mode 1 emits a note-off for 64 and pedal-up on channel 1 at sample 0, releasing
    // what mode 0 passed out; the new note-on itself is consumed.
    EXPECT_EQ (describe (midi), (std::vector<juce::String> { "128 64 0 @0", "176 64 0 @0" }));
    midi = midiOf ({ { juce::MidiMessage::noteOn (1, 65, (juce::uint8) 90), 5 } });
    process (midi, 512);
    // After that one release, nothing at all leaves as MIDI in this mode.
    EXPECT_TRUE (midi.isEmpty());
}

TEST_F (ProcessorTest, WhileListeningThePlayersNotesSoundThroughTheChordSynthesizer)
{
    auto& p = makeProcessor();
    prepare (48000.0, 512);
    p.appState.setMidiListenEnabled (true);
    tick();

    struct Row { int mode; bool sounds; };

    for (const auto& row : std::vector<Row> { { 0, false }, { 1, true }, { 2, true } })
    {
        SCOPED_TRACE ("output mode " + juce::String (row.mode));
        setOutputMode (p, row.mode);
        auto midi = midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 110), 0 } });
        float peak = peakOf (process (midi, 512));

        // Eight further blocks of 512 give a peak over 4,608 samples, long enough for the note's
        // attack to be heard.
        for (int block = 0; block < 8; ++block)
            peak = juce::jmax (peak, peakOf (process (512)));

        EXPECT_EQ (peak > 0.001f, row.sounds);
        EXPECT_LE (peak, 1.0f) << "the limiter holds the output within full scale";

        auto release = midiOf ({ { juce::MidiMessage::noteOff (1, 60), 0 } });
        process (release, 512);
        // Releasing and re-preparing starts each mode from a fresh voice state, so one row cannot
        // leave sound for the next.
        p.releaseResources();
        prepare (48000.0, 512);
    }
}

TEST_F (ProcessorTest, KeysFromTheTriggerRootPlayTheProgressionsChords)
{
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    setOutputMode (p, 0);
    p.appState.replaceProgression ({ Chord ("C", "maj"), Chord ("A", "min"), Chord ("F", "maj"), Chord ("G", "7") });
    p.appState.dispatchPendingMessages();
    p.appState.setKeyboardTriggerEnabled (true);
    // The four chords map to keys 48 to 51. Key 51 gives index 3, while 52 and 47 fall outside and
    // pass through.
    p.appState.setTriggerRootNote ("C2");   // MIDI 48, below the chords it plays
    tick();

    struct Row { juce::MidiMessage in; int triggered; bool passesThrough; };
    const std::vector<Row> rows {
        { juce::MidiMessage::noteOn (1, 48, (juce::uint8) 100), 0, false },
        { juce::MidiMessage::noteOn (1, 51, (juce::uint8) 100), 3, false },
        { juce::MidiMessage::noteOff (1, 49), -1, false },
        { juce::MidiMessage::noteOn (1, 50, (juce::uint8) 0), -1, false },   // a release, starts nothing
        { juce::MidiMessage::noteOn (1, 52, (juce::uint8) 100), -1, true },
        { juce::MidiMessage::noteOn (1, 47, (juce::uint8) 100), -1, true },
        { juce::MidiMessage::controllerEvent (1, 64, 127), -1, true },
        { juce::MidiMessage::controllerEvent (1, 61, 5), -1, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.in.getDescription());
        // Reset before every row so a stale index from the previous key cannot satisfy the
        // expectation.
        p.triggeredChordIndex = -1;
        auto midi = midiOf ({ { row.in, 7 } });
        // Taken before processing because the buffer is rewritten in place.
        const auto asSent = describe (midi).front();
        process (midi, 512);
        EXPECT_EQ (p.triggeredChordIndex.load(), row.triggered);

        // Generated notes may leave alongside; the key itself passes only outside the range.
        const auto out = describe (midi);
        // Counting exact matches separates the key passing through from chord notes that may share
        // its pitch.
        EXPECT_EQ (std::count (out.begin(), out.end(), asSent), row.passesThrough ? 1 : 0);
    }

    // The notes a key plays were realised from the progression on the message thread.
    const juce::SpinLock::ScopedLockType lock (p.triggerChordsLock);
    // triggerVoicings is read under the same lock the audio thread uses; C major realises as 60,
    // 64, 67.
    ASSERT_EQ (p.triggerVoicings.size(), 4u);
    EXPECT_EQ (p.triggerVoicings[0].notes, (std::vector<int> { 60, 64, 67 }));
}

TEST_F (ProcessorTest, ATriggerKeySoundsItsChordAtTheKeysVelocityAndStoppingPlaybackSilencesAll)
{
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    setOutputMode (p, 0);
    p.appState.setKeyboardTriggerEnabled (true);
    p.appState.setTriggerRootNote ("C3");
    p.appState.dispatchPendingMessages();
    tick();

    // The second key plays the second chord, A minor, as a block at the key's velocity.
    auto midi = midiOf ({ { juce::MidiMessage::noteOn (1, 61, (juce::uint8) 77), 3 } });
    process (midi, 512);
    std::vector<int> struck;

    for (const auto metadata : midi)
        if (metadata.getMessage().isNoteOn())
        {
            struck.push_back (metadata.getMessage().getNoteNumber());
            EXPECT_EQ (metadata.getMessage().getVelocity(), 77);
        }

    // Every note-on carried the key's velocity 77 and together they form the A minor voicing.
    EXPECT_EQ (struck, chordToMidiNotes (Chord ("A", "min"), false));

    // A progression that plays and stops ends with sustain off and all notes off on both channels.
    p.playbackEngine.playProgression (std::vector<Chord> (p.appState.progression));
    process (512);
    p.playbackEngine.stop();
    midi.clear();
    process (midi, 512);
    const auto out = describe (midi);

    // 176 and 177 are controllers on channels 1 and 2. Pedal-up (64) and all-notes-off (123) must
    // each appear exactly once.
    for (const auto* expected : { "176 64 0 @0", "176 123 0 @0", "177 64 0 @0", "177 123 0 @0" })
        EXPECT_EQ (std::count (out.begin(), out.end(), juce::String (expected)), 1) << expected;
}

TEST_F (ProcessorTest, CaptureRecordsNotesAndTheSustainPedalTimedFromItsStart)
{
    auto& p = makeProcessor();
    prepare (44100.0, 512);

    // One block before capture starts shows that positions are not measured from the processor's
    // first sample.
    process (512);
    p.startMidiCapture();
    process (512);

    auto midi = midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10 },
                          { juce::MidiMessage::pitchWheel (1, 9000), 11 },
                          { juce::MidiMessage::controllerEvent (1, 64, 127), 12 },
                          { juce::MidiMessage::controllerEvent (1, 1, 40), 13 },
                          { juce::MidiMessage::noteOn (2, 67, (juce::uint8) 0), 14 },
                          { juce::MidiMessage::noteOff (1, 60), 15 },
                          { juce::MidiMessage::controllerEvent (1, 64, 0), 16 } });
    process (midi, 512);

    const auto captured = p.stopMidiCapture();
    std::vector<juce::String> rows;

    for (const auto& e : captured)
        rows.push_back (juce::String ((int) e.status) + " " + juce::String ((int) e.data1) + " "
                        + juce::String ((int) e.data2) + " @" + juce::String (e.samplePosition));

    // The first block after the start adds 512, so offsets 10 to 16 become 522 to 528. Pitch wheel
    // and mod wheel are dropped, while a velocity-0 note-on on channel 2 is kept as 145.
    EXPECT_EQ (rows, (std::vector<juce::String> { "144 60 100 @522", "176 64 127 @524", "145 67 0 @526",
                                                  "128 60 0 @527", "176 64 0 @528" }));
    EXPECT_GE (p.captureBuffer.capacity(), (size_t) maxCapturedMidiEvents) << "the room is kept for the next capture";

    // A full buffer drops what does not fit instead of growing on the audio thread.
    p.startMidiCapture();
    // This leaves room for exactly one event, so of the two note-ons one is stored and one is
    // dropped, with no reallocation.
    p.captureBuffer.resize (p.captureBuffer.capacity() - 1);
    midi = midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 1 },
                     { juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 2 } });
    const auto capacity = p.captureBuffer.capacity();
    process (midi, 512);
    EXPECT_EQ (p.captureBuffer.size(), capacity);
    EXPECT_EQ (p.captureBuffer.capacity(), capacity);
}

TEST_F (ProcessorTest, RecordingFromTheDawStartsAndEndsOnBarLines)
{
    auto& p = makeProcessor();
    prepare (48000.0, 512);
    playHead.info.setBpm (120.0);
    playHead.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    playHead.info.setPpqPosition (3.0);
    playHead.info.setIsPlaying (true);

    std::vector<juce::String> calls;
    p.onDawRecordingStarted = [&] { calls.push_back ("started"); };
    p.onDawRecordingFinished = [&] { calls.push_back ("finished"); };
    p.onDawRecordingAborted = [&] { calls.push_back ("aborted"); };
    p.armDawRecording (1);

    // 24,000 samples per quarter note; the bar line at 4.0 falls in block 46, 448 samples in.
    for (int block = 0; block < 46; ++block)
        process (512);

    // At 120 BPM and 48 kHz a quarter is 24,000 samples. From ppq 3.0 the bar line lies 24,000
    // samples on: 46 blocks cover 23,552 of them, leaving 448 in the next block.
    EXPECT_FALSE (p.dawRecordRunning.load());
    auto midi = midiOf ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 448 } });
    // The note sits exactly on the bar line, at offset 448.
    process (midi, 512);
    EXPECT_TRUE (p.dawRecordRunning.load());
    // Arming one bar from the bar line at 4.0 in 4/4 ends at 8.0.
    EXPECT_DOUBLE_EQ (p.dawRecordEndPpq.load(), 8.0);
    EXPECT_EQ (p.recordedTempo.load(), 120.0f);

    {
        const juce::SpinLock::ScopedLockType lock (p.captureLock);
        ASSERT_EQ (p.captureBuffer.size(), 1u);
        EXPECT_EQ (p.captureBuffer[0].samplePosition, 0) << "timed from the bar line";
    }

    // One bar later (8.0) the recording is complete; capture goes on until the editor stops it.
    int blocks = 0;

    // The 1,000-block guard ends the loop even if the recording never finishes.
    while (p.dawRecordRunning.load() && blocks++ < 1000)
        process (512);

    EXPECT_GE (playHead.info.getPpqPosition().orFallback (0.0), 8.0);
    // Finishing happens in the block that crosses 8.0, so the position lies within one block
    // (512/24,000 of a quarter) past it.
    EXPECT_LT (playHead.info.getPpqPosition().orFallback (0.0) - 512.0 / 24000.0, 8.0);
    EXPECT_TRUE (p.captureArmed.load());
    // The started and finished callbacks arrive only once the tick runs, in the order the audio
    // thread flagged them.
    tick();
    EXPECT_EQ (calls, (std::vector<juce::String> { "started", "finished" }));

    // Stopping the host while recording aborts and discards what was captured.
    calls.clear();
    p.stopMidiCapture();
    p.armDawRecording (2);
    process (midi, 512);
    // 96,000 samples are one bar of 4/4 at 120. Any such span crosses a bar line, yet it is
    // shorter than the two armed bars.
    process (4 * 24000);
    ASSERT_TRUE (p.dawRecordRunning.load());
    playHead.info.setIsPlaying (false);
    process (512);
    EXPECT_FALSE (p.dawRecordRunning.load());
    EXPECT_FALSE (p.captureArmed.load());
    // An abort disarms capture and empties what it held.
    EXPECT_TRUE (p.stopMidiCapture().empty());
    tick();
    EXPECT_EQ (calls, (std::vector<juce::String> { "started", "aborted" }));
}

TEST_F (ProcessorTest, RecordingFromTheDawWaitsForTheHostAndDefaultsTo120In44)
{
    auto& p = makeProcessor();
    prepare (48000.0, 512);
    playHead.info.setPpqPosition (0.0);
    playHead.info.setIsPlaying (false);
    p.armDawRecording (1);

    process (512);
    // Arming waits until the host plays.
    EXPECT_TRUE (p.dawRecordArmed.load()) << "the arm stays while the host is stopped";

    playHead.info.setIsPlaying (true);
    process (512);
    EXPECT_TRUE (p.dawRecordRunning.load());
    EXPECT_EQ (p.recordedTempo.load(), 120.0f);
    EXPECT_EQ (p.recordedMeterNumerator.load(), 4);
    EXPECT_EQ (p.recordedMeterDenominator.load(), 4);
    // With no tempo or meter from the host, 120 BPM in 4/4 is used, and one bar from ppq 0 ends at
    // 4.0.
    EXPECT_DOUBLE_EQ (p.dawRecordEndPpq.load(), 4.0);
}

TEST_F (ProcessorTest, WhenPlaybackStopsBothChannelsGetSustainOffAndAllNotesOff)
{
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    setOutputMode (p, 2);
    // The processor compares this flag with the engine's state to spot the transition to stopped.
    p.engineWasPlaying = true;   // the engine played in the previous block and has stopped since

    juce::MidiBuffer midi;
    process (midi, 512);
    EXPECT_EQ (describe (midi), (std::vector<juce::String> { "176 64 0 @0", "176 123 0 @0", "177 64 0 @0", "177 123 0 @0" }));

    midi.clear();
    process (midi, 512);
    // The stop messages go out on the transition only, not in every stopped block.
    EXPECT_TRUE (midi.isEmpty()) << "sent once";
}

TEST_F (ProcessorTest, ReleasingOneKeyOfAHeldChordShowsAtTheNextTick)
{
    auto& p = makeProcessor();
    prepare (44100.0, 512);
    p.appState.setMidiListenEnabled (true);
    tick();

    // Each press is followed by a tick so the audio thread's note state reaches the state object.
    auto press = [this] (std::initializer_list<std::pair<juce::MidiMessage, int>> events)
    {
        auto midi = midiOf (events);
        process (midi, 512);
        tick();
    };

    // C2, E3, G3 and C4 held: C, E, G with C in the bass.
    press ({ { juce::MidiMessage::noteOn (1, 36, (juce::uint8) 90), 0 }, { juce::MidiMessage::noteOn (1, 52, (juce::uint8) 90), 0 },
             { juce::MidiMessage::noteOn (1, 55, (juce::uint8) 90), 0 }, { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0 } });
    // Notes 36, 52, 55 and 60 reduce to pitch classes {0, 4, 7}; the lowest, 36, gives bass 0.
    EXPECT_EQ (p.appState.heldPitchClasses, (std::vector<int> { 0, 4, 7 }));
    EXPECT_EQ (p.appState.bassPitchClass, 0);

    // Letting go of the low C keeps the other C, and the bass becomes E.
    press ({ { juce::MidiMessage::noteOff (1, 36), 0 } });
    EXPECT_EQ (p.appState.heldPitchClasses, (std::vector<int> { 0, 4, 7 }));
    // C stays held through note 60, and the new lowest note is 52, which is E, pitch class 4.
    EXPECT_EQ (p.appState.bassPitchClass, 4);

    // Letting go of G is shown at once, without waiting for another key press.
    press ({ { juce::MidiMessage::noteOn (1, 55, (juce::uint8) 0), 0 } });
    EXPECT_EQ (p.appState.heldPitchClasses, (std::vector<int> { 0, 4 }));

    press ({ { juce::MidiMessage::noteOff (1, 52), 0 }, { juce::MidiMessage::noteOff (1, 60), 0 } });
    EXPECT_TRUE (p.appState.heldPitchClasses.empty());
    // With no keys held the bass becomes -1.
    EXPECT_EQ (p.appState.bassPitchClass, -1);
}

TEST_F (ProcessorTest, TheMetronomeClicksOnTimeAndAccentsTheGroups)
{
    auto& p = makeProcessor();
    prepare (44100.0, 441);
    setOutputMode (p, 0);   // the click sounds in every mode
    // The groups 2, 2 and 3 make the bar of seven eighths, with the accents on eighths 0, 2 and 4.
    p.startMetronome (120.0f, 7, 8, { { 2, 2, 3, 0 }, 3 });

    // Two bars of 7/8 at 120: a click every 11,025 samples, each dying out long before the next.
    std::vector<float> rendered;

    // 350 blocks of 441 samples give 154,350 samples, exactly fourteen clicks of 11,025. An eighth
    // at 120 BPM lasts 0.25 s.
    for (int block = 0; block < 14 * 25; ++block)
    {
        const auto& block441 = process (441);
        rendered.insert (rendered.end(), block441.getReadPointer (0), block441.getReadPointer (0) + 441);
    }

    std::vector<int> onsets;
    std::vector<bool> accented;

    // A click starts with sin (0) = 0: its onset is the sample before the first one heard.
    auto heard = [&rendered] (size_t i) { return std::abs (rendered[i]) > 1.0e-6f; };

    for (size_t i = 1; i < rendered.size(); ++i)
    {
        bool quietBefore = true;

        // A heard sample counts as an onset only after 200 silent samples, so the zero crossings
        // inside a click do not register as new onsets.
        for (size_t j = i > 200 ? i - 200 : 0; j < i && quietBefore; ++j)
            quietBefore = ! heard (j);

        if (heard (i) && quietBefore)
            onsets.push_back ((int) i - 1);
    }

    ASSERT_EQ (onsets.size(), 14u);

    for (size_t k = 0; k < onsets.size(); ++k)
    {
        EXPECT_EQ (onsets[k], (int) k * 11025);

        // 1,500 Hz for an accent, 900 Hz otherwise: count rising zero crossings over 10 ms.
        int crossings = 0;

        // 440 samples are about 10 ms, giving some 15 rising crossings at 1,500 Hz and some 9 at
        // 900 Hz; 12 separates the two.
        for (int s = onsets[k] + 1; s < onsets[k] + 441; ++s)
            if (rendered[(size_t) s - 1] < 0.0f && rendered[(size_t) s] >= 0.0f)
                ++crossings;

        accented.push_back (crossings > 12);
    }

    EXPECT_EQ (accented, (std::vector<bool> { true, false, true, false, true, false, false,
                                              true, false, true, false, true, false, false }));
}

TEST_F (ProcessorTest, ABlockLongerThanAnnouncedSoundsAsThePiecesWould)
{
    // The same transport, once in host-sized blocks and once in one block four times as long.
    auto render = [this] (int blockSize, int blocks)
    {
        auto& p = makeProcessor();
        prepare (44100.0, 256);
        setOutputMode (p, 0);
        p.startMetronome (240.0f, 4, 4, { { 4, 0, 0, 0 }, 1 });

        std::vector<float> rendered;
        std::vector<juce::String> midiOut;

        for (int block = 0; block < blocks; ++block)
        {
            const int start = block * blockSize;
            juce::MidiBuffer within;

            // The same three note-ons at absolute samples 0, 300 and 1023 are placed in whichever
            // block holds them, as offsets from that block's start.
            for (int at : { 0, 300, 1023 })
                if (at >= start && at < start + blockSize)
                    within.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 100), at - start);

            const auto& out = process (within, blockSize);
            rendered.insert (rendered.end(), out.getReadPointer (1), out.getReadPointer (1) + blockSize);

            for (const auto metadata : within)
                midiOut.push_back (juce::String (metadata.samplePosition + start));
        }

        processor.reset();
        return std::make_pair (rendered, midiOut);
    };

    const auto pieces = render (256, 4);
    const auto whole = render (1024, 1);

    // Sample-for-sample equality on the right channel shows an oversized block renders no
    // differently from the host-sized pieces.
    EXPECT_EQ (whole.first, pieces.first);
    EXPECT_EQ (whole.second, (std::vector<juce::String> { "0", "300", "1023" }));
    EXPECT_EQ (whole.second, pieces.second);
}

TEST_F (ProcessorTest, PatternPlaybackSendsEachEventOnceAtItsSample)
{
    auto& p = makeProcessor();
    prepare (44100.0, 256);
    setOutputMode (p, 0);

    // Each event is a sample, status, data1 and data2, followed by the pattern length in samples;
    // the events at 300 and 511 fall in the second block.
    p.startPatternPlayback ({ { 0, 0x90, 60, 90 }, { 300, 0x80, 60, 0 }, { 511, 0xB0, 64, 0 } }, 600);
    std::vector<juce::String> out;

    for (int block = 0; block < 4; ++block)
    {
        juce::MidiBuffer midi;
        process (midi, 256);

        for (const auto metadata : midi)
            out.push_back (juce::String (block * 256 + metadata.samplePosition) + ":" + juce::String ((int) metadata.data[0]));
    }

    EXPECT_EQ (out, (std::vector<juce::String> { "0:144", "300:128", "511:176" }));
    // Past sample 600 the pattern deactivates by itself.
    EXPECT_FALSE (p.isPatternPlaybackActive()) << "ended with its length";
}

TEST_F (ProcessorTest, StoppingPatternPlaybackEarlyReleasesWhatItLeftSounding)
{
    auto& p = makeProcessor();
    prepare (44100.0, 256);
    setOutputMode (p, 0);

    // 60 and 64 on channel 1, 67 on channel 2 (already ended), the pedal down on channel 3.
    p.startPatternPlayback ({ { 0, 0x90, 60, 90 }, { 10, 0x90, 64, 90 }, { 20, 0x91, 67, 80 },
                              { 30, 0x81, 67, 0 }, { 40, 0xB2, 64, 127 }, { 5000, 0x80, 60, 0 } }, 6000);
    juce::MidiBuffer midi;
    process (midi, 256);
    p.stopPatternPlayback();

    std::vector<juce::String> out;
    {
        midi.clear();
        // Reserving space first means adding output events does not allocate, so the counter sees
        // only the processor's own allocations.
        midi.ensureSize (1024);
        AllocationCounter counter;
        process (midi, 256);
        EXPECT_EQ (counter.count(), 0u);
    }

    for (const auto metadata : midi)
        out.push_back (juce::String::toHexString (metadata.data, metadata.numBytes, 0));

    // Note-offs for 60 (0x3c) and 64 (0x40) on channel 1, then pedal-up on channels 1 and 3.
    // Channel 2 gets nothing because its note had already ended.
    EXPECT_EQ (out, (std::vector<juce::String> { "803c00", "804000", "b04000", "b24000" }));
    EXPECT_FALSE (p.isPatternPlaybackActive());

    midi.clear();
    // The release state is cleared after the first stop, so repeating it adds nothing.
    p.stopPatternPlayback();
    process (midi, 256);
    EXPECT_TRUE (midi.isEmpty()) << "a second stop sends nothing";
}

TEST_F (ProcessorTest, ABlockWithEverythingRunningAllocatesNothing)
{
    auto& p = makeProcessor();
    prepare (48000.0, 256);
    setOutputMode (p, 2);
    p.appState.setMidiListenEnabled (true);
    p.appState.setKeyboardTriggerEnabled (true);
    p.appState.dispatchPendingMessages();
    tick();
    p.parameters.getParameter (ParameterIds::hostSync)->setValueNotifyingHost (1.0f);
    playHead.info.setBpm (110.0);
    playHead.info.setIsPlaying (true);
    p.startMidiCapture();
    p.startMetronome (110.0f, 4, 4, {});
    p.startPatternPlayback ({ { 10, 0x90, 60, 90 }, { 2000, 0x80, 60, 0 } }, 48000);
    p.armDawRecording (2);

    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    // Sizing to the largest block first lets the later setSize calls, which pass
    // avoidReallocating, reuse the same storage.
    audio.setSize (2, 1024);

    for (int block = 0; block < 50; ++block)
    {
        midi.clear();
        // Note-ons cycle through 48 to 71 and the note-offs trail them by 12 keys, while the pedal
        // alternates down and up.
        midi.addEvent (juce::MidiMessage::noteOn (1, 48 + block % 24, (juce::uint8) 100), 3);
        midi.addEvent (juce::MidiMessage::noteOff (1, 48 + (block + 12) % 24), 100);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, block % 2 == 0 ? 127 : 0), 200);
        // Every fifth block is 1,024 samples, four times the 256 announced at prepare.
        const int n = block % 5 == 0 ? 1024 : 256;   // now and then longer than announced
        audio.setSize (2, n, false, false, true);

        AllocationCounter counter;
        p.processBlock (audio, midi);
        EXPECT_EQ (counter.count(), 0u) << "block " << block;

        // Moves the host position on by the samples just processed, so the recording logic sees
        // the transport advance.
        playHead.advance (n, 48000.0);
    }

    // The recording from the DAW reaching its end, starting again and being aborted by a host stop.
    ASSERT_TRUE (p.dawRecordRunning.load());
    const auto countedBlock = [&]
    {
        AllocationCounter counter;
        p.processBlock (audio, midi);
        return counter.count();
    };

    const auto end = p.dawRecordEndPpq.load();
    // Placing the host just short of the end makes this block cross it, which finishes the
    // recording.
    playHead.info.setPpqPosition (end - 0.001);
    EXPECT_EQ (countedBlock(), 0u) << "finish";
    EXPECT_FALSE (p.dawRecordRunning.load());
    p.armDawRecording (1);
    // The old end is a bar line, so one bar armed there starts at once.
    playHead.info.setPpqPosition (end);
    EXPECT_EQ (countedBlock(), 0u) << "start at the bar line";
    ASSERT_TRUE (p.dawRecordRunning.load());
    playHead.info.setIsPlaying (false);
    EXPECT_EQ (countedBlock(), 0u) << "abort";
    // A host stop during a running recording raises the abort flag for the message thread, still
    // without allocating.
    EXPECT_TRUE (p.dawRecordAbortedFlag.load());
}

} // namespace
} // namespace harvane::test
