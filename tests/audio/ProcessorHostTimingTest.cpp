// Timing as a host sees it: playback that starts with the host's transport on its first sample
// and keeps to its beats through tempo changes, trigger keys at their own samples, live notes
// held as long as the key, and a block that allocates nothing.

#include "audio/HostSession.h"
#include "audio/PlaybackHarness.h"

#include "support/AllocationCounter.h"

namespace harvane::test
{
namespace
{


int firstNoteOf (const Chord& chord)    { return chordToMidiNotes (chord, false).front(); }

} // namespace

TEST_F (HostSessionTest, HostSyncedPlaybackStartsOnTheHostsFirstSampleAndKeepsToItsBeats)
{
    // The host starts at a bar line at 120 BPM: the first chord sounds on the first sample the
    // host plays and the second on the sample of beat 4, whatever the block size, in real time
    // and in an offline bounce.
    for (const int blockSize : { 64, 4096 })
    {
        for (const bool offline : { false, true })
        {
            SCOPED_TRACE (juce::String (blockSize) + (offline ? " offline" : " in real time"));
            output.clear();
            now = sinceTick = 0;
            auto& p = startSession (48000.0, blockSize, offline);
            setHostSync (true);
            setProgression (cThenF);

            std::vector<bool> reported;
            p.onPlayingStateChanged = [&] (bool playing) { reported.push_back (playing); };

            run (3 * blockSize);
            const auto start = now;
            playHead.info.setIsPlaying (true);
            run (5 * samplesPerBeatAt (120.0));

            ASSERT_EQ (noteOnsOf (firstNoteOf (cThenF[0])).size(), 1u);
            EXPECT_EQ (noteOnsOf (firstNoteOf (cThenF[0])).front(), start);
            ASSERT_EQ (noteOnsOf (firstNoteOf (cThenF[1])).size(), 1u);
            EXPECT_NEAR ((double) noteOnsOf (firstNoteOf (cThenF[1])).front(), (double) (start + 4 * samplesPerBeatAt (120.0)), 1.0);

            tick();
            EXPECT_EQ (reported, std::vector<bool> { true }) << "the timer reports the start";
        }
    }
}

TEST_F (HostSessionTest, ChordsMelodyAndPatternKeepInStepThroughTempoChanges)
{
    // A melody note on every chord's first beat; the host's tempo drops from 120 to 60 at beat 2
    // of the first chord, or is automated down from 120 to 90 block by block. Each chord and its
    // melody note start on the same sample, at the host's beat.
    struct Case { const char* name; std::function<double (double ppq)> tempoAt; };
    const Case cases[] = {
        { "120 to 60 at beat 2", [] (double ppq) { return ppq < 2.0 ? 120.0 : 60.0; } },
        { "automated 120 to 90", [] (double ppq) { return std::max (90.0, 120.0 - ppq * 4.0); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        output.clear();
        now = sinceTick = 0;
        auto& p = startSession (48000.0, 512, true);
        setHostSync (true);
        setProgression ({ chordLasting ("C", "maj", 4.0f), chordLasting ("F", "maj", 4.0f), chordLasting ("G", "maj", 4.0f) });
        p.playbackEngine.setMelodyEvents ({ melodyNote (0, 72, 100), melodyNote (1, 72, 0), melodyNote (4, 74, 100),
                                            melodyNote (5, 74, 0), melodyNote (8, 76, 100), melodyNote (9, 76, 0) });

        std::vector<std::pair<double, juce::int64>> beatAtSample;
        playHead.info.setIsPlaying (true);

        run (30 * 48000, [&] (juce::MidiBuffer&, juce::int64 blockStart)
        {
            const auto ppq = playHead.info.getPpqPosition().orFallback (0.0);
            playHead.info.setBpm (c.tempoAt (ppq));
            beatAtSample.push_back ({ ppq, blockStart });
        });

        // The sample at which the host reaches a beat, from its block's position and tempo.
        const auto sampleOfBeat = [&] (double beat)
        {
            for (size_t i = 0; i + 1 < beatAtSample.size(); ++i)
                if (beatAtSample[i + 1].first > beat)
                    return (double) beatAtSample[i].second + (beat - beatAtSample[i].first) * 48000.0 * 60.0 / c.tempoAt (beatAtSample[i].first);

            return -1.0;
        };

        // A note of each chord that the chord before it does not hold.
        for (const auto& [note, melody, beat] : { std::tuple { firstNoteOf (cThenF[1]), 74, 4.0 },
                                                  std::tuple { chordToMidiNotes (Chord ("G", "maj"), false)[1], 76, 8.0 } })
        {
            const auto struck = noteOnsOf (note);
            const auto sung = noteOnsOf (melody, 2);
            ASSERT_FALSE (struck.empty());
            ASSERT_FALSE (sung.empty());
            EXPECT_EQ (struck.front(), sung.front()) << "beat " << beat;
            EXPECT_NEAR ((double) struck.front(), sampleOfBeat (beat), 1.0) << "beat " << beat;
        }
    }
}

TEST_F (HostSessionTest, EachTriggerKeyStartsItsChordAtItsOwnSample)
{
    // Two keys in one block, at 100 and 400: the first chord at 100, replaced by the second at
    // 400. As block chords and through a pattern; chord velocity 0 keeps the trigger silent.
    struct Case { const char* name; bool pattern; int chordVelocity; };
    const Case cases[] = { { "block chords", false, 100 }, { "through a pattern", true, 100 }, { "muted", false, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        output.clear();
        now = sinceTick = 0;
        auto& p = startSession (48000.0, 512);
        setOutputMode (0);
        p.appState.setKeyboardTriggerEnabled (true);
        p.appState.setTriggerRootNote ("C3");   // MIDI 60
        p.appState.setChordVelocity (c.chordVelocity);

        if (c.pattern)
        {
            p.playbackEngine.setCapturedPattern (patternOf (4.0, { { 0.0, 1.0, 60, 100, 0, 0 }, { 0.0, 1.0, 64, 100, 1, 0 },
                                                                   { 0.0, 1.0, 67, 100, 2, 0 } }));
            p.playbackEngine.patternEnabled = true;
        }

        setProgression (cThenF);
        tick();

        run (block, [] (juce::MidiBuffer& midi, juce::int64)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 100);
            midi.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 400);
        });

        const auto notesAt = [&] (bool on, juce::int64 sample)
        {
            std::vector<int> notes;

            for (const auto& e : output)
                if (e.sample == sample && e.message.isNoteOnOrOff() && e.message.isNoteOn() == on)
                    notes.push_back (e.message.getNoteNumber());

            std::sort (notes.begin(), notes.end());
            return notes;
        };

        if (c.chordVelocity == 0)
        {
            EXPECT_EQ (notesAt (true, 100), std::vector<int>());
            EXPECT_EQ (notesAt (true, 400), std::vector<int>());
            continue;
        }

        EXPECT_EQ (notesAt (true, 100), chordToMidiNotes (cThenF[0], false));
        EXPECT_EQ (notesAt (false, 400), notesAt (true, 100)) << "the first chord ends where the second starts";
        EXPECT_EQ (notesAt (true, 400), chordToMidiNotes (cThenF[1], false));
        EXPECT_EQ (output.size(), 9u) << "nothing else";
    }
}

TEST_F (HostSessionTest, ALiveNoteSoundsForAsLongAsItIsHeld)
{
    // MIDI listen (on by default): a key held for 20 s still sounds at 19 s, well past the
    // synthesizer's safety time-out for lost note-offs, and ends when let go.
    auto& p = startSession (48000.0, 512, true);
    setOutputMode (2);
    p.appState.setMidiListenEnabled (true);
    p.appState.dispatchPendingMessages();
    tick();

    run (block, [] (juce::MidiBuffer& midi, juce::int64) { midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 10); });
    run (19 * 48000);
    EXPECT_EQ (notesHeldInChordSynth(), std::vector<int> { 57 });
    EXPECT_GT (peaks.back(), 0.0f);

