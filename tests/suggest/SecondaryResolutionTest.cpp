/*
 * Checks suggestRelatedIIs and applySecondaryResolution, both of which take a secondary dominant
 * and a key. The first builds the related ii placed before the dominant; the second adjusts an
 * existing suggestion list for the chord after the dominant, given a tab filter, and may append
 * the chain's next dominant. The helpers build these inputs: secondary makes a seventh chord typed
 * "secondary_dominant" by default, and candidate makes a suggestion with a fixed type "section".
 * scoresOf pulls out the scores in list order, so a whole list compares in one equality, and the
 * list's order is never changed by the calls under test.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/NumeralGlyphs.h"
#include "suggest/SecondaryResolution.h"
#include "theory/KeyFixtures.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    using harvane::testing::cMajor;
    using harvane::testing::aMinor;

    // Passing another type, such as "diatonic", lets a test show that a secondary numeral alone
    // earns nothing.
    Chord secondary (const juce::String& root, const juce::String& numeral,
                     const juce::String& type = "secondary_dominant")
    {
        return contextChord (root, "7", type, numeral);
    }

    ChordSuggestion candidate (const juce::String& root, const juce::String& quality, const juce::String& numeral,
                               const juce::String& category, double score)
    {
        return makeSuggestion (root, quality, numeral, "section", category, score);
    }

    // Copies the scores in list order.
    std::vector<double> scoresOf (const std::vector<ChordSuggestion>& list)
    {
        std::vector<double> scores;

        for (const auto& s : list)
            scores.push_back (s.score);

        return scores;
    }
} // namespace

// The ii root is a fifth above the dominant: E gives B and D gives A. Before a minor target such
// as vi, the seventh is half-diminished and the triad diminished; every other target, including
// ones outside the key and N, gets plain minor. The variants list the triad first and then the
// seventh, which repeats the main suggestion.
TEST (SecondaryResolution, RelatedIIIsAFifthAboveTheDominantAndHalfDiminishedBeforeMinorTargets)
{
    const auto halfDimII = "ii" + halfDim + "7";

    const struct
    {
        const char* name;
        Chord dominant;
        KeyInfo key;
        juce::String display, numeral, triadDisplay, triadNumeral;
    } cases[] {
        { "dominant of vi", secondary ("E", "V7/vi"), cMajor, "Bm7" + flat + "5", halfDimII, "B" + dim, "ii" + dim },
        { "dominant of V", secondary ("D", "V7/V"), cMajor, "Am7", "ii7", "Am", "ii" },
        { "target outside the key counts as major", secondary ("F", "V7/" + flat + "VII"), cMajor, "Cm7", "ii7", "Cm", "ii" },
        { "dominant of the Neapolitan", secondary ("Ab", "V7/N"), cMajor, "Ebm7", "ii7", "Ebm", "ii" },
        { "flat root in a minor key", secondary ("Bb", "V7/" + flat + "VI"), { "G", "minor", 1.0 }, "Fm7", "ii7", "Fm", "ii" },
        { "sharp root before a minor target", secondary ("F#", "V7/vi"), { "D", "major", 1.0 }, "C#m7" + flat + "5", halfDimII, "C#" + dim, "ii" + dim },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto ii = suggestRelatedIIs (c.dominant, c.key);

        EXPECT_EQ (ii.display, c.display);
        EXPECT_EQ (ii.numeral, c.numeral);
        EXPECT_EQ (ii.type, "related_ii7");
        EXPECT_EQ (ii.category, "related_ii7");
        EXPECT_DOUBLE_EQ (ii.score, 0.8);
        EXPECT_TRUE (ii.insertBefore);

        ASSERT_EQ (ii.variants.size(), 2u);
        EXPECT_EQ (ii.variants[0].display, c.triadDisplay);
        EXPECT_EQ (ii.variants[0].numeral, c.triadNumeral);
        EXPECT_EQ (ii.variants[1].display, c.display);
        EXPECT_EQ (ii.variants[1].numeral, c.numeral);
    }
}

// V7/vi in C major on the secondary tab. The first A min rises to 0.98 and the second stays at
// 0.6. A7 as V7/ii, the chain's next dominant, rises to 0.92, while the other secondary dominant,
// D7, is capped from 0.9 to 0.4. F, Dm7 and the borrowed flat + "IIImaj7" become 0.92 as deceptive
// follow-ups.
TEST (SecondaryResolution, DominantOfViResolvesAndChainsOnTheSecondaryTab)
{
    std::vector<ChordSuggestion> list {
        candidate ("A", "min", "vi", "diatonic", 0.6),
        candidate ("A", "min7", "vi", "diatonic", 0.6),      // only the first target chord is set
        candidate ("A", "7", "V7/ii", "secondary_dominant", 0.7),
        candidate ("D", "7", "V7/V", "secondary_dominant", 0.9),
        candidate ("F", "maj", "IV", "diatonic", 0.5),
        candidate ("D", "min7", "ii7", "diatonic", 0.5),
        candidate ("Eb", "maj7", flat + "IIImaj7", "modal", 0.5),
        candidate ("A", "min7", "vi7", "modal", 0.5),          // the target is minor: no borrowed lift
    };

    applySecondaryResolution (list, secondary ("E", "V7/vi"), cMajor, "secondary");

    EXPECT_EQ (scoresOf (list), (std::vector<double> { 0.98, 0.6, 0.92, 0.4, 0.92, 0.92, 0.92, 0.5 }));
}

// The input list starts empty, so anything in it afterwards was appended. The chain dominant is
// added only when the filter names its own tab: A7 V7/ii on the secondary tab, and the home
// dominant G7 on the diatonic tab.
TEST (SecondaryResolution, MissingChainDominantIsAddedOnlyOnItsOwnTab)
{
    const struct
    {
        const char* name;
        Chord dominant;
        KeyInfo key;
        const char* filter;
        juce::String appended;   // "A7 V7/ii secondary secondary_dominant", or empty
    } cases[] {
        { "dominant of vi on the secondary tab", secondary ("E", "V7/vi"), cMajor, "secondary", "A7 V7/ii secondary secondary_dominant" },
        { "dominant of vi on the diatonic tab", secondary ("E", "V7/vi"), cMajor, "diatonic", "" },
        { "dominant of V on the diatonic tab", secondary ("D", "V7/V"), cMajor, "diatonic", "G7 V dominant diatonic" },
        { "dominant of V on the secondary tab", secondary ("D", "V7/V"), cMajor, "secondary", "" },
        { "dominant of V on the chromatic tab", secondary ("D", "V7/V"), cMajor, "chromatic", "" },
        { "dominant of the flat submediant in minor", secondary ("C", "V7/" + flat + "VI"), aMinor, "secondary",
          "F7 V7/" + flat + "II secondary secondary_dominant" },
        { "flat key names the home dominant with flats", secondary ("C", "V7/V"), { "Bb", "major", 1.0 }, "diatonic",
          "F7 V dominant diatonic" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<ChordSuggestion> list;
        applySecondaryResolution (list, c.dominant, c.key, c.filter);

        // An empty expected string means nothing may be appended for that filter.
        if (c.appended.isEmpty())
        {
            EXPECT_TRUE (list.empty());
            continue;
        }

        ASSERT_EQ (list.size(), 1u);
        const auto& s = list[0];
        EXPECT_EQ (s.display + " " + s.numeral + " " + s.type + " " + s.category, c.appended);
        EXPECT_DOUBLE_EQ (s.score, 0.92);
    }
}

// V7/V in C major on the diatonic tab. G major rises to 0.98, G7 to 0.92 as the chain chord, the
// borrowed G min7 to 0.8, and both Neapolitan forms to 0.92; flat + "VII" stays at 0.5. The size
// stays six because G7 is already in the list, so it is not appended again.
TEST (SecondaryResolution, DominantOfVLiftsItsChainBorrowedChordAndNeapolitan)
{
    std::vector<ChordSuggestion> list {
        candidate ("G", "maj", "V", "diatonic", 0.6),
        candidate ("G", "7", "V7", "diatonic", 0.5),
        candidate ("G", "min7", "v7", "modal", 0.5),
        candidate ("Db", "maj", "N", "chromatic", 0.5),
        candidate ("Db", "maj7", flat + "IImaj7", "chromatic", 0.5),
        candidate ("Bb", "maj", flat + "VII", "modal", 0.5),
    };

    applySecondaryResolution (list, secondary ("D", "V7/V"), cMajor, "diatonic");

    EXPECT_EQ (list.size(), 6u);
    EXPECT_EQ (scoresOf (list), (std::vector<double> { 0.98, 0.92, 0.8, 0.92, 0.92, 0.5 }));
}

// The list has ii at 0.6, V7/iii at 0.9 and IV at 0.5. A chord typed "diatonic" changes nothing.
// For V7/N, and for V7/ii read in A minor, only the cap applies, lowering the competing secondary
// dominant to 0.4 while ii and IV keep their scores.
TEST (SecondaryResolution, OnlyReadableSecondaryDominantsAreRewarded)
{
    const struct
    {
        const char* name;
        Chord dominant;
        KeyInfo key;
        std::vector<double> expected;
    } cases[] {
        { "a hand-made chord with a secondary numeral", secondary ("E", "V7/vi", "diatonic"), cMajor, { 0.6, 0.9, 0.5 } },
        { "the dominant of the Neapolitan: only the cap", secondary ("Ab", "V7/N"), cMajor, { 0.6, 0.4, 0.5 } },
        { "a target the minor table spells otherwise: only the cap", secondary ("E", "V7/ii"), aMinor, { 0.6, 0.4, 0.5 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<ChordSuggestion> list {
            candidate ("D", "min", "ii", "diatonic", 0.6),
            candidate ("B", "7", "V7/iii", "secondary_dominant", 0.9),
            candidate ("F", "maj", "IV", "diatonic", 0.5),
        };

        applySecondaryResolution (list, c.dominant, c.key, "secondary");
        EXPECT_EQ (scoresOf (list), c.expected);
    }
}

// Each dominant lifts its own set to 0.92. V7/vi lifts the first five numerals, V7/V the three
// Neapolitan forms, V7/iii the three flat + "VII" forms, and V7/IV two of those plus iv7 and the
// flat + "VI" forms. V7/ii lifts none.
TEST (SecondaryResolution, EachSecondaryDominantLiftsItsOwnDeceptiveFollowUpsInMajor)
{
    const std::vector<juce::String> numerals {
        "IV", "IVmaj7", "ii7", flat + "III", flat + "IIImaj7",
        "N", flat + "II", flat + "IImaj7",
        flat + "VII", flat + "VIImaj7", flat + "VII7",
        "iv7", flat + "VI", flat + "VImaj7",
    };

    const struct
    {
        Chord dominant;
        std::vector<double> expected;   // in the order of `numerals`
    } cases[] {
        { secondary ("E", "V7/vi"), { 0.92, 0.92, 0.92, 0.92, 0.92, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5 } },
        { secondary ("D", "V7/V"), { 0.5, 0.5, 0.5, 0.5, 0.5, 0.92, 0.92, 0.92, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5 } },
        { secondary ("B", "V7/iii"), { 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.92, 0.92, 0.92, 0.5, 0.5, 0.5 } },
        { secondary ("C", "V7/IV"), { 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.92, 0.92, 0.5, 0.92, 0.92, 0.92 } },
        { secondary ("A", "V7/ii"), std::vector<double> (14, 0.5) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dominant.numeral.toStdString());

        // Chromatic candidates on a chromatic tab: only the follow-up rule can touch them.
        std::vector<ChordSuggestion> list;

        // Every candidate shares root and quality, so any difference in the result comes from the
        // numeral alone.
        for (const auto& numeral : numerals)
            list.push_back (candidate ("C#", "maj", numeral, "chromatic", 0.5));

        applySecondaryResolution (list, c.dominant, cMajor, "chromatic");
        EXPECT_EQ (scoresOf (list), c.expected);
    }
}
