/*
 * Checks suggestPolychords, which reads the last chord of a progression in a key and proposes
 * upper triads to stack over it, with the lower chord sometimes turned into a seventh or sixth
 * form. expectPolychords compares rows in order against ExpectedPolychord, and also checks the
 * fields every polychord shares. secondaryDominant and polychordOver build last chords whose type
 * and numeral, rather than their root alone, decide which target the dominant table resolves to.
 * The cases cover tonic, predominant and dominant chords, and the chords that get nothing.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/Polychords.h"
#include "theory/Glyphs.h"
#include "SuggestionExpectations.h"
#include "suggest/NumeralGlyphs.h"

namespace harvane
{

using testing::key;
using testing::progression;

namespace
{

/** One polychord as a musician reads it: upper chord over lower chord, and its numeral. */
struct ExpectedPolychord
{
    // The upper fields are the stacked triad; lowerRoot and lowerQuality are checked against the
    // suggestion's root and quality. The numeral is written upper|lower.
    juce::String upperRoot, upperQuality, lowerRoot, lowerQuality, numeral;
};

void expectPolychords (const std::vector<ChordSuggestion>& actual, const std::vector<ExpectedPolychord>& expected)
{
    // Asserting the size first makes the indexed loop safe, and it makes order part of the
    // expectation.
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& a = actual[i];
        const auto& e = expected[i];
        // The trace shows the row index with the actual display and numeral, so a failing row can
        // be identified.
        SCOPED_TRACE (("row " + juce::String ((int) i) + ": " + a.display + " " + a.numeral).toStdString());

        EXPECT_EQ (a.upperRoot, e.upperRoot);
        EXPECT_EQ (a.upperQuality, e.upperQuality);
        EXPECT_EQ (a.root, e.lowerRoot);
        EXPECT_EQ (a.quality, e.lowerQuality);
        EXPECT_EQ (a.numeral, e.numeral);
        // Shared by every row: type and category "polychord", score 0.85, no separate bass, and
        // root position.
        EXPECT_EQ (a.type, "polychord");
        EXPECT_EQ (a.category, "polychord");
        EXPECT_DOUBLE_EQ (a.score, 0.85);
        EXPECT_TRUE (a.bass.isEmpty());
        EXPECT_EQ (a.inversion, 0);
    }
}

// A dominant seventh typed "secondary_dominant"; the numeral's target decides whether six or seven
// rows are produced.
Chord secondaryDominant (const juce::String& root, const juce::String& numeral)
{
    return testing::contextChord (root, "7", "secondary_dominant", numeral);
}

// Mimics a polychord already chosen by the user: the upper E minor and the numeral "vi|V7" stay
// fixed and only the lower root varies, so each case shows how that root alone changes the rows.
Chord polychordOver (const juce::String& root)
{
    Chord c (root, "7");
    c.type = "polychord";
    c.upperRoot = "E";
    c.upperQuality = "min";
    c.numeral = "vi|V7";
    return c;
}

using testing::flat;

} // namespace

// The tonic triad is offered as Cmaj7 and C6, each under G, and the display is written "upper |
// lower".
TEST (Polychords, ATonicGetsTheFifthStackedOverItsSeventhAndSixthForms)
{
    const auto list = suggestPolychords (progression ({ { "C", "maj" } }), key ("C", "major"));

    expectPolychords (list, {
        { "G", "maj", "C", "maj7", "V|Imaj7" },
        { "G", "maj", "C", "6",    "V|I6" },
    });
    EXPECT_EQ (list[0].display, "G | Cmaj7");
    EXPECT_EQ (list[1].display, "G | C6");
}

// Each function gets its own upper triad. IV in major gets II over IVmaj7, ii7 gets v, a minor
// tonic gets both v and flat + "VII" over i7, and iv7 in minor gets ii.
TEST (Polychords, PredominantsAndMinorTonicsGetTheirOwnUpperStructures)
{
    expectPolychords (suggestPolychords (progression ({ { "F", "maj" } }), key ("C", "major")),
                      { { "G", "maj", "F", "maj7", "II|IVmaj7" } });
    expectPolychords (suggestPolychords (progression ({ { "D", "min7" } }), key ("C", "major")),
                      { { "A", "min", "D", "min7", "v|ii7" } });
    expectPolychords (suggestPolychords (progression ({ { "A", "min" } }), key ("A", "minor")),
                      { { "E", "min", "A", "min7", "v|i7" }, { "G", "maj", "A", "min7", flat + "VII|i7" } });
    expectPolychords (suggestPolychords (progression ({ { "D", "min7" } }), key ("A", "minor")),
                      { { "E", "min", "D", "min7", "ii|iv7" } });
}

