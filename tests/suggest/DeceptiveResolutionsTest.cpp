/*
 * Tests for the deceptive-resolution suggestions. Each case feeds a dominant-seventh context chord
 * and a key to `suggestDeceptiveResolutions` and checks the whole resolution list row by row, in
 * order. Other cases check which chords get no list at all. Two helpers are tested alone:
 * `isSecondaryDominantInKey`, and `chromaticDegreeNumeral`, which turns a semitone distance and a
 * quality into a numeral and an accidental direction. The `dominant` helper builds every tested
 * context chord, so changing its quality changes every case.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/DeceptiveResolutions.h"
#include "suggest/NumeralGlyphs.h"
#include "theory/KeyFixtures.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    /** One resolution as the panel lists it; type and score are the same for every row. */
    struct Resolution
    {
        // The expected fields of a row, compared one to one with the same-named fields of
        // `ChordSuggestion`; only the Neapolitan row below sets `inversion`, to 1.
        juce::String root, quality, numeral, category;
        int inversion = 0;
    };

    // Always quality "7". With type and numeral left empty, the cases show a root on the key's
    // fifth reading as the key's own V7, and any other root (E in C major) getting nothing.
    Chord dominant (const juce::String& root, const juce::String& type = {}, const juce::String& numeral = {})
    {
        return contextChord (root, "7", type, numeral);
    }

    // Order matters: row i of the result is compared with row i of the table, so a reordering
    // fails even if the same chords appear.
    void expectResolutions (const std::vector<ChordSuggestion>& actual, const std::vector<Resolution>& expected)
    {
        // ASSERT rather than EXPECT, so a shorter result stops the test before the loop indexes
        // past its end.
        ASSERT_EQ (actual.size(), expected.size());

        for (size_t i = 0; i < expected.size(); ++i)
        {
            const auto& a = actual[i];
            const auto& e = expected[i];
            // The trace names the actual chord and numeral of the row, so a failure shows which
            // suggestion is out of place, not only its index.
            SCOPED_TRACE ("row " + std::to_string (i) + ": " + a.display.toStdString() + " " + a.numeral.toStdString());

            EXPECT_EQ (a.root, e.root);
            EXPECT_EQ (a.quality, e.quality);
            EXPECT_EQ (a.numeral, e.numeral);
            EXPECT_EQ (a.category, e.category);
            EXPECT_EQ (a.inversion, e.inversion);
            // These two checks are the same for every row, which is why `Resolution` carries
            // neither type nor score.
            EXPECT_EQ (a.type, "deceptive_resolution");
            EXPECT_DOUBLE_EQ (a.score, 0.9);
        }
    }

    using harvane::testing::cMajor;
    using harvane::testing::aMinor;
} // namespace

