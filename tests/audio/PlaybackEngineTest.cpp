#include "audio/PlaybackHarness.h"

using namespace harvane;
using namespace harvane::test;

namespace
{
    using Texts = std::vector<std::string>;

    std::vector<Chord> chordsOn (std::initializer_list<const char*> roots, float beats)
    {
        std::vector<Chord> chords;
        for (const auto* root : roots)
            chords.push_back (chordLasting (root, "maj", beats));
        return chords;
    }
}

TEST (PlaybackEngine, AnUpdatedProgressionTakesOverAfterTheSoundingChord)
{
    struct Case { const char* what; std::vector<Chord> update; Texts atNextChord; };

    const Case cases[] = {
        { "five chords: the fifth follows", chordsOn ({ "D", "D", "D", "D", "E" }, 1.0f),
          { "off 1 65", "off 1 69", "off 1 72", "on 1 64 100", "on 1 68 100", "on 1 71 100" } },
        { "three chords: the end gap follows", chordsOn ({ "D", "D", "D" }, 1.0f),
          { "off 1 65", "off 1 69", "off 1 72" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PlaybackHarness h;
        h.engine.playProgression (chordsOn ({ "C", "C", "C", "F", "C", "C", "C", "C" }, 1.0f));
        h.renderUntil (3 * beat + 100);
        ASSERT_EQ (h.engine.currentChordIndex, 3);

        h.engine.updateProgression (std::vector<Chord> (c.update));
        h.renderUntil (4 * beat + 1);
        EXPECT_TRUE (h.between (3 * beat + 1, 4 * beat).empty()) << "the sounding chord keeps its length";
        EXPECT_EQ (h.at (4 * beat), c.atNextChord);
    }
}

TEST (PlaybackEngine, PlayRestartsFromTheFirstChordAndStopSilencesAtTheNextBlock)
{
    PlaybackHarness h;
    h.engine.playProgression (chordsOn ({ "C", "F", "G" }, 1.0f));
    h.renderUntil (2 * beat + 100);
    ASSERT_EQ (h.engine.currentChordIndex, 2);

    h.engine.playProgression (chordsOn ({ "D", "F", "G" }, 1.0f));
    const auto restartBlock = h.rendered;
    h.renderBlock();
    EXPECT_EQ (h.at (restartBlock), (Texts { "off 1 67", "off 1 71", "off 1 74", "on 1 62 100", "on 1 66 100", "on 1 69 100" }));
    EXPECT_EQ (h.engine.currentChordIndex, 0);

    h.engine.stop();
    EXPECT_EQ (h.engine.currentChordIndex, -1) << "told at once, before any block";
    EXPECT_FALSE (h.engine.playing);

    const auto stopBlock = h.rendered;
    h.renderUntil (stopBlock + 10 * beat);
    EXPECT_EQ (h.between (stopBlock, h.rendered), (Texts { std::to_string (stopBlock) + " off 1 62",
                                                           std::to_string (stopBlock) + " off 1 66",
                                                           std::to_string (stopBlock) + " off 1 69" }));
    EXPECT_EQ (h.engine.currentChordIndex, -1);

    // An empty list stops too.
    h.engine.playProgression (chordsOn ({ "C" }, 1.0f));
    h.renderBlock();
    h.engine.playProgression ({});
    EXPECT_FALSE (h.engine.playing);
    h.renderBlock();
    EXPECT_EQ (h.engine.currentChordIndex, -1);
}

TEST (PlaybackEngine, AMelodySetWhilePlayingIsHeardFromTheNextPass)
{
    PlaybackHarness h;
    h.engine.melodyVelocity = 127;
    h.engine.playProgression (chordsOn ({ "C" }, 4.0f));
    h.renderUntil (1000);

    h.engine.setMelodyEvents ({ melodyNote (1, 76, 0), melodyNote (0, 76, 90) });
    const auto stored = h.engine.getMelodyEvents();
    ASSERT_EQ (stored.size(), 2u);
    EXPECT_EQ (describeMidi (stored[0].message), "on 2 76 90") << "stored at once, in order";

    h.renderUntil (8 * beat + 1);
    EXPECT_TRUE (h.whenLogged ("on 2 76 90") == std::vector<juce::int64> { 8 * beat }) << "after the chord and its gap";
}

TEST (PlaybackEngine, PatternsAreStoredAtOnceAndPlayFromTheNextChord)
{
    PlaybackEngine engine;
    auto pattern = patternOf (4.0, { { 0.0, 1.0, 60, 80, 0, 0 }, { 1.0, 1.0, 64, 101, 1, 0 } });
    pattern.bpm = 90.0f;

    engine.setCapturedPattern (CapturedPattern (pattern));
    EXPECT_EQ (engine.getCapturedPattern().notes.size(), 2u);
    EXPECT_EQ (engine.getCapturedPattern().bpm, 90.0f);

    engine.clearCapturedPattern();
    const auto cleared = engine.getCapturedPattern();
    EXPECT_TRUE (cleared.notes.empty());
    EXPECT_EQ (cleared.bpm, 120.0f);
    EXPECT_EQ (cleared.tsNum, 4);

    // A pattern stored while playing is used from the next chord on.
    PlaybackHarness h;
    h.engine.patternEnabled = true;
    h.engine.playProgression (chordsOn ({ "C", "C" }, 4.0f));
    h.renderUntil (1000);
    h.engine.setCapturedPattern (std::move (pattern));
    h.renderUntil (6 * beat);
    EXPECT_EQ (h.between (1, 4 * beat), Texts {});
    EXPECT_EQ (h.at (4 * beat), (Texts { "off 1 60", "off 1 64", "off 1 67", "on 1 60 80" }));
    EXPECT_EQ (h.at (5 * beat), (Texts { "off 1 60", "on 1 64 101" }));
}

TEST (PlaybackEngine, PreviewsSoundOverPlaybackAndReplaceEachOther)
{
    PlaybackHarness h;
    h.engine.playProgression (chordsOn ({ "C" }, 4.0f));
    h.renderBlock();

    h.engine.previewChord (Chord ("D", "maj"), false);
    h.renderBlock();
    EXPECT_EQ (h.at (512), (Texts { "on 1 62 100", "on 1 66 100", "on 1 69 100" }));

    h.engine.previewChord (Chord ("E", "maj"), false);
    h.renderBlock();
    EXPECT_EQ (h.at (1024), (Texts { "off 1 62", "off 1 66", "off 1 69", "on 1 64 100", "on 1 68 100", "on 1 71 100" }));
    EXPECT_EQ (h.engine.currentChordIndex, 0) << "the progression plays on";

    // A block preview lasts 1.2 s to the sample, here at 44.1 kHz.
    PlaybackHarness slow (44100.0);
    slow.engine.previewChord (Chord ("C", "maj"), false);
    slow.renderUntil (60000);
    EXPECT_EQ (slow.at (52920), (Texts { "off 1 60", "off 1 64", "off 1 67" }));
}

TEST (PlaybackEngine, PreviewsInPatternModeTakeThePatternsLoudness)
{
    struct Case { int chordVelocity; std::string expected; };

    for (const auto& c : { Case { 100, "on 1 60 90" }, Case { 50, "on 1 60 45" } })
    {
        PlaybackHarness h;
        h.engine.patternEnabled = true;
        h.engine.chordVelocity = c.chordVelocity;

        h.engine.setCapturedPattern (patternOf (4.0, { { 0.0, 1.0, 60, 80, 0, 0 }, { 1.0, 1.0, 64, 101, 1, 0 } }));

        h.engine.previewChord (Chord ("C", "maj"), false);
        h.renderBlock();
        EXPECT_EQ (h.at (0).front(), c.expected);
    }

}

TEST (PlaybackEngine, ChangedVoicingOptionsReachTheNextChord)
{
    PlaybackHarness h;
    h.engine.playProgression (chordsOn ({ "C", "F" }, 4.0f));
    h.renderUntil (1000);

    h.engine.openVoicing = true;
    h.engine.drainReturnSlot();      // the processor's timer notices and rebuilds
    h.renderUntil (4 * beat + 1);
    EXPECT_EQ (h.at (4 * beat), (Texts { "off 1 60", "off 1 64", "off 1 67", "on 1 65 100", "on 1 72 100", "on 1 81 100" }));

    h.engine.drainReturnSlot();
    EXPECT_EQ (h.engine.pendingProgression, nullptr) << "what the audio thread handed back is freed";
}

TEST (PlaybackEngine, AnyPatternLengthPreparesInBoundedWork)
{
    // A pattern length of a billionth of a beat once tiled without end and ran out of memory;
    // a thousandth took seconds. Whatever the length, 64 chords are prepared with a bounded
    // number of events each, and a pattern longer than the chord still plays its start.
    std::vector<Chord> chords;

    for (int i = 0; i < 64; ++i)
        chords.push_back (chordLasting (i % 2 == 0 ? "C" : "G", "7", 4.0f));

    // Two chords long enough that the shortest repeat (a sixteenth of a beat) would give them
    // tens of thousands of events: only the per-chord cap keeps them bounded.
    chords.push_back (chordLasting ("C", "7", 1024.0f));
    chords.push_back (chordLasting ("G", "7", 1024.0f));

    // The cap counts the pattern's notes of one chord (4096), checked before each repeat, so
    // one repeat (at most the chord's four notes) can pass it; the bass doubling then adds at
    // most one note per note. Each note is a note-on and a note-off; the controllers stop after
    // 4096 repeats, one repeat's worth more at most. Without the cap the repeat limit alone
    // lets such a chord have over 45,000 events.
    constexpr size_t capPerChord = 4096, notesPerRepeat = 4, controllersPerRepeat = 1;
    constexpr size_t mostEventsPerChord = 2 * 2 * (capPerChord + notesPerRepeat) + capPerChord + controllersPerRepeat;

    for (const double length : { 1e-9, 0.001, 1e9 })
    {
        SCOPED_TRACE (length);
        auto pattern = patternOf (length, { { 0.0, 1.0, 60, 100, 0, 0 }, { 0.5, 1.0, 64, 90, 1, 0 } }, false);
        pattern.ccs = { { 0.0, 64, 127 } };

        const auto started = juce::Time::getMillisecondCounterHiRes();
        const auto prepared = prepareProgression (chords, false, 0, 1, pattern);
        // A guard against runaway work, not a speed measure (the benchmark keeps that).
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 10000.0);

        ASSERT_EQ (prepared->chords.size(), chords.size());

        for (const auto& chord : prepared->chords)
        {
            EXPECT_FALSE (chord.patternEvents.empty());
            EXPECT_LE (chord.patternEvents.size(), mostEventsPerChord);
        }
    }
}