TEST (Polychords, UpperRootsKeepTheirRowsSpellingWhateverTheKey)
{
    // The generator's own names; the names a musician reads are settled for the key afterwards
    // (nameSuggestionsInKey makes this "Bb | Ebmaj7").
    const auto list = suggestPolychords (progression ({ { "Eb", "maj" } }), key ("Eb", "major"));
    // Two rows, as for the C major tonic, with the upper root spelled "A#" before any naming for
    // the key is applied.
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[0].upperRoot, "A#");
    EXPECT_EQ (list[0].display, "A# | Ebmaj7");
}

// With C then G7, only the last chord counts. The seven rows end with v and II over V7.
TEST (Polychords, TheDominantSeventhGetsSevenUpperStructuresBeforeAMajorTonic)
{
    expectPolychords (suggestPolychords (progression ({ { "C", "maj" }, { "G", "7" } }), key ("C", "major")), {
        { "Ab", "min", "G", "7", flat + "ii|V7" },
        { "E",  "min", "G", "7", "vi|V7" },
        { "E",  "maj", "G", "7", "VI|V7" },
        { "Eb", "maj", "G", "7", flat + "VI|V7" },
        { "Db", "maj", "G", "7", flat + "V|V7" },
        { "D",  "min", "G", "7", "v|V7" },
        { "A",  "maj", "G", "7", "II|V7" },
    });
}

// Over E7 in A minor, the first five rows match the major case interval for interval, and the
// major case's last two rows, v and II, are replaced by one diminished triad on B.
TEST (Polychords, ADominantResolvingToMinorSwapsItsLastRowsForTheDiminishedFifth)
{
    expectPolychords (suggestPolychords (progression ({ { "E", "7" } }), key ("A", "minor")), {
        { "F",  "min", "E", "7", flat + "ii|V7" },
        { "C#", "min", "E", "7", "vi|V7" },
        { "C#", "maj", "E", "7", "VI|V7" },
        { "C",  "maj", "E", "7", flat + "VI|V7" },
        { "Bb", "maj", "E", "7", flat + "V|V7" },
        { "B",  "dim", "E", "7", "v" + diminishedSign + "|V7" },
    });
}

TEST (Polychords, SecondaryDominantsAndStackedDominantsResolveByTheirTarget)
{
    const auto cMajor = key ("C", "major");
    // The last row produced when the dominant's target is read as minor; six rows in all.
    const auto vDim = "v" + diminishedSign + "|V7";

    const struct { Chord last; size_t count; juce::String lastNumeral; } cases[] {
        { secondaryDominant ("A", "V7/ii"), 6, vDim },                    // ii is minor
        { secondaryDominant ("C", "V7/IV"), 7, "II|V7" },                 // IV is major
        { secondaryDominant ("C", "V7/" + flat + "VI"), 7, "II|V7" },     // "VI" matches no row exactly
        { secondaryDominant ("G#", "V7/N"), 7, "II|V7" },
        { secondaryDominant ("B", "V7/iii"), 6, vDim },
        { polychordOver ("G"), 7, "II|V7" },                              // over the key's own V7
        { polychordOver ("E"), 6, vDim },                                 // leads to vi
        { polychordOver ("D"), 7, "II|V7" },                              // leads to V
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.last.root + " " + c.last.type + " " + c.last.numeral).toStdString());
        // The single chord here is also the progression's last chord.
        const auto list = suggestPolychords ({ c.last }, cMajor);
        ASSERT_EQ (list.size(), c.count);
        EXPECT_EQ (list.back().numeral, c.lastNumeral);
        // The lower chord keeps the dominant's own root in every case.
        EXPECT_EQ (list.back().root, c.last.root);
    }

    // In a minor key a stacked dominant on the fifth resolves to the minor tonic.
    EXPECT_EQ (suggestPolychords ({ polychordOver ("E") }, key ("A", "minor")).size(), 6u);
}

TEST (Polychords, ChordsThatAreNeitherTonicPredominantNorDominantGetNone)
{
    const auto cMajor = key ("C", "major");
    // An empty progression has no last chord, so nothing is produced. Gmaj7 is not a dominant
    // seventh, E minor is iii, and D7 is untyped, so all three are left without polychords.
    EXPECT_TRUE (suggestPolychords ({}, cMajor).empty());
    EXPECT_TRUE (suggestPolychords (progression ({ { "G", "maj7" } }), cMajor).empty());
    EXPECT_TRUE (suggestPolychords (progression ({ { "E", "min" } }), cMajor).empty());
    EXPECT_TRUE (suggestPolychords (progression ({ { "D", "7" } }), cMajor).empty());   // II7 without a type

    // A rest or placeholder has nothing to stack over, even though it reads as the tonic.
    auto endsWithRest = progression ({ { "C", "maj" } });
    // A default-constructed Chord stands for the rest at the end.
    endsWithRest.push_back (Chord());
    EXPECT_TRUE (suggestPolychords (endsWithRest, cMajor).empty());
}

} // namespace harvane
