/*
 * Tests suggestTritoneSubs. When the last chord is a dominant seventh that resolves in the key, it
 * suggests the dominant a tritone away, labelled SubV. When the last chord was already chosen as a
 * tritone substitute, it suggests instead the related ii chord to insert before it, which is
 * half-diminished when the substitute's target degree is minor. describe flattens each suggestion
 * to text so that a whole list compares in one EXPECT_EQ, and the second test checks the remaining
 * fields: type, category, score and variants.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/NumeralGlyphs.h"
#include "suggest/TritoneSubstitutions.h"
#include "theory/KeyFixtures.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    using harvane::testing::cMajor;

    /** "Db7 SubV7", "Abm7 ii7 before" */
    juce::String describe (const ChordSuggestion& s)
    {
        // The " before" suffix appears only for suggestions flagged insertBefore, so comparing the
        // text also checks where each suggestion goes.
        return s.display + " " + s.numeral + (s.insertBefore ? " before" : "");
    }

    std::vector<juce::String> describeAll (const std::vector<ChordSuggestion>& list)
    {
        std::vector<juce::String> texts;

        for (const auto& s : list)
            texts.push_back (describe (s));

        return texts;
    }
} // namespace

TEST (TritoneSubstitutions, ResolvingDominantsGetTheirSubstituteAndSubstitutesTheirRelatedII)
{
    // The numeral is spelled with the halfDim glyph rather than ASCII, so the expected text is
    // built from it, giving "ii", the glyph, then "7".
    const auto halfDimII = "ii" + halfDim + "7";

    const struct
    {
        const char* name;
        Chord last;
        KeyInfo key;
        std::vector<juce::String> expected;
    } cases[] {
        { "the key's V7", contextChord ("G", "7"), cMajor, { "Db7 SubV7" } },
        { "the key's V7 chosen as secondary dominant", contextChord ("G", "7", "secondary_dominant", "V7"), cMajor, { "Db7 SubV7" } },
        { "a secondary dominant", contextChord ("A", "7", "secondary_dominant", "V7/ii"), cMajor, { "Eb7 SubV7/ii" } },
        { "a secondary dominant spelled with flats", contextChord ("E", "7", "secondary_dominant", "V7/vi"), cMajor, { "Bb7 SubV7/vi" } },
        { "a sharp-key dominant", contextChord ("F#", "7"), { "B", "major", 1.0 }, { "C7 SubV7" } },
        { "a substitute of V", contextChord ("Db", "7", "tritone_sub", "SubV7"), cMajor, { "Abm7 ii7 before" } },
        { "a substitute of a minor degree", contextChord ("Eb", "7", "tritone_sub", "SubV7/ii"), cMajor, { "Bbm7" + flat + "5 " + halfDimII + " before" } },
        { "a substitute of a minor tonic", contextChord ("Bb", "7", "tritone_sub", "SubV7"), { "A", "minor", 1.0 }, { "Fm7" + flat + "5 " + halfDimII + " before" } },
        { "a substitute of the tonic in a mode other than major", contextChord ("Eb", "7", "tritone_sub", "SubV7"), { "D", "dorian", 1.0 }, { "Bbm7" + flat + "5 " + halfDimII + " before" } },
        { "a substitute written with a flat root", contextChord ("Gb", "7", "tritone_sub", "SubV7/IV"), cMajor, { "Dbm7 ii7 before" } },
        { "a substitute written with a sharp root", contextChord ("F#", "7", "tritone_sub", "SubV7/IV"), cMajor, { "C#m7 ii7 before" } },
        { "a substitute with an unreadable numeral", contextChord ("Db", "maj7", "tritone_sub", "X"), cMajor, { "Abm7 ii7 before" } },
        { "a substitute that itself reads as V7", contextChord ("G", "7", "tritone_sub", "SubV7"), cMajor, { "Db7 SubV7", "Dm7 ii7 before" } },
        { "a dominant that resolves nowhere", contextChord ("E", "7"), cMajor, {} },
        { "a major seventh on the dominant", contextChord ("G", "maj7"), cMajor, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A C major chord always comes first, so c.last is the chord that decides the suggestions.
        // An empty expected list means that chord gets none, as E7 (resolving to A, outside C
        // major) and Gmaj7 show.
        EXPECT_EQ (describeAll (suggestTritoneSubs ({ Chord ("C", "maj"), c.last }, c.key)), c.expected);
    }

    // An empty progression has no last chord and gives no suggestions.
    EXPECT_TRUE (suggestTritoneSubs ({}, cMajor).empty());
}

TEST (TritoneSubstitutions, SuggestionsCarryTheirSectionScoreAndVariants)
{
    // A plain G7 with no chosen type still counts as the key's V7; its substitute has no variants.
    const auto substitute = suggestTritoneSubs ({ contextChord ("G", "7") }, cMajor);
    ASSERT_EQ (substitute.size(), 1u);
    EXPECT_EQ (substitute[0].type, "tritone_sub");
    EXPECT_EQ (substitute[0].category, "tritone_sub");
    EXPECT_DOUBLE_EQ (substitute[0].score, 0.85);
    EXPECT_TRUE (substitute[0].variants.empty());

    // Eb7 standing for V7/ii targets the minor degree D, so its related ii sits a fifth above Eb
    // on Bb and is half-diminished.
    const auto related = suggestTritoneSubs ({ contextChord ("Eb", "7", "tritone_sub", "SubV7/ii") }, cMajor);
    ASSERT_EQ (related.size(), 1u);
    const auto& ii = related[0];
    EXPECT_EQ (ii.root, "Bb");
    EXPECT_EQ (ii.quality, "m7b5");
    EXPECT_EQ (ii.type, "sub_related_ii7");
    EXPECT_EQ (ii.category, "sub_related_ii7");
    EXPECT_DOUBLE_EQ (ii.score, 0.8);

    // The diminished triad comes first and the m7b5 chord itself second, with the same display and
    // numeral as the suggestion.
    ASSERT_EQ (ii.variants.size(), 2u);
    EXPECT_EQ (ii.variants[0].quality, "dim");
    EXPECT_EQ (ii.variants[0].display, "Bb" + dim);
    EXPECT_EQ (ii.variants[0].numeral, "ii" + dim);
    EXPECT_EQ (ii.variants[1].quality, "m7b5");
    EXPECT_EQ (ii.variants[1].display, ii.display);
    EXPECT_EQ (ii.variants[1].numeral, ii.numeral);
}
