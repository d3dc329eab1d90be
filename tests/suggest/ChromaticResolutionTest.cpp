/*
 * Checks applyChromaticBoosts, which raises the scores of suggestions that the last chord leads
 * to. It goes by that chord's numeral, type and quality, by the key, and by each candidate's own
 * numeral, type and category. Each case gives a key, a last chord, and candidates with their
 * scores before and after. runCases builds the list, runs the pass once, then checks that order is
 * kept and each score matches. numeralCore is tested at the end.
 */
#include <gtest/gtest.h>

#include "suggest/ChromaticResolution.h"
#include "suggest/NumeralGlyphs.h"
#include "theory/KeyFixtures.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    /** A candidate before the pass (numeral, section, category, score) and its score after. */
    struct Candidate
    {
        juce::String numeral, type, category;
        double expected;
        // Defaults to 0.5, so an expected 0.5 means the pass left the candidate alone.
        double before = 0.5;
    };

    struct LastChord
    {
        // Only these three fields of the last chord are set; everything else stays at Chord's
        // defaults.
        juce::String numeral, type, quality;
    };

    struct Case
    {
        const char* name;
        KeyInfo key;
        LastChord last;
        std::vector<Candidate> candidates;
    };

    using harvane::testing::cMajor;
    using harvane::testing::aMinor;
    // A mode that is neither major nor minor, used to show the borrowed-tonic boosts apply only in
    // major.
    const KeyInfo dDorian { "D", "dorian", 1.0 };

    void runCases (const std::vector<Case>& cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);

            std::vector<ChordSuggestion> list;

            for (const auto& candidate : c.candidates)
            {
                // Root and quality are fixed, so numeral, type and category alone tell candidates
                // apart.
                list.push_back (makeSuggestion ("C", "maj", candidate.numeral, candidate.type,
                                                candidate.category, candidate.before));
            }

            Chord last;
            last.numeral = c.last.numeral;
            last.type = c.last.type;
            last.quality = c.last.quality;

            applyChromaticBoosts (list, last, c.key);

            ASSERT_EQ (list.size(), c.candidates.size());

            for (size_t i = 0; i < list.size(); ++i)
            {
                const auto& candidate = c.candidates[i];
                SCOPED_TRACE ((candidate.numeral + " " + candidate.type + " " + candidate.category).toStdString());
                EXPECT_EQ (list[i].numeral, candidate.numeral);   // order kept
                EXPECT_DOUBLE_EQ (list[i].score, candidate.expected);
            }
        }
    }
} // namespace

// After IV in major, the chromatic Neapolitan rises to 0.65 and the Italian sixth to 0.6, but a
// modal Neapolitan stays at 0.5. After iv in minor, the Neapolitan reaches 0.88 and the German
// sixth 0.85. After V7/N, the first Neapolitan rises to 0.98, an identical second one only to
// 0.65, and 0.99 stays 0.99. A German sixth, known by its quality alone, lifts the dominant rows
// and the uppercase vii dim7/V to 0.95 in major. After the Neapolitan in minor, the lowercase vii
// dim7/v is lifted instead.
TEST (ChromaticResolution, NeapolitanAndAugmentedSixthsRiseAfterTheirPreparationAndResolveToTheDominant)
{
    runCases ({
        { "empty progression", cMajor, {},
          { { "N", "neapolitan", "chromatic", 0.5 },
            { "V", "dominant", "diatonic", 0.5 },
            { flat + "VI", "chromatic_mediant", "chromatic", 0.5 },
            { "I", "tonic", "diatonic", 0.5 } } },

        { "after IV in major", cMajor, { "IVmaj7", "diatonic", "maj7" },
          { { "N", "neapolitan", "chromatic", 0.65 },
            { "It+6", "augmented_sixth", "chromatic", 0.6 },
            { "N", "neapolitan", "modal", 0.5 } } },

        { "after iv in minor", aMinor, { "iv7", "diatonic", "min7" },
          { { "N", "neapolitan", "chromatic", 0.88 },
            { "Ger+6", "augmented_sixth", "chromatic", 0.85 } } },

        { "after the dominant of the Neapolitan", cMajor, { "V7/N", "secondary_dominant", "7" },
          { { "N", "neapolitan", "chromatic", 0.98 },
            { "N", "neapolitan", "chromatic", 0.65 } } },

        { "never lowers a score", cMajor, { "V7/N", "secondary_dominant", "7" },
          { { "N", "neapolitan", "chromatic", 0.99, 0.99 } } },

        { "after a German sixth in major", cMajor, { "", "", "ger6" },
          { { "V", "dominant", "diatonic", 0.95 },
            { "V7", "dominant", "chromatic", 0.95 },
            { "I(6-4)", "dominant", "diatonic", 0.95 },
            { "i(6-4)", "dominant", "diatonic", 0.95 },
            { "vii" + dim + "7/V", "secondary", "secondary_dominant", 0.95 },
            { "vii" + dim + "7/v", "secondary", "secondary_dominant", 0.5 },
            { "IV", "subdominant", "diatonic", 0.5 } } },

        { "after the Neapolitan in minor", aMinor, { "N", "chromatic", "maj" },
          { { "V7", "dominant", "diatonic", 0.95 },
            { "vii" + dim + "7/v", "secondary", "secondary_dominant", 0.95 },
            { "vii" + dim + "7/V", "secondary", "secondary_dominant", 0.5 } } },
    });
}

