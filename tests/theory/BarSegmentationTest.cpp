#include "DetectionFixtures.h"

#include "theory/BarSegmentation.h"

#include <gtest/gtest.h>

using namespace harvane;
using namespace harvane::fixtures;

TEST (BarSegmentation, ChordLengthsAreTheMusicalOnes)
{
    for (int slices = 0; slices <= 17; ++slices)
        EXPECT_EQ (isAllowedSpan (slices), slices == 1 || slices == 2 || slices == 3 || slices == 4
                                               || slices == 6 || slices == 8) << slices;
}

TEST (BarSegmentation, SustainedTriadIsOneWholeBarChord)
{
    EXPECT_EQ (summary (detectChordsFromNotes (chord ({ 48, 64, 67, 72 }, 0.0, 4.0), settingsFor (4.0))), "C 4");
}

TEST (BarSegmentation, TwoChordsInABarSplitOnTheHalfBar)
{
    struct Case
    {
        const char* what;
        std::vector<int> firstChord, secondChord;
        int precision;
        const char* expected;
    };

    // Two beats each. Where both triads together spell a chord of the key (C and Am make Am7),
    // that chord must not stand in for the bar when the triads inside it contradict it.
    const Case cases[] = {
        { "C then F, Broad", { 60, 64, 67 }, { 60, 65, 69 }, 0, "C 2, F 2" },
        { "C then F, Balanced", { 60, 64, 67 }, { 60, 65, 69 }, 1, "C 2, F 2" },
        { "C then F, Detailed", { 60, 64, 67 }, { 60, 65, 69 }, 2, "C 2, F 2" },
        { "C then Am, Balanced", { 48, 64, 67 }, { 45, 60, 64 }, 1, "C 2, Am 2" },
        { "C then Am, Detailed", { 48, 64, 67 }, { 45, 60, 64 }, 2, "C 2, Am 2" },
        { "Em then G, Balanced", { 52, 67, 71 }, { 43, 62, 71 }, 1, "Em 2, G 2" },
        { "C then Em, Detailed", { 48, 64, 67 }, { 52, 67, 71 }, 2, "C 2, Em 2" },
        { "Broad lets half the bar disagree: C then Am reads as Am7", { 48, 64, 67 }, { 45, 60, 64 }, 0, "Am7 4" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto notes = join ({ chord (c.firstChord, 0.0, 2.0), chord (c.secondChord, 2.0, 4.0) });
        EXPECT_EQ (summary (detectChordsFromNotes (notes, settingsFor (4.0, c.precision))), c.expected);
    }
}

TEST (BarSegmentation, ChordHeldOverTheBarLineIsTiedUnlessStruckAgain)
{
    const auto held = chord ({ 48, 64, 67 }, 0.0, 8.0);
    EXPECT_EQ (summary (detectChordsFromNotes (held, settingsFor (8.0))), "C 4, ~C 4");

    const auto restruck = join ({ chord ({ 48, 64, 67 }, 0.0, 4.0), chord ({ 48, 64, 67 }, 4.0, 8.0) });
    EXPECT_EQ (summary (detectChordsFromNotes (restruck, settingsFor (8.0))), "C 4, C 4");
}

TEST (BarSegmentation, MelodyAloneInABarTakesTheChordOfTheKeyThatHoldsIt)
{
    struct Case
    {
        const char* what;
        std::vector<int> pitches;
        KeyInfo key;
        const char* expected;
    };

    const Case cases[] = {
        { "C E G over C in C major", { 60, 64, 67, 72 }, { "C", "major" }, "C 4" },
        { "A C E over A in C major", { 57, 60, 64, 69 }, { "C", "major" }, "Am 4" },
        { "G# B over E in A minor: the raised leading tone makes the dominant major", { 52, 56, 59, 64 },
          { "A", "minor" }, "E 4" },
        { "C alone is no harmony at all", { 60, 72, 60, 72 }, { "C", "major" }, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<TimedNote> melody;

        for (size_t i = 0; i < c.pitches.size(); ++i)
            melody.push_back (note (c.pitches[i], (double) i, (double) i + 1.0));

        auto settings = settingsFor (4.0);
        settings.key = c.key;
        EXPECT_EQ (summary (detectChordsFromNotes (melody, settings)), c.expected);
    }
}

TEST (BarSegmentation, MelodyInAnOddMeterSplitsAlongItsBeatGroups)
{
    struct Case
    {
        const char* what;
        int numerator, denominator;
        BeatGrouping grouping;
        const char* expected;
    };

    const Case cases[] = {
        { "5/4 as 3+2", 5, 4, {}, "C 3, ~C 2" },
        { "5/4 as 2+3", 5, 4, { { 2, 3, 0, 0 }, 2 }, "C 2, ~C 3" },
        { "7/8 as 2+2+3: the first two groups join", 7, 8, {}, "C 2, ~C 1.5" },
        { "7/8 as 3+2+2", 7, 8, { { 3, 2, 2, 0 }, 3 }, "C 1.5, ~C 2" },
        { "11/16: sixteenth groups do not fit the eighth grid, one chord fills the bar", 11, 16, {}, "C 2.5" },
        { "a grouping that does not add up to 5/4 leaves one chord per bar", 5, 4,
          { { 3, 2, 2, 0 }, 3 }, "C 5" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto barBeats = c.numerator * 4.0 / c.denominator;
        std::vector<TimedNote> melody;
        const int pitches[] = { 60, 64, 67, 64, 72 };

        // One note per eighth, cycling through C, E and G, with middle C the lowest.
        for (int i = 0; i * 0.5 < barBeats; ++i)
            melody.push_back (note (pitches[i % 5], i * 0.5, i * 0.5 + 0.5));

        auto settings = settingsFor (barBeats);
        settings.meterNumerator = c.numerator;
        settings.meterDenominator = c.denominator;
        settings.grouping = c.grouping;
        EXPECT_EQ (summary (detectChordsFromNotes (melody, settings)), c.expected);
    }
}

TEST (BarSegmentation, HeldChordInSevenEightSplitsAtTheGroupAndTies)
{
    auto settings = settingsFor (3.5);
    settings.meterNumerator = 7;
    settings.meterDenominator = 8;

    const auto held = chord ({ 48, 64, 67 }, 0.0, 3.5);
    EXPECT_EQ (summary (detectChordsFromNotes (held, settings)), "C 2, ~C 1.5");

    // 4 + 3 slices make 7, no chord length, so the halves stay apart; a new attack unties them.
    const auto restruck = join ({ chord ({ 48, 64, 67 }, 0.0, 2.0), chord ({ 48, 64, 67 }, 2.0, 3.5) });
    EXPECT_EQ (summary (detectChordsFromNotes (restruck, settings)), "C 2, C 1.5");
}

TEST (BarSegmentation, PickupStartsTheChordsAfterARestThatIsKept)
{
    // First note on beat 3 of a 4/4 bar.
    const auto notes = join ({ chord ({ 48, 64, 67 }, 2.0, 4.0), chord ({ 53, 65, 69 }, 4.0, 8.0) });

    auto fromBarLine = settingsFor (8.0);
    fromBarLine.trimLeadingSilence = false;
    EXPECT_EQ (summary (detectChordsFromNotes (notes, fromBarLine)), "rest 2, C 2, F 4");

    // Trimmed, the first note is the downbeat: the bar line falls in the middle of the F chord.
    EXPECT_EQ (summary (detectChordsFromNotes (notes, settingsFor (8.0))), "C 2, F 2, ~F 2");
}

TEST (BarSegmentation, MinimumNoteValueLimitsChordLengthsButNotAShortLastBar)
{
    // Four chords a beat apart, then a short last bar of 3 slices.
    const auto notes = join ({ chord ({ 48, 64, 67 }, 0.0, 1.0), chord ({ 53, 65, 69 }, 1.0, 2.0),
                               chord ({ 55, 62, 71 }, 2.0, 3.0), chord ({ 48, 64, 67 }, 3.0, 4.0),
                               chord ({ 53, 65, 69 }, 4.0, 5.5) });

    EXPECT_EQ (summary (detectChordsFromNotes (notes, settingsFor (5.5))), "C 1, F 1, G 1, C 1, F 1.5");

    auto twoBeats = settingsFor (5.5);
    twoBeats.minimumSlices = 4;
    const auto chords = detectChordsFromNotes (notes, twoBeats);
    ASSERT_FALSE (chords.empty());

    for (size_t i = 0; i + 1 < chords.size(); ++i)
        EXPECT_GE (chords[i].duration, 2.0f) << summary (chords);

    EXPECT_EQ (chords.back().duration, 1.5f);

    // A one-beat pickup is kept whole even when chords must last two beats: its bar may be cut
    // at any length so that the cut falls on the pickup.
    auto pickup = settingsFor (8.0);
    pickup.trimLeadingSilence = false;
    pickup.minimumSlices = 4;
    EXPECT_EQ (summary (detectChordsFromNotes (join ({ chord ({ 48, 64, 67 }, 3.0, 4.0),
                                                       chord ({ 53, 65, 69 }, 4.0, 8.0) }),
                                               pickup)),
               "rest 3, C 1, F 4");
}

TEST (BarSegmentation, LongBarsAreCutByTheSameRules)
{
    // A 16/4 bar is 32 slices: C for two 4/4 bars' worth, then F. Chords last at most 8 slices,
    // so each half is two tied 4-beat chords.
    auto settings = settingsFor (16.0);
    settings.meterNumerator = 16;
    const auto notes = join ({ chord ({ 48, 64, 67 }, 0.0, 8.0), chord ({ 53, 65, 69 }, 8.0, 16.0) });
    EXPECT_EQ (summary (detectChordsFromNotes (notes, settings)), "C 4, ~C 4, F 4, ~F 4");
}

TEST (BarSegmentation, StopsAtSixtyChords)
{
    std::vector<TimedNote> notes;

    for (int bar = 0; bar < 100; ++bar)
    {
        const auto part = chord (bar % 2 == 0 ? std::vector<int> { 48, 64, 67 }
                                              : std::vector<int> { 53, 65, 69 },
                                 bar * 4.0, bar * 4.0 + 4.0);
        notes.insert (notes.end(), part.begin(), part.end());
    }

    const auto chords = detectChordsFromNotes (notes, settingsFor (400.0));
    ASSERT_EQ (chords.size(), 60u);
    EXPECT_EQ (chords.back().display, "F");
}
