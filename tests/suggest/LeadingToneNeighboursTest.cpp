/*
 * Tests how leading-tone and chromatic-neighbour rules treat a list of suggestions.
 * `applyLeadingToneBoosts` raises the scores of the chords that can stand in for the context
 * chord. `suggestChromaticNeighbors` either appends eight neighbour chords of a dominant seventh,
 * on the "chromatic" tab, or only raises an entry already in the list, on any other tab. Both
 * change the list they are given rather than returning a new one.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/LeadingToneNeighbours.h"
#include "suggest/NumeralGlyphs.h"
#include "theory/KeyFixtures.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    using harvane::testing::cMajor;

    // Every test candidate is typed as a secondary dominant, so only its root, quality, numeral
    // and score vary.
    ChordSuggestion candidate (const juce::String& root, const juce::String& quality,
                               const juce::String& numeral, double score = 0.5)
    {
        return makeSuggestion (root, quality, numeral, "secondary", "secondary_dominant", score);
    }

    /** "F7 IV7" for each appended neighbour. */
    std::vector<juce::String> describeFrom (const std::vector<ChordSuggestion>& list, size_t first)
    {
        std::vector<juce::String> texts;

        for (auto i = first; i < list.size(); ++i)
        {
            const auto& s = list[i];
            EXPECT_EQ (s.type, "chromatic_neighbor");
            EXPECT_EQ (s.category, "chromatic");
            EXPECT_DOUBLE_EQ (s.score, 0.7);
            texts.push_back (s.display + " " + s.numeral);
        }

        return texts;
    }
} // namespace

TEST (LeadingToneNeighbours, DominantAndLeadingToneSeventhStandInForEachOther)
{
    const auto viio = "vii" + dim;
    const auto viio7 = viio + "7";

    const struct
    {
        juce::String context;
        std::vector<std::pair<juce::String, double>> numeralsAndScores;
    } cases[] {
        { "", { { "V", 0.5 }, { viio7, 0.5 } } },
        { "V7", { { viio, 0.85 }, { viio7, 0.85 }, { "V", 0.5 }, { viio7 + "/V", 0.5 } } },
        { "V", { { viio7, 0.85 } } },
        { viio7, { { "V", 0.85 }, { "V7", 0.85 }, { viio, 0.5 } } },
        { viio7 + "/V", { { "V7/V", 0.85 }, { "V7/ii", 0.5 }, { "V7", 0.5 } } },
        { "V7/V", { { viio7 + "/V", 0.85 }, { viio7 + "/ii", 0.5 } } },
        { "V7/" + flat + "VI", { { viio7 + "/" + flat + "VI", 0.85 }, { viio7 + "/VI", 0.5 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.context.toStdString());

        std::vector<ChordSuggestion> list;

        for (const auto& [numeral, expected] : c.numeralsAndScores)
            list.push_back (candidate ("C", "7", numeral));

        // The context is always a G7; only its numeral changes from case to case.
        applyLeadingToneBoosts (list, contextChord ("G", "7", {}, c.context));

        for (size_t i = 0; i < list.size(); ++i)
        {
            SCOPED_TRACE (list[i].numeral.toStdString());
            // Index i matches entry i of the table, since nothing is added or removed.
            EXPECT_DOUBLE_EQ (list[i].score, c.numeralsAndScores[i].second);
        }
    }
}

TEST (LeadingToneNeighbours, ChromaticTabAddsTheEightNeighboursOfADominant)
{
    const struct
    {
        const char* name;
        Chord context;
        KeyInfo key;
        std::vector<juce::String> expected;
    } cases[] {
        // Degrees that carry their own accidental spell the root with it, whatever the step's direction.
        { "G7 in C major", contextChord ("G", "7"), cMajor,
          { "F7 IV7", "Fm7 iv7", "A7 VI7", "Am7 vi7",
            "F#7 " + sharp + "IV7", "F#m7 " + sharp + "iv7", "Ab7 " + flat + "VI7", "Abm7 " + flat + "vi7" } },

        { "E7 in A minor", contextChord ("E", "7"), { "A", "minor", 1.0 },
          { "D7 IV7", "Dm7 iv7", "F#7 VI7", "F#m7 vi7",
            "D#7 " + sharp + "IV7", "D#m7 " + sharp + "iv7", "F7 " + flat + "VI7", "Fm7 " + flat + "vi7" } },

        // A seventh chord on the leading tone is no diminished chord: B7 is VII7, Bm7 vii7.
        { "C7 in C major", contextChord ("C", "7"), cMajor,
          { "Bb7 " + flat + "VII7", "Bbm7 " + flat + "vii7", "D7 II7", "Dm7 ii7",
            "B7 VII7", "Bm7 vii7", "Db7 " + flat + "II7", "Dbm7 " + flat + "ii7" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Already listed chords do not stop the neighbours from being appended.
        std::vector<ChordSuggestion> list { candidate ("F", "7", "IV7", 0.3) };
        suggestChromaticNeighbors (list, c.context, c.key, "chromatic");

        // Index 0 is the F7 placed in advance, so the comparison starts at 1.
        EXPECT_EQ (describeFrom (list, 1), c.expected);
    }
}

TEST (LeadingToneNeighbours, OtherTabsOnlyLiftTheFirstListedNeighbour)
{
    // Two identical A7 rows check that only the first one is raised.
    std::vector<ChordSuggestion> list {
        candidate ("A", "7", "V7/ii", 0.4),
        candidate ("A", "7", "V7/ii", 0.4),
        candidate ("F", "min7", "iv7", 0.9),
        candidate ("Gb", "7", "SubV7", 0.2),   // spelled unlike the neighbour F#7
        candidate ("D", "7", "V7/V", 0.2),     // not a neighbour of G
    };

    suggestChromaticNeighbors (list, contextChord ("G", "7", {}, "V7"), cMajor, "diatonic");

    ASSERT_EQ (list.size(), 5u);
    // Only list[0] rises, from 0.4 to 0.7. Its duplicate stays at 0.4, the Fm7 at 0.9 keeps its
    // score, and nothing is appended on this tab.
    EXPECT_DOUBLE_EQ (list[0].score, 0.7);
    EXPECT_DOUBLE_EQ (list[1].score, 0.4);
    EXPECT_DOUBLE_EQ (list[2].score, 0.9);
    EXPECT_DOUBLE_EQ (list[3].score, 0.2);
    EXPECT_DOUBLE_EQ (list[4].score, 0.2);
}

TEST (LeadingToneNeighbours, OnlyDominantSeventhsHaveNeighbours)
{
    // A major seventh, a minor seventh and a rootless "7" all leave the list unchanged on the
    // chromatic tab.
    for (const auto& c : { contextChord ("G", "maj7"), contextChord ("G", "min7"), contextChord ("", "7") })
    {
        SCOPED_TRACE (c.display.toStdString());
        std::vector<ChordSuggestion> list { candidate ("F", "7", "IV7", 0.3) };
        suggestChromaticNeighbors (list, c, cMajor, "chromatic");

        ASSERT_EQ (list.size(), 1u);
        EXPECT_DOUBLE_EQ (list[0].score, 0.3);
    }
}