    run (block, [] (juce::MidiBuffer& midi, juce::int64) { midi.addEvent (juce::MidiMessage::noteOff (1, 57), 10); });
    run (3 * 48000);
    EXPECT_EQ (voicesSounding(), 0);
}

TEST_F (HostSessionTest, TenSecondsOfDensePlayingAllocateNothing)
{
    // Warm Pad, one-beat chords padded to equal voices with the bass doubled (voices stolen all
    // the time), keys and the pedal played, and a 40-byte system-exclusive message in every
    // block; while keys are held the keyboard trigger, MIDI listen, a capture and the output
    // ("Synth only", "Both") are switched (on the message thread, between blocks).
    ScopedChordSound warmPad (1);
    auto& p = startSession (48000.0, 512, true);
    setOutputMode (2);
    p.appState.setMidiListenEnabled (true);
    // As the Voicing Options dialog sets them.
    p.appState.equalVoices = true;
    p.appState.dupBass = true;
    p.appState.dupBassOct = 2;
    p.appState.sendChangeMessage();

    std::vector<Chord> chords;

    for (const auto* root : { "C", "A", "F", "G", "E", "D", "B", "F#" })
        chords.push_back (chordLasting (root, "maj9", 1.0f));

    setProgression (chords);
    p.playbackEngine.playProgression (std::vector<Chord> (chords));

    std::vector<juce::uint8> sysex (40, 0x11);
    sysex.front() = 0xf0;
    sysex.back() = 0xf7;

    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    size_t allocations = 0;

    for (juce::int64 done = 0; done < 10 * 48000; done += block)
    {
        const auto step = (int) (done / block);

        if (step % 7 == 3)
        {
            p.appState.setKeyboardTriggerEnabled (! p.appState.keyboardTriggerEnabled);
            p.appState.setMidiListenEnabled (step % 3 != 0);
            p.appState.dispatchPendingMessages();
            tick();
        }

        if (step % 17 == 8)
            setOutputMode (step % 34 == 8 ? 1 : 2);

        if (step % 13 == 5)
        {
            if (p.captureArmed.load())
                p.stopMidiCapture();
            else
                p.startMidiCapture();
        }

        midi.clear();
        midi.addEvent (sysex.data(), (int) sysex.size(), 5);
        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + step % 40, (juce::uint8) 90), 20);
        midi.addEvent (juce::MidiMessage::noteOff (1, 40 + (step + 20) % 40), 300);

        if (step % 5 == 0)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, step % 10 == 0 ? 127 : 0), 400);

        audio.setSize (2, block, false, false, true);

        AllocationCounter counter;
        p.processBlock (audio, midi);
        allocations += counter.count();
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (p.chordSynth.getNumSoundingVoices(), p.chordSynth.getSynthesiser().getNumVoices()) << "voices were stolen";
}

} // namespace harvane::test