TEST (ChromaticResolution, ChromaticMediantsAndTheContinuationsOfIiiAndVi)
{
    runCases ({
        { "after the tonic", cMajor, { "I", "diatonic", "maj" },
          { { flat + "VI", "chromatic_mediant", "chromatic", 0.85 },
            { "III", "chromatic_mediant", "chromatic", 0.85 },
            { "N", "neapolitan", "chromatic", 0.65 } } },

        { "after a secondary dominant aimed at a flat degree", cMajor, { "V7/" + flat + "VI", "secondary_dominant", "7" },
          { { flat + "VI", "chromatic_mediant", "chromatic", 0.92 },
            { "III", "chromatic_mediant", "chromatic", 0.5 } } },

        { "after the dominant of vi", cMajor, { "V7/vi", "secondary_dominant", "7" },
          { { flat + "VI", "chromatic_mediant", "chromatic", 0.92 } } },

        { "after vi7", cMajor, { "vi7", "diatonic", "min7" },
          { { "I", "tonic", "diatonic", 0.9 },
            { "ii", "subdominant", "diatonic", 0.65 },
            { "IV", "subdominant", "diatonic", 0.65 },
            { "iii", "tonic", "diatonic", 0.5 },
            { "I", "ionian", "modal", 0.5 },
            { flat + "VI", "chromatic_mediant", "chromatic", 0.75 },
            { "vi7", "chromatic_mediant", "chromatic", 0.5 },
            { "N", "neapolitan", "chromatic", 0.65 },
            { "It+6", "augmented_sixth", "chromatic", 0.6 } } },

        { "after a vi7 that was chosen as a chromatic chord", cMajor, { "vi7", "chromatic", "min7" },
          { { "I", "tonic", "diatonic", 0.5 },
            { flat + "VI", "chromatic_mediant", "chromatic", 0.5 } } },

        { "after the flat submediant of a minor key", aMinor, { flat + "VI", "diatonic", "maj" },
          { { "i", "tonic", "diatonic", 0.9 },
            { "ii" + dim, "subdominant", "diatonic", 0.65 },
            { "iv", "subdominant", "diatonic", 0.65 },
            { "ii", "subdominant", "diatonic", 0.5 },
            { flat + "III", "chromatic_mediant", "chromatic", 0.75 },
            { "N", "neapolitan", "chromatic", 0.88 } } },
    });
}

TEST (ChromaticResolution, RaisedFourthAndBorrowedTonicLeadOnInMajorOnly)
{
    runCases ({
        { "after a raised fourth", cMajor, { sharp + "IV", "chromatic", "maj" },
          { { "IV7", "chromatic", "chromatic", 0.9 },
            { "iv7", "aeolian", "modal", 0.9 },
            { "I", "tonic", "diatonic", 0.95 },
            { "V7", "dominant", "diatonic", 0.92 },
            { "V7/iii", "secondary", "secondary_dominant", 0.88 },
            { flat + "VImaj7", "aeolian", "modal", 0.88 },
            { "ii", "subdominant", "diatonic", 0.5 } } },

        { "after a borrowed minor tonic", cMajor, { "i7", "modal", "min7" },
          { { "I", "tonic", "diatonic", 0.9 },
            { flat + "IIImaj7", "aeolian", "modal", 0.88 },
            { "IV7", "chromatic", "chromatic", 0.85 },
            { "iv", "aeolian", "modal", 0.9 },
            { flat + "VI", "aeolian", "modal", 0.88 },
            { "N", "neapolitan", "chromatic", 0.82 } } },

        { "a minor tonic in a mode that is not major", dDorian, { "i", "diatonic", "min" },
          { { "I", "tonic", "diatonic", 0.5 },
            { "iv", "aeolian", "modal", 0.5 },
            { "N", "neapolitan", "chromatic", 0.88 },
            { flat + "VI", "chromatic_mediant", "chromatic", 0.85 } } },
    });
}

