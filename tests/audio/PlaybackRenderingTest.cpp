/*
 * Drives the engine through the harness block by block and checks the exact absolute sample of
 * each chord, melody and pattern event. Each test sets engine options, hands it a progression and
 * renders up to a sample. It then compares the harness log, written as text such as "on 1 60 100"
 * (channel, note, velocity), sometimes prefixed by its sample. A beat is 24000 samples at the
 * harness's 120 BPM and 48 kHz.
 */
#include "audio/PlaybackHarness.h"

#include "audio/BeatEventOrder.h"
#include "audio/ProcessWideSound.h"

#include <map>
#include <thread>

using namespace harvane;
using namespace harvane::test;

namespace
{
    using Texts = std::vector<std::string>;

    // A C major triad on channel 1 at the chord velocity of 100, struck and released. Many
    // expected lists are built from these two.
    const Texts cMajorOn { "on 1 60 100", "on 1 64 100", "on 1 67 100" };
    const Texts cMajorOff { "off 1 60", "off 1 64", "off 1 67" };

    // Appends b to a copy of a, so an expected list can add melody or next-chord events after a
    // chord's own.
    Texts joined (Texts a, const Texts& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    /** A strict one-voice pattern: the chord's lowest note struck at each of `starts`. */
    CapturedPattern rootPattern (double beats, std::vector<double> starts, double length = 0.5)
    {
        std::vector<PatternNote> notes;
        for (auto start : starts)
            notes.push_back ({ start, length, 60, 100, 0, 0 });

        return patternOf (beats, std::move (notes));
    }

}

TEST (PlaybackRendering, ChordsFallOnTheSampleGridAndTheProgressionLoopsAfterItsGap)
{
    PlaybackHarness h;
    h.engine.melodyVelocity = 127;          // the melody as recorded
    // The melody note spans beats 0 to 1, so its note-on joins the first chord at sample 0 and its
    // note-off lands at 24000.
    h.engine.setMelodyEvents ({ melodyNote (0.0, 72, 127), melodyNote (1.0, 72, 0) });
    h.engine.playProgression ({ chordLasting ("C", "maj", 4.0f), chordLasting ("G", "maj", 4.0f) });

    // Stopping 1000 samples short of beat 4 keeps C sounding, so the index must still be 0.
    h.renderUntil (4 * beat - 1000);
    EXPECT_EQ (h.at (0), joined (cMajorOn, { "on 2 72 127" }));
    EXPECT_EQ (h.at (beat), Texts { "off 2 72" });
    EXPECT_EQ (h.engine.currentChordIndex, 0);

    // A 4-beat chord lasts 96000 samples: G starts at offset 256 of the 188th block.
    h.renderUntil (4 * beat + 1);
    EXPECT_EQ (h.at (4 * beat), joined (cMajorOff, { "on 1 67 100", "on 1 71 100", "on 1 74 100" }));
    EXPECT_EQ (h.engine.currentChordIndex, 1);

    // G ends at 8 beats (192000), which starts the end gap: all its notes are released and the
    // index reads -1.
    h.renderUntil (8 * beat + 1000);
    EXPECT_EQ (h.at (8 * beat), (Texts { "off 1 67", "off 1 71", "off 1 74" }));
    EXPECT_EQ (h.engine.currentChordIndex, -1);
    EXPECT_TRUE (h.engine.inEndGap);

    // Four silent beats, then C again with the melody from its start.
    h.renderUntil (12 * beat + 1);
    // The range stops just short of 12 beats, where the loop restarts, so it covers only the gap
    // itself.
    EXPECT_TRUE (h.between (8 * beat + 1, 12 * beat).empty());
    // The melody restarts with the loop, and its note-on falls on the same sample as the chord's.
    EXPECT_EQ (h.at (12 * beat), joined (cMajorOn, { "on 2 72 127" }));
    EXPECT_EQ (h.engine.currentChordIndex, 0);
}

TEST (PlaybackRendering, EqualTiedChordsSoundAsOneAndOthersAreStruckAgain)
{
    struct Case { const char* what; std::vector<Chord> chords; Texts expected; };

    // Same root and quality as the chord before and tied to it, but in inversion 1, so the voicing
    // differs (64 67 72) and must be struck again.
    auto inverted = chordLasting ("C", "maj", 4.0f, true);
    inverted.inversion = 1;

    const Case cases[] = {
        { "equal", { chordLasting ("C", "maj", 4.0f), chordLasting ("C", "maj", 4.0f, true) },
          { "0 on 1 60 100", "0 on 1 64 100", "0 on 1 67 100", "192000 off 1 60", "192000 off 1 64", "192000 off 1 67" } },
        { "another inversion", { chordLasting ("C", "maj", 4.0f), inverted },
          { "0 on 1 60 100", "0 on 1 64 100", "0 on 1 67 100", "96000 off 1 60", "96000 off 1 64", "96000 off 1 67",
            "96000 on 1 64 100", "96000 on 1 67 100", "96000 on 1 72 100",
            "192000 off 1 64", "192000 off 1 67", "192000 off 1 72" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PlaybackHarness h;
        h.engine.playProgression (std::vector<Chord> (c.chords));
        h.renderUntil (4 * beat + 1000);
        EXPECT_EQ (h.engine.currentChordIndex, 1) << "the index moves on to the tied chord";
        h.renderUntil (8 * beat + 1);
        // The range ends one sample past 8 beats, so it takes in the final releases at 192000.
        EXPECT_EQ (h.between (0, 8 * beat + 1), c.expected);
    }

    // Through a pattern, the tied span is one stretch of the pattern: the one-bar pattern plays twice.
    PlaybackHarness h;
    h.engine.patternEnabled = true;
    // Strikes at each beat of a 4-beat bar. Over the 8-beat tied span, this gives eight strikes in
    // all.
    h.engine.setCapturedPattern (rootPattern (4.0, { 0, 1, 2, 3 }));
    h.engine.playProgression ({ chordLasting ("C", "maj", 4.0f), chordLasting ("C", "maj", 4.0f, true) });
    h.renderUntil (8 * beat + 1);
    // Strikes on every beat from 0 to 7 show the pattern restarting at beat 4 instead of stopping
    // with the first chord's length.
    EXPECT_EQ (h.whenLogged ("on 1 60 100"), (std::vector<juce::int64> { 0, beat, 2 * beat, 3 * beat, 4 * beat, 5 * beat, 6 * beat, 7 * beat }));
    // The shared atomic chord length reports the tied span's combined 8 beats, not one chord's 4.
    EXPECT_EQ (currentChordBeats.load(), 8.0f);
}

TEST (PlaybackRendering, AtEqualTimesNoteOffsComeFirstSoARepeatedPitchIsNotCut)
{
    // Events at beats 0 and 1: two note-ons for pitch 60, a sustain controller, a note-off, and a
    // note-on for 62 with velocity 0.
    const std::vector<BeatMidiEvent> unsorted { { 1.0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90) },
                                                { 0.0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90) },
                                                { 1.0, juce::MidiMessage::controllerEvent (1, 64, 127) },
                                                { 1.0, juce::MidiMessage::noteOff (1, 60) },
                                                { 1.0, juce::MidiMessage::noteOn (1, 62, (juce::uint8) 0) } };
    auto sorted = unsorted;
    sortBeatMidiEvents (sorted);

    Texts texts;
    for (const auto& event : sorted)
        texts.push_back (std::to_string (event.beat) .substr (0, 3) + " " + describeMidi (event.message));

    // At beat 1 the note-off comes first, then the velocity-0 note-on (printed as off), then the
    // new strike, and the controller last. The repeated 60 is struck again after its release and
    // is not cut by it.
    EXPECT_EQ (texts, (Texts { "0.0 on 1 60 90", "1.0 off 1 60", "1.0 off 1 62", "1.0 on 1 60 90", "1.0 cc 1 64 127" }));

    // The melody and pattern chords are played in that order.
    PlaybackHarness h;
    h.engine.melodyVelocity = 127;
    // Melody pitch 72 is struck at beats 0 and 1 and released at 1 and 2, so at beat 1 its release
    // must come before its new strike.
    h.engine.setMelodyEvents ({ melodyNote (0, 72, 100), melodyNote (1, 72, 100), melodyNote (1, 72, 0), melodyNote (2, 72, 0) });
    h.engine.patternEnabled = true;
    h.engine.setCapturedPattern (rootPattern (4.0, { 0, 1 }, 1.0));
    h.engine.playProgression ({ chordLasting ("C", "maj", 4.0f) });
    h.renderUntil (2 * beat + 1);
    // At one sample, the melody's events on channel 2 come before the pattern's on channel 1, and
    // each group sends its note-off before its note-on.
    EXPECT_EQ (h.at (beat), (Texts { "off 2 72", "on 2 72 100", "off 1 60", "on 1 60 100" }));
}

TEST (PlaybackRendering, MutedPartsSendNothingAtAll)
{
    auto pattern = rootPattern (4.0, { 0, 2 });
    // A sustain controller at the pattern's start, so a silent log shows that controllers are
    // muted as well as notes.
    pattern.ccs = { { 0.0, 64, 127 } };

    for (auto withPattern : { false, true })
    {
        SCOPED_TRACE (withPattern ? "pattern" : "block chords");
        PlaybackHarness h;
        // Velocity 0 mutes both parts, including the preview struck below.
        h.engine.chordVelocity = 0;
        h.engine.melodyVelocity = 0;
        h.engine.patternEnabled = withPattern;
        h.engine.setCapturedPattern (CapturedPattern (pattern));
        h.engine.setMelodyEvents ({ melodyNote (0, 72, 100), melodyNote (1, 72, 0) });
        h.engine.playProgression ({ chordLasting ("C", "maj", 4.0f), chordLasting ("G", "maj", 4.0f) });
        h.engine.previewChord (Chord ("F", "maj"), false);

        h.renderUntil (4 * beat + 1000);
        EXPECT_EQ (h.engine.currentChordIndex, 1) << "the progression still advances";
        h.renderUntil (16 * beat);
        // gtest streams the message only when the check fails, so front() is read only when the
        // log has events.
        EXPECT_EQ (h.log.size(), 0u) << h.log.front().text;
    }

    // Muting while notes sound still releases them, and strikes nothing new.
    PlaybackHarness h;
    h.engine.setMelodyEvents ({ melodyNote (0, 72, 100), melodyNote (2, 72, 0) });
    h.engine.playProgression ({ chordLasting ("C", "maj", 4.0f), chordLasting ("G", "maj", 4.0f) });
    h.renderUntil (beat);
    // Muting one beat in: C and the melody note are already sounding.
    h.engine.chordVelocity = 0;
    h.engine.melodyVelocity = 0;
    h.renderUntil (8 * beat + 1);
    // The melody's release at beat 2 and C's releases at beat 4 still arrive, while G at 96000 is
    // never struck.
    EXPECT_EQ (h.between (1, 8 * beat + 1), (Texts { "48000 off 2 72", "96000 off 1 60", "96000 off 1 64", "96000 off 1 67" }));
}

TEST (PlaybackRendering, ATwoBarPatternAtASlowTempoSoundsToItsEnd)
{
    PlaybackHarness h;
    h.bpm = 40.0;                           // 72000 samples a beat
    h.engine.patternEnabled = true;

    // Notes at beats 0 and 7 of an 8-beat pattern. At 40 BPM, the second should sound from 504000
    // to 576000.
    h.engine.setCapturedPattern (patternOf (8.0, { { 0.0, 1.0, 60, 100, 0, 0 }, { 7.0, 1.0, 64, 100, 1, 0 } }));
    h.engine.playProgression ({ chordLasting ("C", "maj", 8.0f), chordLasting ("F", "maj", 4.0f) });

    h.renderUntil (1000);
    EXPECT_EQ (currentChordBeats.load(), 8.0f) << "the synthesizer may hold notes for the whole chord";

    h.renderUntil (8 * 72000 + 1000);
    // The beat-7 note is struck at 504000 and released at 576000, where the 8-beat chord ends.
    EXPECT_EQ (h.whenLogged ("on 1 64 100"), std::vector<juce::int64> { 7 * 72000 });
    EXPECT_EQ (h.whenLogged ("off 1 64"), std::vector<juce::int64> { 8 * 72000 });
    EXPECT_EQ (currentChordBeats.load(), 8.0f) << "a chord shorter than the pattern still counts the pattern's length";
}

TEST (PlaybackRendering, AnUnusableHostTempoIsIgnored)
{
    struct Case { double hostTempo; juce::int64 secondChord; };

    // Zero, negative, NaN and infinite tempos fall back to the harness's 120 BPM, so G starts at 4
    // beats. A valid 60 BPM doubles every length, so G starts at 8 beats of the 120 BPM grid.
    for (const auto& c : { Case { 0.0, 4 * beat }, Case { -60.0, 4 * beat },
                           Case { std::numeric_limits<double>::quiet_NaN(), 4 * beat },
                           Case { std::numeric_limits<double>::infinity(), 4 * beat },
                           Case { 60.0, 8 * beat } })
    {
        SCOPED_TRACE (c.hostTempo);
        PlaybackHarness h;
        h.engine.useHostTempo = true;
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (c.hostTempo);
        h.position = info;

        h.engine.playProgression ({ chordLasting ("C", "maj", 4.0f), chordLasting ("G", "maj", 4.0f) });
        h.renderUntil (8 * beat + 1);
        // Note 71 is the B in G major, so its first strike marks the start of the second chord.
        EXPECT_EQ (h.whenLogged ("on 1 71 100").front(), c.secondChord);
    }
}

TEST (PlaybackRendering, TheAudioThreadNeverAllocates)
{
    PlaybackHarness h;
    auto pattern = rootPattern (4.0, { 0, 0.5, 1, 2.5 });
    pattern.ccs = { { 0.0, 64, 127 }, { 3.0, 64, 0 } };
    h.engine.setCapturedPattern (std::move (pattern));
    h.engine.setMelodyEvents ({ melodyNote (0, 72, 100), melodyNote (0.5, 72, 0), melodyNote (1, 74, 90), melodyNote (3, 74, 0) });
    h.engine.bassDoublingOctaves = 1;

    // A tie, a default-constructed Chord and a 1.5-beat chord are included so that their handling
    // is rendered too.
    std::vector<Chord> progression { chordLasting ("C", "maj7", 2.0f), chordLasting ("C", "maj7", 2.0f, true),
                                     Chord(), chordLasting ("A", "min", 1.5f), chordLasting ("F", "maj", 4.0f) };

    h.engine.playProgression (std::vector<Chord> (progression));
    h.renderUntil (5 * beat);
    // Each change below happens between render calls, as the message thread would make it. The
    // drain calls free, off the audio thread, what that thread handed back.
    h.engine.patternEnabled = true;
    h.engine.previewChord (Chord ("D", "min"), true);
    h.renderUntil (20 * beat);
    h.engine.previewChord (Chord ("E", "7"), true);
    h.engine.updateProgression (std::vector<Chord> (progression.rbegin(), progression.rend()));
    h.engine.drainReturnSlot();
    h.renderUntil (40 * beat);
    h.engine.openVoicing = true;
    h.engine.drainReturnSlot();
    h.engine.playProgression (std::vector<Chord> (progression));
    h.renderUntil (50 * beat);
    h.engine.stop();
    h.renderUntil (55 * beat);
    h.engine.drainReturnSlot();

    // More than 100 events shows the run really played, which gives the zero allocation count
    // meaning.
    EXPECT_GT (h.log.size(), 100u);
    // The harness counts heap allocations inside each render call only, so zero means none of
    // these changes made the audio thread allocate.
    EXPECT_EQ (h.audioThreadAllocations, 0u);
}

TEST (PlaybackRendering, StopAndRestartFromAnotherThreadLeaveNoNoteHanging)
{
    PlaybackHarness h;
    h.engine.setMelodyEvents ({ melodyNote (0, 72, 100), melodyNote (3, 72, 0) });
    h.engine.patternEnabled = true;
    h.engine.setCapturedPattern (rootPattern (2.0, { 0, 1 }));
    // Chords of a quarter and a half beat (6000 and 12000 samples), so chord changes keep arriving
    // while the other thread acts.
    const std::vector<Chord> progression { chordLasting ("C", "maj", 0.25f), chordLasting ("G", "7", 0.25f),
                                           chordLasting ("A", "min", 0.5f) };

    std::atomic<bool> done { false };

    std::thread messageThread ([&]
    {
        // The fixed seed repeats the same 400 actions on every run, though their timing against
        // the renders varies.
        juce::Random random (7);

        for (int i = 0; i < 400; ++i)
        {
            switch (random.nextInt (4))
            {
                case 0:  h.engine.playProgression (std::vector<Chord> (progression)); break;
                case 1:  h.engine.stop(); break;
                case 2:  h.engine.patternEnabled = ! h.engine.patternEnabled; break;
                default: h.engine.drainReturnSlot(); break;
            }

            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        done = true;
    });

    // This thread plays the part of the audio thread and renders without pause until the other
    // thread finishes.
    while (! done)
        h.renderBlock();

    messageThread.join();

    // A final stop plus one block lets the engine release whatever the last random action left
    // sounding.
    h.engine.stop();
    h.renderBlock();
    EXPECT_EQ (h.engine.currentChordIndex, -1);
    EXPECT_FALSE (h.engine.playing);

    const auto before = h.log.size();
    h.renderUntil (h.rendered + 10 * beat);
    EXPECT_EQ (h.log.size(), before) << "a stopped engine sends nothing more";

    // Every note that was struck was released.
    std::map<std::string, int> balance;
    // Counts per channel and note: each note-on adds one and each note-off takes one away, so a
    // hanging note leaves a nonzero balance.
    for (const auto& entry : h.log)
    {
        const auto words = juce::StringArray::fromTokens (entry.text, " ", {});
        if (words[0] == "on")  ++balance[(words[1] + " " + words[2]).toStdString()];
        if (words[0] == "off") --balance[(words[1] + " " + words[2]).toStdString()];
    }

    for (const auto& [note, count] : balance)
        EXPECT_EQ (count, 0) << note;

    EXPECT_EQ (h.audioThreadAllocations, 0u);
}
