/*
 * Checks detectChordsFromNotes and absorbRests on hand-built material from the fixture helpers.
 * summary renders the result as a comma-separated list of chord name and length, and is compared
 * as a string. The cases cover unusable timing and empty input, fixed-slot mode and its cap of 60
 * chords, leading and trailing rest trimming, grid offsets, a key-aware numeral reading, rejection
 * of invalid notes, a missing meter, and how absorbRests merges a rest into a later chord in the
 * same bar.
 */
#include "DetectionFixtures.h"

#include <gtest/gtest.h>

#include <limits>

using namespace harvane;
using namespace harvane::fixtures;

namespace
{
    // Each triad spans more than an octave, so detection must name chords by pitch class rather
    // than by close position.
    const std::vector<int> cMajorTriad { 48, 64, 67 };
    const std::vector<int> fMajorTriad { 53, 65, 69 };
    const std::vector<int> gMajorTriad { 55, 62, 71 };
}

TEST (ChordDetection, UnreadableTimingGivesNothing)
{
    auto settings = settingsFor (4.0);
    // With zero ticks per quarter, note times cannot be turned into beats, and the result must be
    // empty.
    settings.ticksPerQuarter = 0;
    EXPECT_TRUE (detectChordsFromNotes (chord (cMajorTriad, 0.0, 4.0), settings).empty());

    // The material ends before the grid starts.
    settings = settingsFor (4.0);
    // An offset of 8 lies past the chord's end at 4.
    settings.offsetBeats = 8.0f;
    EXPECT_TRUE (detectChordsFromNotes (chord (cMajorTriad, 0.0, 4.0), settings).empty());

    EXPECT_TRUE (detectChordsFromNotes ({}, settingsFor (4.0)).empty());
}

TEST (ChordDetection, FixedModeGivesOneChordPerSlotUpToSixty)
{
    const auto held = chord (cMajorTriad, 0.0, 8.0);
    // Eight held beats in four-beat slots give two slots, each named C and 4 long.
    const auto chords = detectChordsFromNotes (held, settingsFor (8.0, 1, 4.0f));
    EXPECT_EQ (summary (chords), "C 4, C 4");

    // 60 one-beat slots is the cap and still yields 60 chords. One more slot returns nothing at
    // all, not a truncated list.
    EXPECT_EQ (detectChordsFromNotes (chord (cMajorTriad, 0.0, 60.0), settingsFor (60.0, 1, 1.0f)).size(), 60u);
    EXPECT_TRUE (detectChordsFromNotes (chord (cMajorTriad, 0.0, 61.0), settingsFor (61.0, 1, 1.0f)).empty());
}

TEST (ChordDetection, FixedModeKeepsLeadingRestsOnlyFromTheBarLine)
{
    // First chord on beat 3, then silence before the end of the material.
    const auto notes = chord (cMajorTriad, 2.0, 4.0);

    // The chord starts at beat 2 in one-beat slots. Without trimming, the two empty slots before
    // it stay as rests, and the default drops them. The material ends at 4, so slots 4 and 5 are
    // trimmed in both runs.
    auto fromBarLine = settingsFor (6.0, 1, 1.0f);
    fromBarLine.trimLeadingSilence = false;
    EXPECT_EQ (summary (detectChordsFromNotes (notes, fromBarLine)), "rest 1, rest 1, C 1, C 1");

    EXPECT_EQ (summary (detectChordsFromNotes (notes, settingsFor (6.0, 1, 1.0f))), "C 1, C 1");
}

TEST (ChordDetection, OffsetMovesTheGridAndDropsNotesEndingJustAfterIt)
{
    // The C chord rings a hair (less than a 32nd) past the grid start one beat in.
    const auto notes = join ({ chord (cMajorTriad, 0.0, 1.1), chord (fMajorTriad, 1.0, 3.0) });
    // The grid starts at beat 1 with two-beat slots, so the slot from 1 to 3 holds only F.
    auto settings = settingsFor (3.0, 1, 2.0f);
    settings.offsetBeats = 1.0f;
    EXPECT_EQ (summary (detectChordsFromNotes (notes, settings)), "F 2");

    // With the offset, leading slots before the music are rests, trimmed away.
    const auto late = join ({ chord (cMajorTriad, 0.0, 1.0), chord (gMajorTriad, 3.0, 5.0) });
    // Here the C chord ends exactly at the grid start. The slots from 1 to 3 are therefore empty
    // and trimmed, which leaves G in the slots at 3 and 4.
    settings = settingsFor (5.0, 1, 1.0f);
    settings.offsetBeats = 1.0f;
    EXPECT_EQ (summary (detectChordsFromNotes (late, settings)), "G 1, G 1");
}

TEST (ChordDetection, SilentBarsAtTheEdgesAreTrimmed)
{
    // A bar of a single melody note names no chord: it is silence for harmony.
    const auto notes = join ({ { note (72, 0.0, 4.0) }, chord (cMajorTriad, 4.0, 8.0) });

    // Over 16 beats the melody bar is trimmed and C fills bar two. Bars three and four, past the
    // material's end at 8, are dropped.
    EXPECT_EQ (summary (detectChordsFromNotes (notes, settingsFor (16.0))), "C 4");

    auto fromBarLine = settingsFor (16.0);
    fromBarLine.trimLeadingSilence = false;
    // Without leading trim, the melody bar comes back as a four-beat rest.
    EXPECT_EQ (summary (detectChordsFromNotes (notes, fromBarLine)), "rest 4, C 4");

    // A short last bar loses its trailing rests.
    const auto shortEnd = join ({ chord (cMajorTriad, 0.0, 4.0), { note (72, 4.0, 5.0) } });
    // The lone note from 4 to 5 leaves only rests in the shortened second bar, and those rests are
    // trimmed.
    EXPECT_EQ (summary (detectChordsFromNotes (shortEnd, settingsFor (5.0))), "C 4");
}