// From Imaj7 in major, only the raised-i ascending chord and the embellishing i dim7 rise to 0.92.
// A raised-i chord typed descending does not, and minor keys get no passing boost. A raised-i dim7
// lifts the subdominant ii and ii7 to 0.95 and the secondary V7/V to 0.92, but not a dorian ii or
// a V7/V typed dominant. The raised-iv chord leads only to a diatonic I(6-4). In minor,
// resolutions go to half-diminished ii7 and ii, to v and V7, and to i and i(maj7), but not to I.
TEST (ChromaticResolution, DiminishedSeventhsPassAndResolve)
{
    runCases ({
        { "passing chords from the tonic", cMajor, { "Imaj7", "diatonic", "maj7" },
          { { sharp + "i" + dim + "7", "diminished_ascending", "chromatic", 0.92 },
            { "i" + dim + "7", "diminished_embellishing", "chromatic", 0.92 },
            { sharp + "ii" + dim + "7", "diminished_ascending", "chromatic", 0.5 },
            { sharp + "i" + dim + "7", "diminished_descending", "chromatic", 0.5 } } },

        { "passing chord down from iii", cMajor, { "iii7", "chromatic", "min7" },
          { { flat + "iii" + dim + "7", "diminished_descending", "chromatic", 0.92 } } },

        { "no passing chords outside major", aMinor, { "V7", "diatonic", "7" },
          { { sharp + "v" + dim + "7", "diminished_ascending", "chromatic", 0.5 } } },

        { "raised tonic diminished resolves to ii and V7/V", cMajor, { sharp + "i" + dim + "7", "chromatic", "dim7" },
          { { "ii", "subdominant", "diatonic", 0.95 },
            { "ii7", "subdominant", "diatonic", 0.95 },
            { "ii", "dorian", "modal", 0.5 },
            { "V7/V", "secondary", "secondary_dominant", 0.92 },
            { "V7/V", "dominant", "diatonic", 0.5 } } },

        { "raised fourth diminished resolves to the cadential six-four", cMajor, { sharp + "iv" + dim + "7", "chromatic", "dim7" },
          { { "I(6-4)", "dominant", "diatonic", 0.95 },
            { "I(6-4)", "dominant", "chromatic", 0.5 } } },

        { "lowered mediant diminished triad in major", cMajor, { flat + "iii" + dim, "chromatic", "dim" },
          { { "ii", "subdominant", "diatonic", 0.92 },
            { "iii", "tonic", "diatonic", 0.5 } } },

        { "lowered mediant diminished in minor", aMinor, { flat + "iii" + dim + "7", "chromatic", "dim7" },
          { { "ii" + halfDim + "7", "subdominant", "diatonic", 0.92 },
            { "ii", "subdominant", "diatonic", 0.92 } } },

        { "embellishing diminished on the fifth in minor", aMinor, { "v" + dim + "7", "chromatic", "dim7" },
          { { "v", "dominant", "diatonic", 0.95 },
            { "V7", "dominant", "diatonic", 0.95 } } },

        { "embellishing diminished on the tonic in minor", aMinor, { "i" + dim, "chromatic", "dim" },
          { { "i", "tonic", "diatonic", 0.95 },
            { "i(maj7)", "tonic", "diatonic", 0.95 },
            { "I", "tonic", "diatonic", 0.5 } } },
    });
}

// A leading accidental and a trailing maj7, 7 or 6 are removed, while an applied numeral such as
// V7/vi and the cadential I(6-4) come back whole.
TEST (ChromaticResolution, NumeralCoreStripsSeventhSixthAndAccidental)
{
    const std::vector<std::pair<juce::String, juce::String>> cases {
        { flat + "VImaj7", "VI" }, { "iv7", "iv" }, { "I6", "I" }, { "V7/vi", "V7/vi" },
        { sharp + "IV", "IV" }, { "", "" }, { "I(6-4)", "I(6-4)" },
    };

    for (const auto& [numeral, core] : cases)
    {
        SCOPED_TRACE (numeral.toStdString());
        EXPECT_EQ (numeralCore (numeral), core);
    }
}