TEST (DeceptiveResolutions, EachKindOfDominantGetsItsOwnResolutionsInOrder)
{
    struct Case
    {
        const char* name;
        Chord last;
        KeyInfo key;
        std::vector<Resolution> expected;
    };

    // The first three cases are the key's own V7 and differ only by mode: major gives seven rows,
    // while minor and dorian give the same four-row pattern, moved to their own tonic.
    const std::vector<Case> cases {
        { "the key's own V7 in major", dominant ("G"), cMajor,
          { { "A", "min7", "vi7", "diatonic" },
            { "E", "min7", "iii7", "diatonic" },
            { "F#", "m7b5", sharp + "iv" + halfDim + "7", "chromatic" },
            { "Db", "maj7", flat + "IImaj7", "chromatic" },
            { "Ab", "maj7", flat + "VImaj7", "chromatic" },
            { "Eb", "maj7", flat + "IIImaj7", "chromatic" },
            { "Bb", "maj7", flat + "VIImaj7", "chromatic" } } },

        { "the key's own V7 in minor", dominant ("E"), aMinor,
          { { "F", "maj", flat + "VI", "diatonic" },
            { "F", "maj7", flat + "VImaj7", "diatonic" },
            { "A", "maj", "I", "chromatic" },
            { "A", "maj7", "Imaj7", "chromatic" } } },

        // Every mode other than exactly "major" resolves its V7 the minor way.
        { "the key's own V7 in dorian", dominant ("A"), { "D", "dorian", 1.0 },
          { { "Bb", "maj", flat + "VI", "diatonic" },
            { "Bb", "maj7", flat + "VImaj7", "diatonic" },
            { "D", "maj", "I", "chromatic" },
            { "D", "maj7", "Imaj7", "chromatic" } } },

        { "a secondary dominant of vi", dominant ("E", "secondary_dominant", "V7/vi"), cMajor,
          { { "F", "maj", "IV", "diatonic" },
            { "F", "maj7", "IVmaj7", "diatonic" },
            { "D", "min7", "ii7", "diatonic" },
            { "Eb", "maj", flat + "III", "chromatic" },
            { "Eb", "maj7", flat + "IIImaj7", "chromatic" },
            { "F#", "min7", sharp + "iv7", "chromatic" },
            { "Db", "min7", flat + "ii7", "chromatic" },
            { "Eb", "m7b5", flat + "iii" + halfDim + "7", "chromatic" },
            { "Bb", "maj7", flat + "VIImaj7", "chromatic" },
            { "C", "maj7", "Imaj7", "chromatic" },
            { "G", "maj7", "Vmaj7", "chromatic" },
            { "C", "maj", "I", "chromatic" },
            { "A", "maj", "VI", "chromatic" },
            { "A", "maj7", "VImaj7", "chromatic" },
            { "A", "7", "VI7", "chromatic" } } },

        { "a secondary dominant of V keeps the Neapolitan and the flat II apart", dominant ("D", "secondary_dominant", "V7/V"), cMajor,
          { { "Db", "maj", "N", "chromatic", 1 },
            { "Db", "maj", flat + "II", "chromatic" },
            { "Db", "maj7", flat + "IImaj7", "chromatic" },
            { "E", "min7", "iii7", "chromatic" },
            { "B", "min7", "vii7", "chromatic" },
            { "Db", "m7b5", flat + "ii" + halfDim + "7", "chromatic" },
            { "Ab", "maj7", flat + "VImaj7", "chromatic" },
            { "Eb", "maj7", flat + "IIImaj7", "chromatic" },
            { "Bb", "maj7", flat + "VIImaj7", "chromatic" },
            { "F", "maj7", "IVmaj7", "chromatic" },
            { "Eb", "maj", flat + "III", "chromatic" },
            { "Bb", "maj", flat + "VII", "chromatic" },
            { "G", "min7", "v7", "chromatic" } } },

        { "a secondary dominant of iii", dominant ("B", "secondary_dominant", "V7/iii"), cMajor,
          { { "Bb", "maj", flat + "VII", "chromatic" },
            { "Bb", "maj7", flat + "VIImaj7", "chromatic" },
            { "Bb", "7", flat + "VII7", "chromatic" },
            { "Db", "min7", flat + "ii7", "chromatic" },
            { "Ab", "min7", flat + "vi7", "chromatic" },
            { "Bb", "m7b5", flat + "vii" + halfDim + "7", "chromatic" },
            { "F", "maj7", "IVmaj7", "chromatic" },
            { "C", "maj7", "Imaj7", "chromatic" },
            { "G", "maj7", "Vmaj7", "chromatic" },
            { "D", "maj7", "IImaj7", "chromatic" },
            { "C", "maj", "I", "chromatic" },
            { "G", "maj", "V", "chromatic" },
            { "E", "maj", "III", "chromatic" },
            { "E", "maj7", "IIImaj7", "chromatic" },
            { "E", "7", "III7", "chromatic" } } },

        // The borrowed iv7 offered first keeps its place; the major target's own minor seventh
        // on the same root is a repeat and is dropped.
        { "a secondary dominant of IV", dominant ("C", "secondary_dominant", "V7/IV"), cMajor,
          { { "F", "min7", "iv7", "chromatic" },
            { "Ab", "maj", flat + "VI", "chromatic" },
            { "Ab", "maj7", flat + "VImaj7", "chromatic" },
            { "Bb", "maj", flat + "VII", "chromatic" },
            { "Bb", "maj7", flat + "VIImaj7", "chromatic" },
            { "D", "min7", "ii7", "chromatic" },
            { "A", "min7", "vi7", "chromatic" },
            { "B", "m7b5", "vii" + halfDim + "7", "chromatic" },
            { "F#", "maj7", sharp + "IVmaj7", "chromatic" },
            { "Db", "maj7", flat + "IImaj7", "chromatic" },
            { "Eb", "maj7", flat + "IIImaj7", "chromatic" },
            { "Db", "maj", flat + "II", "chromatic" },
            { "B", "maj", "VII", "chromatic" },
            { "B", "maj7", "VIImaj7", "chromatic" } } },

        { "a tritone substitute of V", dominant ("Db", "tritone_sub", "SubV7"), cMajor,
          { { "F#", "maj", sharp + "IV", "chromatic" },
            { "F#", "maj7", sharp + "IVmaj7", "chromatic" },
            { "F#", "7", sharp + "IV7", "chromatic" },
            { "C", "min", "i", "chromatic" },
            { "C", "min7", "i7", "chromatic" } } },

        // The substitute classification comes before the analysed numeral.
        { "a substitute that reads as V7", dominant ("G", "tritone_sub", "SubV7"), cMajor,
          { { "F#", "maj", sharp + "IV", "chromatic" },
            { "F#", "maj7", sharp + "IVmaj7", "chromatic" },
            { "F#", "7", sharp + "IV7", "chromatic" },
            { "C", "min", "i", "chromatic" },
            { "C", "min7", "i7", "chromatic" } } },
    };

    // Every case runs with C major before the dominant, so the dominant is the last of two chords
    // rather than the only one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectResolutions (suggestDeceptiveResolutions ({ Chord ("C", "maj"), c.last }, c.key), c.expected);
    }
}

