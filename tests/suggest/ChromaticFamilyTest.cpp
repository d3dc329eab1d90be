/*
 * Checks suggestChromaticFamily, which returns a key's chromatic suggestions in a fixed order. The
 * Neapolitan comes first, then the Italian, French and German sixths, four chromatic mediants, the
 * ascending, descending and embellishing diminished sevenths, and two planing chords when the
 * progression ends on a real chord. Ten further entries follow, from Hyb V7 to Hyb IV. Minor keys
 * raise the Neapolitan and the sixths and make the mediants minor, and roots are spelled row by
 * row and key by key. The planing, embellishing and diminished-variant helpers are also tested
 * alone.
 */
#include <gtest/gtest.h>

#include "suggest/ChromaticFamily.h"
#include "theory/Glyphs.h"
#include "SuggestionExpectations.h"

namespace harvane
{

using testing::expectSuggestions;
using testing::key;
using testing::progression;

namespace
{

const juce::String chromatic = "chromatic";
const juce::String augSixth = superscriptPlus + superscriptSix;

// Builds a diminished-seventh numeral from an accidental, a degree, diminishedSign and 7; an empty
// sign gives an unaltered degree.
juce::String dim7 (const juce::String& sign, const juce::String& degree)
{
    return sign + degree + diminishedSign + "7";
}

// Copies at most n leading suggestions; min makes a shorter list get copied whole instead of read
// past its end.
std::vector<ChordSuggestion> firstN (const std::vector<ChordSuggestion>& list, size_t n)
{
    return { list.begin(), list.begin() + (std::ptrdiff_t) std::min (n, list.size()) };
}

} // namespace

TEST (ChromaticFamily, CMajorOffersTheWholeFamilyInOrder)
{
    const auto list = suggestChromaticFamily (key ("C", "major"), progression ({ { "F", "maj7" } }));
    // 27 is the 17 rows checked below plus the ten entries at indices 17 to 26. The two planing
    // rows slide the last chord, Fmaj7, up to F#maj7 and down to Emaj7.
    ASSERT_EQ (list.size(), 27u);

    expectSuggestions (firstN (list, 17), {
        { "Db", "maj",  "N",                              "neapolitan",              chromatic, 0.5 },
        { "Ab", "it6",  "It" + augSixth,                  "augmented_sixth",         chromatic, 0.45 },
        { "Ab", "fr6",  "Fr" + augSixth,                  "augmented_sixth",         chromatic, 0.45 },
        { "Ab", "ger6", "Ger" + augSixth,                 "augmented_sixth",         chromatic, 0.45 },
        { "Eb", "maj",  flatSign + "III",                 "chromatic_mediant",       chromatic, 0.45 },
        { "E",  "maj",  "III",                            "chromatic_mediant",       chromatic, 0.45 },
        { "Ab", "maj",  flatSign + "VI",                  "chromatic_mediant",       chromatic, 0.45 },
        { "A",  "maj",  "VI",                             "chromatic_mediant",       chromatic, 0.45 },
        { "C#", "dim7", dim7 (sharpSign, "i"),            "diminished_ascending",    chromatic, 0.45 },
        { "D#", "dim7", dim7 (sharpSign, "ii"),           "diminished_ascending",    chromatic, 0.45 },
        { "F#", "dim7", dim7 (sharpSign, "iv"),           "diminished_ascending",    chromatic, 0.45 },
        { "G#", "dim7", dim7 (sharpSign, "v"),            "diminished_ascending",    chromatic, 0.45 },
        { "Eb", "dim7", dim7 (flatSign, "iii"),           "diminished_descending",   chromatic, 0.45 },
        { "C",  "dim7", dim7 ("", "i"),                   "diminished_embellishing", chromatic, 0.45 },
        { "G",  "dim7", dim7 ("", "v"),                   "diminished_embellishing", chromatic, 0.45 },
        { "F#", "maj7", "",                               "planing",                 chromatic, 0.5 },
        { "E",  "maj7", "",                               "planing",                 chromatic, 0.5 },
    });

    // Only the Neapolitan is offered in first inversion, and the loop below requires inversion 0
    // everywhere else. Its display is the bare root, while a sixth shows its root followed by
    // augSixth.
    EXPECT_EQ (list[0].inversion, 1);
    EXPECT_EQ (list[0].display, "Db");
    EXPECT_EQ (list[1].display, "Ab" + augSixth);
    EXPECT_EQ (list[15].display, "F#maj7");
    EXPECT_EQ (list[17].numeral, "Hyb V7");
    EXPECT_EQ (list[26].numeral, "Hyb IV");

    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_EQ (list[i].inversion, 0) << i;
}

TEST (ChromaticFamily, MinorKeysFavourTheNeapolitanAndAugmentedSixthsAndUseMinorMediants)
{
    // With no progression, C minor lifts the Neapolitan to 0.75 and the sixths to 0.7 and spells
    // the four mediants as minor chords.
    const auto list = suggestChromaticFamily (key ("C", "minor"), {});

    expectSuggestions (firstN (list, 8), {
        { "Db", "maj",  "N",                 "neapolitan",        chromatic, 0.75 },
        { "Ab", "it6",  "It" + augSixth,     "augmented_sixth",   chromatic, 0.7 },
        { "Ab", "fr6",  "Fr" + augSixth,     "augmented_sixth",   chromatic, 0.7 },
        { "Ab", "ger6", "Ger" + augSixth,    "augmented_sixth",   chromatic, 0.7 },
        { "Eb", "min",  flatSign + "iii",    "chromatic_mediant", chromatic, 0.45 },
        { "E",  "min",  "iii",               "chromatic_mediant", chromatic, 0.45 },
        { "Ab", "min",  flatSign + "vi",     "chromatic_mediant", chromatic, 0.45 },
        { "A",  "min",  "vi",                "chromatic_mediant", chromatic, 0.45 },
    });

    // Index 6 is the minor flat-six mediant, and its second variant adds the seventh to quality,
    // display and numeral.
    const auto& variants = list[6].variants;
    ASSERT_EQ (variants.size(), 2u);
    EXPECT_EQ (variants[1].quality, "min7");
    EXPECT_EQ (variants[1].display, "Abm7");
    EXPECT_EQ (variants[1].numeral, flatSign + "vi7");
}

// Dorian is not treated as minor: the Neapolitan keeps the major score of 0.5 and the flat-three
// mediant stays major, with a maj7 variant.
TEST (ChromaticFamily, OnlyAKeyThatIsExactlyMinorCountsAsMinor)
{
    const auto dorian = suggestChromaticFamily (key ("D", "dorian"), {});
    EXPECT_DOUBLE_EQ (dorian[0].score, 0.5);
    EXPECT_EQ (dorian[4].quality, "maj");
    EXPECT_EQ (dorian[4].numeral, flatSign + "III");
    EXPECT_EQ (dorian[4].variants[1].numeral, flatSign + "IIImaj7");
}

TEST (ChromaticFamily, RootsAreSpelledRowByRow)
{
    // F# minor: flats on the Neapolitan, the sixths and the lowered mediants, sharps on the raised.
    const auto list = suggestChromaticFamily (key ("F#", "minor"), {});
    // Rows 0 to 7 in F# minor: G for the Neapolitan, D for the three sixths, A and D for the
    // lowered mediants, and A# and D# for the raised ones.
    const char* roots[] { "G", "D", "D", "D", "A", "A#", "D", "D#" };

    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ (list[i].root, roots[i]) << i;

    // Embellishing diminished sevenths follow the key's own direction.
    const auto fMajor = suggestEmbellishingDiminished (key ("F", "major"));
    EXPECT_EQ (fMajor[0].root, "F");
    EXPECT_EQ (fMajor[1].root, "C");
    const auto dbMajor = suggestEmbellishingDiminished (key ("Db", "major"));
    EXPECT_EQ (dbMajor[1].root, "Ab");
    const auto ebMinor = suggestEmbellishingDiminished (key ("Eb", "minor"));
    EXPECT_EQ (ebMinor[1].root, "Bb");
}

// An empty progression and one ending in a default Chord() both drop the two planing rows, leaving
// 25. The embellishing chord on v stays at 14, and the first hybrid_v7 row follows at 15.
TEST (ChromaticFamily, WithoutALastChordThereIsNoPlaning)
{
    auto endsWithRest = progression ({ { "C", "maj" } });
    endsWithRest.push_back (Chord());

    for (const auto& p : { std::vector<Chord>(), endsWithRest })
    {
        const auto list = suggestChromaticFamily (key ("C", "major"), p);
        ASSERT_EQ (list.size(), 25u);
        EXPECT_EQ (list[14].numeral, dim7 ("", "v"));
        EXPECT_EQ (list[15].type, "hybrid_v7");
    }
}

TEST (ChromaticFamily, PlaningSlidesTheLastChordBothWaysNamedForTheKey)
{
    // Planing keeps the quality, drops extensions (the 9 is absent from Cm7) and moves the root a
    // semitone up at index 0 and down at index 1. Spelling follows the key: down from B in F major
    // is Bb, and up from C in G major is C#.
    const auto planed = suggestPlaning (Chord ("B", "min7", { "9" }), key ("F", "major"));

    expectSuggestions (planed, {
        { "C",  "min7", "", "planing", chromatic, 0.5 },
        { "Bb", "min7", "", "planing", chromatic, 0.5 },
    });
    EXPECT_EQ (planed[0].display, "Cm7");

    EXPECT_EQ (suggestPlaning (Chord ("C", "maj"), key ("G", "major"))[1].root, "B");
    EXPECT_EQ (suggestPlaning (Chord ("C", "maj"), key ("G", "major"))[0].root, "C#");
}

// Seven dim7 rows (four ascending, one descending, two embellishing) must each carry the triad
// first, with the numeral's final 7 dropped, and the seventh chord itself second.
TEST (ChromaticFamily, EveryDiminishedSeventhOffersItsTriadAndSeventh)
{
    const auto list = suggestChromaticFamily (key ("C", "major"), {});
    int diminished = 0;

    for (const auto& s : list)
    {
        if (s.quality != "dim7")
            continue;

        ++diminished;
        SCOPED_TRACE (s.numeral);
        ASSERT_EQ (s.variants.size(), 2u);
        EXPECT_EQ (s.variants[0].quality, "dim");
        EXPECT_EQ (s.variants[0].display, s.root + diminishedSign);
        EXPECT_EQ (s.variants[0].numeral, s.numeral.dropLastCharacters (1));
        EXPECT_EQ (s.variants[1].quality, "dim7");
        EXPECT_EQ (s.variants[1].display, s.display);
        EXPECT_EQ (s.variants[1].numeral, s.numeral);
    }

    EXPECT_EQ (diminished, 7);
    // Index 12 is the descending chord, so its triad numeral keeps the flat sign.
    EXPECT_EQ (list[12].variants[0].numeral, flatSign + "iii" + diminishedSign);
}

// When the numeral has no 7, the triad variant keeps it whole instead of losing its last
// character.
TEST (ChromaticFamily, DiminishedVariantsKeepANumeralWithoutSeventh)
{
    auto s = makeSuggestion ("B", "dim7", "vii" + diminishedSign, "x", "chromatic", 0.4);
    addDiminishedVariants (s);
    ASSERT_EQ (s.variants.size(), 2u);
    EXPECT_EQ (s.variants[0].numeral, "vii" + diminishedSign);
}

} // namespace harvane
