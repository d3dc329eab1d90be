/*
 * Checks the three pivot-chord generators for a change from key A to key B, plus
 * makeChromaticPivot, which builds one chromatic suggestion. suggestPivotChords lists chords
 * diatonic to both keys, suggestModalPivots lists borrowed chords of key A that are native to key
 * B, and suggestChromaticPivots returns titled groups of chromatic pivots. Each expected row gives
 * root, quality, numeral, two labels and a score, and is compared through expectSuggestions.
 * Numerals come from pivot, so every expectation reads the chord in key A and then in key B.
 * Chromatic results are looked up by title with groupTitled, and their order is checked with
 * titles.
 */
#include <gtest/gtest.h>

#include "suggest/PivotSuggestions.h"
#include "theory/Glyphs.h"
#include "SuggestionExpectations.h"
#include "suggest/NumeralGlyphs.h"

namespace harvane
{

using testing::expectSuggestions;
using testing::key;

namespace
{

juce::String pivot (const juce::String& inKeyA, const juce::String& inKeyB)
{
    return inKeyA + arrowSeparator + inKeyB;
}

// Linear search for the first group whose title matches exactly, or nullptr. The pointer points
// into the vector, so it is only dereferenced while that vector is held in a local; calls on a
// temporary only compare the result with nullptr.
const PivotGroup* groupTitled (const std::vector<PivotGroup>& groups, const juce::String& title)
{
    for (const auto& g : groups)
        if (g.title == title)
            return &g;

    return nullptr;
}

// Collects the titles in their original order, so one equality checks both which groups appear and
// the order they come in.
juce::StringArray titles (const std::vector<PivotGroup>& groups)
{
    juce::StringArray out;

    for (const auto& g : groups)
        out.add (g.title);

    return out;
}

using testing::dim;

} // namespace

// C major and G major share four triads, listed in the order of key A's degrees. F major and D
// minor share all seven, and the D minor side uses the minor table, so F reads as flatSign +
// "III".
TEST (PivotSuggestions, ChordsCommonToBothKeysArePivots)
{
    expectSuggestions (suggestPivotChords (key ("C", "major"), key ("G", "major")), {
        { "C", "maj", pivot ("I", "IV"),   "pivot_chord", "diatonic", 0.8 },
        { "E", "min", pivot ("iii", "vi"), "pivot_chord", "diatonic", 0.8 },
        { "G", "maj", pivot ("V", "I"),    "pivot_chord", "diatonic", 0.8 },
        { "A", "min", pivot ("vi", "ii"),  "pivot_chord", "diatonic", 0.8 },
    });

    expectSuggestions (suggestPivotChords (key ("F", "major"), key ("D", "minor")), {
        { "F",  "maj", pivot ("I", flatSign + "III"),  "pivot_chord", "diatonic", 0.8 },
        { "G",  "min", pivot ("ii", "iv"),             "pivot_chord", "diatonic", 0.8 },
        { "A",  "min", pivot ("iii", "v"),             "pivot_chord", "diatonic", 0.8 },
        { "Bb", "maj", pivot ("IV", flatSign + "VI"),  "pivot_chord", "diatonic", 0.8 },
        { "C",  "maj", pivot ("V", flatSign + "VII"),  "pivot_chord", "diatonic", 0.8 },
        { "D",  "min", pivot ("vi", "i"),              "pivot_chord", "diatonic", 0.8 },
        { "E",  "dim", pivot ("vii" + dim, "ii" + dim), "pivot_chord", "diatonic", 0.8 },
    });
}

// Changing to the same key yields the key's seven chords, each read identically on both sides. C#
// as the seventh root shows that D major is spelled with sharps. The modal and chromatic
// generators return nothing at all in this case.
TEST (PivotSuggestions, ASameKeyChangeOffersOnlyTheKeysOwnChords)
{
    const auto same = key ("D", "major");
    const auto diatonic = suggestPivotChords (same, same);
    ASSERT_EQ (diatonic.size(), 7u);
    EXPECT_EQ (diatonic[0].numeral, pivot ("I", "I"));
    EXPECT_EQ (diatonic[6].root, "C#");

    EXPECT_TRUE (suggestModalPivots (same, same).empty());
    EXPECT_TRUE (suggestChromaticPivots (same, same).empty());
}

// Key A's side names the mode each chord is borrowed from, with the Dorian chords listed before
// the Phrygian ones. Every row scores 0.65, below the 0.8 given to shared diatonic chords.
TEST (PivotSuggestions, BorrowedChordsOfKeyAThatBelongToKeyBAreModalPivots)
{
    // C major to Ab major: the minor-side borrowings of C are at home in Ab.
    const auto list = suggestModalPivots (key ("C", "major"), key ("Ab", "major"));

    expectSuggestions (list, {
        { "C",  "min", pivot ("i (Dorian)", "iii"),                       "modal_pivot", "modal", 0.65 },
        { "Eb", "maj", pivot (flatSign + "III (Dorian)", "V"),            "modal_pivot", "modal", 0.65 },
        { "Db", "maj", pivot (flatSign + "II (Phrygian)", "IV"),          "modal_pivot", "modal", 0.65 },
        { "F",  "min", pivot ("iv (Phrygian)", "vi"),                     "modal_pivot", "modal", 0.65 },
        { "G",  "dim", pivot ("v" + dim + " (Phrygian)", "vii" + dim),    "modal_pivot", "modal", 0.65 },
        { "Ab", "maj", pivot (flatSign + "VI (Phrygian)", "I"),           "modal_pivot", "modal", 0.65 },
        { "Bb", "min", pivot (flatSign + "vii (Phrygian)", "ii"),         "modal_pivot", "modal", 0.65 },
    });
}

// A group appears only for some key B: the Neapolitan Db major lands as IV of Ab major but gives
// no group toward F major, and Ger+6 gives Ab7 as V7 of Db major but no group toward Db minor.
TEST (PivotSuggestions, ChromaticPivotsComeInTitledGroups)
{
    const auto cMajor = key ("C", "major");

    const auto toAb = suggestChromaticPivots (cMajor, key ("Ab", "major"));
    // ASSERT_NE stops the test before the dereference on the next line if the group is missing.
    ASSERT_NE (groupTitled (toAb, "Neapolitan"), nullptr);
    expectSuggestions (groupTitled (toAb, "Neapolitan")->suggestions,
                       { { "Db", "maj", pivot ("N", "IV"), "neapolitan", "chromatic", 0.6 } });
    EXPECT_EQ (groupTitled (suggestChromaticPivots (cMajor, key ("F", "major")), "Neapolitan"), nullptr);

    const auto toDb = suggestChromaticPivots (cMajor, key ("Db", "major"));
    ASSERT_NE (groupTitled (toDb, "Ger+6"), nullptr);
    expectSuggestions (groupTitled (toDb, "Ger+6")->suggestions,
                       { { "Ab", "7", pivot ("Ger" + superscriptPlus + superscriptSix, "V7"),
                           "augmented_sixth", "chromatic", 0.6 } });
    EXPECT_EQ (groupTitled (suggestChromaticPivots (cMajor, key ("Db", "minor")), "Ger+6"), nullptr);

    // C major to E minor: F#° is the ii° of E minor; E minor has no diminished chord on Eb.
    const auto toEm = suggestChromaticPivots (cMajor, key ("E", "minor"));
    // A single title proves that no other group, such as Descending Dim or Chromatic Mediant, is
    // produced for this pair of keys.
    EXPECT_EQ (titles (toEm), juce::StringArray ({ "Ascending Dim" }));
    expectSuggestions (groupTitled (toEm, "Ascending Dim")->suggestions,
                       { { "F#", "dim", pivot (sharpSign + "iv" + dim, "ii" + dim), "diminished_ascending", "chromatic", 0.6 } });
}

TEST (PivotSuggestions, GroupsKeepTheirOrderAndNameTheirChordsInTheKeyTheyLeadInto)
{
    // C major to E major: ♯ii° and ♭iii° are one chord, reached from below or from above; either
    // way it lands in E major as its vii°, so both groups name it D#°, not Eb° for the descent.
    const auto groups = suggestChromaticPivots (key ("C", "major"), key ("E", "major"));
    // Expected group order: mediants first, then ascending, then descending diminished chords.
    EXPECT_EQ (titles (groups), juce::StringArray ({ "Chromatic Mediant", "Ascending Dim", "Descending Dim" }));
    expectSuggestions (groupTitled (groups, "Chromatic Mediant")->suggestions, {
        { "E", "maj", pivot ("III", "I"),  "chromatic_mediant", "chromatic", 0.6 },
        { "A", "maj", pivot ("VI", "IV"),  "chromatic_mediant", "chromatic", 0.6 },
    });
    expectSuggestions (groupTitled (groups, "Ascending Dim")->suggestions,
                       { { "D#", "dim", pivot (sharpSign + "ii" + dim, "vii" + dim), "diminished_ascending", "chromatic", 0.6 } });
    expectSuggestions (groupTitled (groups, "Descending Dim")->suggestions,
                       { { "D#", "dim", pivot (flatSign + "iii" + dim, "vii" + dim), "diminished_descending", "chromatic", 0.6 } });
}

// With a minor key A, the mediants are minor chords on flat degrees, read as v and i in F minor,
// and no diminished group is produced.
TEST (PivotSuggestions, AMinorKeyAHasMinorMediantsAndNoDiminishedGroups)
{
    const auto groups = suggestChromaticPivots (key ("A", "minor"), key ("F", "minor"));
    EXPECT_EQ (titles (groups), juce::StringArray ({ "Chromatic Mediant" }));
    expectSuggestions (groupTitled (groups, "Chromatic Mediant")->suggestions, {
        { "C", "min", pivot (flatSign + "iii", "v"), "chromatic_mediant", "chromatic", 0.6 },
        { "F", "min", pivot (flatSign + "vi", "i"),  "chromatic_mediant", "chromatic", 0.6 },
    });
}

// A dorian key B is read like a minor key: C is flatSign + "III" and the seventh row B is "ii" +
// dim, exactly as in the F major to D minor case.
TEST (PivotSuggestions, AKeyOfAnyOtherModeIsReadWithTheMinorTable)
{
    const auto list = suggestPivotChords (key ("C", "major"), key ("A", "dorian"));
    ASSERT_EQ (list.size(), 7u);
    EXPECT_EQ (list[0].numeral, pivot ("I", flatSign + "III"));
    EXPECT_EQ (list[6].numeral, pivot ("vii" + dim, "ii" + dim));
}

// The third argument picks the spelling of the same root: -1 gives "Bb" and 0 gives "A#". Category
// "chromatic" and score 0.6 are fixed whatever the last argument is. The display for a major chord
// is the bare root.
TEST (PivotSuggestions, MakesAChromaticPivotNamedByDirection)
{
    const auto s = makeChromaticPivot (10, "maj", -1, "x", "neapolitan");
    EXPECT_EQ (s.root, "Bb");
    EXPECT_EQ (s.display, "Bb");
    EXPECT_EQ (s.category, "chromatic");
    EXPECT_DOUBLE_EQ (s.score, 0.6);
    EXPECT_EQ (makeChromaticPivot (10, "maj", 0, "x", "neapolitan").root, "A#");
}

} // namespace harvane
