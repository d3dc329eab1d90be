/*
 * Tests getAvailableTensions, which maps a chord with a seventh, in a given key, to levels keyed
 * by tension name, and the numeral helpers it is tested alongside. describe flattens a result into
 * space-separated "id:level" pairs in the container's iteration order, so a whole answer compares
 * as one string. The expected strings follow that order, with "#11" before "11", "13", "9" and
 * "b13". Each table row is traced by chord and key.
 */
#include <gtest/gtest.h>

#include "theory/KeyFixtures.h"
#include "theory/Tensions.h"

using namespace harvane;
using harvane::testing::makeKey;

namespace
{
    // An empty result gives an empty string, which is what the rows expecting no tensions compare
    // against.
    juce::String describe (const TensionLevels& levels)
    {
        juce::StringArray parts;
        for (const auto& [id, level] : levels)
            parts.add (id + ":" + juce::String (level));
        return parts.joinIntoString (" ");
    }
}

TEST (Tensions, SeventhChordsGetTheirChordScaleTensions)
{
    struct Case { juce::String root, quality; KeyInfo key; juce::String expected; };

    // Db7 and F#7 in C major are neither diatonic nor a secondary dominant of the key, so they get
    // nothing. Dorian uses the minor tables but not the minor-only rules, which leaves D min7
    // empty. The Eb-major row shows the tonic is read by pitch class.
    const Case cases[] = {
        // C major: the diatonic rows, the fixed rules and the secondary dominants
        { "G",  "7",       makeKey ("C", "major"),  "11:2 13:1 9:1" },
        { "D",  "7",       makeKey ("C", "major"),  "#11:1 13:1 9:1" },
        { "A",  "7",       makeKey ("C", "major"),  "11:2 9:1 b13:1 b9:1" },
        { "E",  "7",       makeKey ("C", "major"),  "11:2 b13:1 b9:1" },
        { "C",  "7",       makeKey ("C", "major"),  "11:2 13:1 9:1" },
        { "G",  "min7",    makeKey ("C", "major"),  "11:1 13:1 9:1" },      // a fixed rule before the rows
        { "Db", "7",       makeKey ("C", "major"),  "" },
        { "F#", "7",       makeKey ("C", "major"),  "" },
        { "B",  "m7b5",    makeKey ("C", "major"),  "11:1 13:1 9:2" },
        { "E",  "min7",    makeKey ("C", "major"),  "11:1 13:2 9:2" },
        { "D",  "min7",    makeKey ("C", "major"),  "11:1 13:2 9:1" },
        { "F",  "maj7",    makeKey ("C", "major"),  "11:1 13:1 9:1" },
        { "Ab", "maj7",    makeKey ("C", "major"),  "#11:1 13:1 9:1" },
        { "C",  "maj7",    makeKey ("C", "major"),  "11:2 13:1 9:1" },
        { "A",  "min7",    makeKey ("C", "major"),  "11:1 13:2 9:1" },
        { "B",  "7",       makeKey ("C", "major"),  "11:2 b13:1 b9:1" },     // V7/iii
        { "F#", "m7b5",    makeKey ("C", "major"),  "11:1 b13:1" },          // the minor-key avoid stays out
        { "C",  "m7b5",    makeKey ("C", "major"),  "" },
        // A minor
        { "E",  "7",       makeKey ("A", "minor"),  "#9:1 11:2 b13:1 b9:1" },
        { "D",  "7",       makeKey ("A", "minor"),  "#11:1 11:2 13:1 9:1" },
        { "E",  "min7",    makeKey ("A", "minor"),  "11:1 13:1 9:1 b9:2" },
        { "B",  "min7",    makeKey ("A", "minor"),  "11:1 13:1 9:1 b9:2" },
        // C minor
        { "D",  "m7b5",    makeKey ("C", "minor"),  "11:1 b13:1 b9:2" },
        { "C",  "maj7",    makeKey ("C", "minor"),  "11:1 13:2 9:1" },
        { "C",  "minmaj7", makeKey ("C", "minor"),  "11:1 13:1 9:1" },
        { "Eb", "7",       makeKey ("C", "minor"),  "11:2 13:1 9:1" },      // V7/bVI
        { "F#", "7",       makeKey ("A", "minor"),  "#9:1 11:2 b13:1 b9:1" },  // V7/ii
        { "A",  "7",       makeKey ("A", "minor"),  "#9:1 11:2 b13:1 b9:1" },  // V7/iv
        { "F",  "maj7",    makeKey ("C", "minor"),  "#11:1 13:1 9:1" },
        { "D",  "min7",    makeKey ("C", "minor"),  "11:1 13:1 9:1 b9:2" },
        { "C",  "min7",    makeKey ("C", "minor"),  "11:1 13:1 9:1" },
        { "F",  "minmaj7", makeKey ("C", "minor"),  "11:1 13:1 9:1" },
        { "Bb", "7",       makeKey ("C", "minor"),  "#11:1 11:2 13:1 9:1" },
        { "Ab", "7",       makeKey ("C", "minor"),  "#11:1 13:1 9:1" },
        { "D",  "min7",    makeKey ("C", "dorian"), "" },                     // minor tables, no minor-only rules
        // tonics with accidentals work by pitch class
        { "F",  "min7",    makeKey ("Eb", "major"), "11:1 13:2 9:1" },
        // the minor-only rules need the mode to be exactly "minor"
        { "E",  "7",       makeKey ("A", "Minor"),  "#9:1 11:2 b13:1 b9:1" },
        { "C",  "minmaj7", makeKey ("C", "major"),  "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.root + " " + c.quality + " in " + c.key.getDisplayName()).toStdString());
        // Only root and quality are given to the Chord; the next tests show nothing else is
        // consulted.
        EXPECT_EQ (describe (getAvailableTensions (Chord (c.root, c.quality), c.key)), c.expected);
    }
}

TEST (Tensions, ChordsWithoutASeventhOfferNoTensions)
{
    // The list includes dim7, 6 and an empty quality: no chord in it counts as having a seventh
    // here, so each gets an empty result.
    for (const auto* quality : { "maj", "min", "6", "sus4", "dim", "dim7", "aug", "ger6", "" })
    {
        SCOPED_TRACE (quality);
        EXPECT_TRUE (getAvailableTensions (Chord ("C", quality), makeKey ("C", "major")).empty());
    }
}

TEST (Tensions, OnlyRootAndQualityMatter)
{
    Chord plain ("A", "7");
    // Extensions, inversion and bass are all set here, yet the result must match the plain A7
    // exactly.
    Chord dressed ("A", "7", { "b9", "13" });
    dressed.inversion = 2;
    dressed.bass = "E";

    EXPECT_EQ (getAvailableTensions (dressed, makeKey ("C", "major")),
               getAvailableTensions (plain, makeKey ("C", "major")));
}

TEST (Tensions, ChordScaleNumeralsAreRead)
{
    struct Case { juce::String numeral; int interval; juce::String quality; };

    // A bare upper-case degree defaults to maj7 and a bare lower-case one to min7. "-" marks
    // minor, so "I-maj7" still ends as maj7 on 0. "+" gives aug, and flats and sharps shift the
    // interval. An empty or unreadable numeral gives interval 0 with maj7.
    const Case cases[] = {
        { "bVImaj7", 8, "maj7" }, { "vii-7(b5)", 11, "m7b5" }, { "ii-7", 2, "min7" },
        { "I-maj7", 0, "maj7" },  { "V7", 7, "7" },            { "IV", 5, "maj7" },
        { "vi", 9, "min7" },      { "#IV+", 6, "aug" },        { "bII", 1, "maj7" },
        { "", 0, "maj7" },        { "x7", 0, "maj7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.numeral.toStdString());
        const auto parsed = parseNumeralChord (c.numeral);
        EXPECT_EQ (parsed.interval, c.interval);
        EXPECT_EQ (parsed.quality, c.quality);
    }

    // The result is the dominant's root: a fifth above the target, wrapped. For ii that is 2 + 7 =
    // 9, for bVI 8 + 7 = 15, which wraps to 3, and for IV 5 + 7 = 12, which wraps to 0. A numeral
    // without a slash gives -1.
    EXPECT_EQ (secondaryDominantRoot ("V7/ii"), 9);
    EXPECT_EQ (secondaryDominantRoot ("V7/bVI"), 3);
    EXPECT_EQ (secondaryDominantRoot ("V7/IV"), 0);
    EXPECT_EQ (secondaryDominantRoot ("ii-7"), -1);
}