TEST (DeceptiveResolutions, SecondaryDominantOfIIOffersTheNextDominantFirst)
{
    // A single-chord progression is enough: the secondary dominant is both the first and the last
    // chord.
    const auto list = suggestDeceptiveResolutions ({ dominant ("A", "secondary_dominant", "V7/ii") }, cMajor);

    ASSERT_FALSE (list.empty());
    EXPECT_EQ (list[0].display, "D7");
    EXPECT_EQ (list[0].numeral, "V7/V");
    EXPECT_EQ (list[0].category, "secondary_dominant");
    EXPECT_EQ (list[1].numeral, "vii7");  // the target-relative rows for ii begin at T + 9
    EXPECT_EQ (list[1].root, "B");
}

TEST (DeceptiveResolutions, RootsAreNamedByTheRowNotTheKey)
{
    // In Db major the V7 is Ab. Spelling Db's vi7 as A# (not Bb) and its ♭II as D (not Ebb) shows
    // that the names come from each row, not from the key signature.
    const auto list = suggestDeceptiveResolutions ({ dominant ("Ab") }, { "Db", "major", 1.0 });

    // Seven rows, the same count as the C major V7 case.
    ASSERT_EQ (list.size(), 7u);
    EXPECT_EQ (list[0].root, "A#");
    EXPECT_EQ (list[0].display, "A#m7");
    EXPECT_EQ (list[3].root, "D");   // ♭II of Db
}

TEST (DeceptiveResolutions, ChordsThatAreNoResolvingDominantGetNothing)
{
    Chord gMaj7 ("G", "maj7");
    // Typed as a tritone substitute but numbered "V7", not the "SubV7" form, so it falls among the
    // chords with no list.
    Chord unknownSubstitute = dominant ("Db", "tritone_sub", "V7");

    // Each case must give an empty list, from an empty progression through to substitutes whose
    // target lies outside the major scale.
    const std::vector<std::pair<const char*, std::vector<Chord>>> cases {
        { "empty progression", {} },
        { "a major seventh on the dominant", { gMaj7 } },
        { "a chromatic dominant with no type", { dominant ("E") } },
        { "a secondary target outside the major scale", { dominant ("Eb", "secondary_dominant", "V7/" + flat + "VI") } },
        { "a substitute numeral of another form", { unknownSubstitute } },
        { "a substitute target outside the major scale", { dominant ("A", "tritone_sub", "SubV7/" + flat + "VI") } },
    };

    for (const auto& [name, progression] : cases)
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (suggestDeceptiveResolutions (progression, cMajor).empty());
    }
}

TEST (DeceptiveResolutions, SecondaryDominantTestExcludesTheKeysOwnDominants)
{
    // Sets only the type and leaves the numeral empty, so the test depends on root, quality and
    // type alone.
    auto typed = [] (const juce::String& root, const juce::String& quality, const juce::String& type)
    {
        Chord c (root, quality);
        c.type = type;
        return c;
    };

    // In C major, G7 and Bdim7 are the key's own dominants and fail even when typed as secondary.
    // A7 fails when typed "diatonic". Dm7 passes although it is no seventh chord on a dominant
    // quality.
    const std::vector<std::pair<Chord, bool>> cases {
        { typed ("A", "7", "secondary_dominant"), true },
        { typed ("G", "7", "secondary_dominant"), false },
        { typed ("A", "7", "diatonic"), false },
        { typed ("B", "dim7", "secondary_dominant"), false },
        { typed ("C#", "dim7", "secondary_dominant"), true },
        { typed ("D", "min7", "secondary_dominant"), true },
    };

    for (const auto& [chord, expected] : cases)
    {
        SCOPED_TRACE ((chord.display + " " + chord.type).toStdString());
        EXPECT_EQ (isSecondaryDominantInKey (chord, cMajor), expected);
    }
}

TEST (DeceptiveResolutions, ChromaticDegreeNumeralsFollowQualityAndDegree)
{
    // `direction` is the accidental the numeral carries: 1 for a sharp, -1 for a flat, 0 for none.
    const struct
    {
        int semitones;
        const char* quality;
        juce::String numeral;
        int direction;
    } cases[] {
        { 6, "m7b5", sharp + "iv" + halfDim + "7", 1 },
        { 1, "min7", flat + "ii7", -1 },
        { 9, "7", "VI7", 0 },
        { 0, "maj7", "Imaj7", 0 },
        { -4, "maj", flat + "VI", -1 },
        { 14, "dim", "ii", 0 },
        { 10, "min", flat + "vii", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.semitones) + " " + c.quality);
        // Worked cases: 14 wraps to 2 and gives a plain "ii" even for "dim". -4 wraps to 8 and
        // gives ♭VI. 6 is read as ♯iv, not ♭v.
        const auto result = chromaticDegreeNumeral (c.semitones, c.quality);
        EXPECT_EQ (result.numeral, c.numeral);
        EXPECT_EQ (result.direction, c.direction);
    }
}