TEST (ChordDetection, ReadingsMarkTheNeapolitanOfAMinorKey)
{
    // The first chord is Db major with F lowest. pitchClasses starting at 5, F, rather than at 1,
    // Db, shows the list is not in ascending order.
    const auto notes = join ({ chord ({ 53, 61, 68 }, 0.0, 4.0), chord ({ 55, 59, 62, 65 }, 4.0, 8.0),
                               chord ({ 48, 63, 67 }, 8.0, 12.0) });
    auto settings = settingsFor (12.0);
    settings.key = { "C", "minor" };
    const auto chords = detectChordsFromNotes (notes, settings);

    ASSERT_EQ (summary (chords), "Db 4, G7 4, Cm 4");
    EXPECT_EQ (chords[0].numeral, "N6");
    EXPECT_EQ (chords[0].type, "chromatic");
    EXPECT_EQ (chords[0].pitchClasses.front(), 5);
}

TEST (ChordDetection, UntrustworthyNotesAreIgnored)
{
    const auto good = chord (cMajorTriad, 0.0, 4.0);
    auto withJunk = good;
    // Pitches 128 and -1 lie outside the MIDI range. A note ends before it starts, one start is
    // NaN and one end is infinite. None of them may change the result.
    withJunk.push_back ({ 128, 0.0, 3840.0 });
    withJunk.push_back ({ -1, 0.0, 3840.0 });
    withJunk.push_back (note (66, 2.0, 1.0));
    withJunk.push_back ({ 70, std::numeric_limits<double>::quiet_NaN(), 3840.0 });
    withJunk.push_back ({ 70, 0.0, std::numeric_limits<double>::infinity() });

    // Harmonic rhythm 0 and 4 are both tried, so the junk must be ignored under either setting.
    for (int hr : { 0, 4 })
        EXPECT_EQ (summary (detectChordsFromNotes (withJunk, settingsFor (4.0, 1, (float) hr))),
                   summary (detectChordsFromNotes (good, settingsFor (4.0, 1, (float) hr))));
}

TEST (ChordDetection, NoMeterReadsAsOneWholeNotePerBar)
{
    auto settings = settingsFor (8.0);
    // A 0/0 meter still gives four-beat bars, so C and F each fill one bar.
    settings.meterNumerator = 0;
    settings.meterDenominator = 0;
    EXPECT_EQ (summary (detectChordsFromNotes (join ({ chord (cMajorTriad, 0.0, 4.0),
                                                       chord (fMajorTriad, 4.0, 8.0) }),
                                               settings)),
               "C 4, F 4");
}

TEST (ChordDetection, RestBeforeAChordInTheSameBarBecomesPartOfIt)
{
    // A default Chord stands for a rest; only its duration is set.
    const auto rest = [] (float beats) { Chord r; r.duration = beats; return r; };
    const auto named = [] (const char* root, float beats) { Chord c (root, "maj"); c.duration = beats; return c; };

    struct Case
    {
        const char* what;
        std::vector<Chord> chords;
        // endChord is the chord index after a bar's last chord, as the final check compares the
        // last entry's value with chords.size().
        std::vector<BarEntry> entries;
        // -1 marks no pickup bar, and 0 marks bar 0.
        int pickupBar;
        const char* expected;
    };

    // In the first case, rest 1 joins F 1 to make F 2. In the second, merging would give F 2.5,
    // which the case calls no chord length, so the rest stays. A rest is never absorbed across a
    // bar boundary, and leading silence in a pickup bar is kept.
    const Case cases[] = {
        { "rest and chord make a chord length", { named ("C", 2), rest (1), named ("F", 1) },
          { { 0, 3, true } }, -1, "C 2, F 2" },
        { "five slices is no chord length", { named ("C", 1.5f), rest (0.5f), named ("F", 2) },
          { { 0, 3, true } }, -1, "C 1.5, rest 0.5, F 2" },
        { "no chord follows in the bar", { named ("C", 2), rest (2), named ("F", 4) },
          { { 0, 2, true }, { 2, 3, true } }, -1, "C 2, rest 2, F 4" },
        { "the silence before a pickup stays", { rest (2), named ("C", 2), named ("F", 4) },
          { { 0, 2, true }, { 2, 3, true } }, 0, "rest 2, C 2, F 4" },
        { "a rest later in the pickup bar joins", { rest (1), named ("C", 1), rest (1), named ("G", 1) },
          { { 0, 4, true } }, 0, "rest 1, C 1, G 2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto chords = c.chords;
        auto entries = c.entries;
        // absorbRests edits both vectors in place. The size and endChord checks confirm the bar
        // entries were re-indexed to cover exactly the shortened chord list.
        absorbRests (chords, entries, c.pickupBar);
        EXPECT_EQ (summary (chords), c.expected);
        ASSERT_EQ (entries.size(), c.entries.size());
        EXPECT_EQ (entries.back().endChord, chords.size());
    }
}
