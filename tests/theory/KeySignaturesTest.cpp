/*
 * Tests how keys spell notes. keySignatureTonicName names a tonic pitch class as its key signature
 * writes it. keyAccidentalDirection tells whether a key spells chromatic notes with flats (-1),
 * sharps (1) or neither (0). chordRootNameInKey and polychordUpperRootName respell a chord root
 * with the letter its Roman numeral counts to. If that letter would need a double accidental, or a
 * numeral or root cannot be read, the root text comes back unchanged.
 */
#include "theory/KeySignatures.h"

#include "KeyFixtures.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

namespace harvane
{

using testing::makeKey;

TEST (KeySignatures, EachPitchClassHasTheTonicNameMusiciansWrite)
{
    const char* const major[] { "C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B" };
    const char* const minor[] { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };

    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        SCOPED_TRACE (pitchClass);
        EXPECT_EQ (keySignatureTonicName (pitchClass, "major"), major[pitchClass]);
        EXPECT_EQ (keySignatureTonicName (pitchClass, "minor"), minor[pitchClass]);
        EXPECT_EQ (keySignatureTonicName (pitchClass, "dorian"), minor[pitchClass]);  // only "major" is major
    }

    // Out-of-range pitch classes wrap: -2 becomes 10, which is Bb in major, and 20 becomes 8,
    // which is G# in minor.
    EXPECT_EQ (keySignatureTonicName (-2, "major"), "Bb");
    EXPECT_EQ (keySignatureTonicName (20, "minor"), "G#");
}

TEST (KeySignatures, KeysNameTheirChromaticRootsTheirOwnWay)
{
    // Only exactly "major" counts as major, so A dorian reads as A minor (0) and C Major as C
    // minor (-1). Among tonics with no signature, those written with b lean flat, while A#, D#,
    // lowercase c and the empty tonic all come out sharp.
    const struct { const char* root; const char* mode; int direction; } cases[] {
        { "C", "major", 0 },   { "F", "major", -1 },  { "G", "major", 1 },   { "E", "major", 1 },
        { "Bb", "major", -1 }, { "Bb", "minor", -1 }, { "F#", "major", 1 },  { "F#", "minor", 1 },
        { "A", "minor", 0 },   { "D", "minor", -1 },  { "G", "minor", -1 },  { "C", "minor", -1 },
        { "F", "minor", -1 },  { "E", "minor", 1 },   { "B", "minor", 1 },   { "B", "major", 1 },
        { "A", "dorian", 0 },  { "C", "Major", -1 },  { "Db", "major", -1 }, { "Eb", "minor", -1 },
        // tonics that name no key signature lean the way they are written
        { "Db", "minor", -1 }, { "Cb", "major", -1 }, { "bb", "minor", -1 }, { "A#", "major", 1 },
        { "D#", "major", 1 },  { "c", "major", 1 },   { "", "minor", 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.root) + " " + c.mode);
        EXPECT_EQ (keyAccidentalDirection (makeKey (c.root, c.mode)), c.direction);
    }
}

TEST (KeySignatures, AChordRootTakesTheLetterOfItsNumeralsDegree)
{
    const auto flat = utf8 ("\xe2\x99\xad"), sharp = utf8 ("\xe2\x99\xaf"), dim = utf8 ("\xc2\xb0");
    const auto plusSix = utf8 ("\xe2\x81\xba\xe2\x81\xb6");

    // The numeral's degree fixes the letter and the root keeps its pitch. In G major, III is B,
    // flattened to Bb, so A# is respelled Bb. V7/N in G is the dominant of the Neapolitan Ab, so
    // D# becomes Eb. A polychord takes the numeral after the bar, so V|Imaj7 in Db gives Db.
    const struct { const char* what; juce::String root, numeral; KeyInfo key; const char* expected; } cases[] {
        { "borrowed flat three",            "A#", flat + "IIImaj7",        makeKey ("G", "major"),  "Bb" },
        { "tonic seventh in a flat key",    "C#", "I7",                    makeKey ("Db", "major"), "Db" },
        { "flat six of a flat minor key",   "B",  flat + "VI",             makeKey ("Eb", "minor"), "Cb" },
        { "raised tonic",                   "F",  sharp + "i" + dim + "7", makeKey ("E", "major"),  "E#" },
        { "dominant of the Neapolitan",     "D#", "V7/N",                  makeKey ("G", "major"),  "Eb" },
        { "leading tone of the dominant",   "Gb", "vii" + dim + "7/V",     makeKey ("C", "major"),  "F#" },
        { "Neapolitan sixth",               "C#", "N6",                    makeKey ("C", "major"),  "Db" },
        { "augmented sixth on flat six",    "G#", "Ger" + plusSix,         makeKey ("C", "minor"),  "Ab" },
        { "polychord by its lower chord",   "C#", "V|Imaj7",               makeKey ("Db", "major"), "Db" },
        { "already right",                  "Bb", "IV",                    makeKey ("F", "major"),  "Bb" },
        { "would need a double flat",       "G",  flat + "II",             makeKey ("Gb", "major"), "G" },
        { "would need a double sharp",      "G",  sharp + "iv",            makeKey ("C#", "minor"), "G" },
        { "not a degree: substitute",       "Db", "SubV7",                 makeKey ("C", "major"),  "Db" },
        { "not a degree: hybrid",           "A#", "Hyb V7",                makeKey ("F", "major"),  "A#" },
        { "no numeral",                     "A#", "",                      makeKey ("G", "major"),  "A#" },
        { "a rest stays a rest",            "",   "I",                     makeKey ("G", "major"),  "" },
        { "unreadable tonic",               "A#", flat + "III",            makeKey ("H", "major"),  "A#" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (chordRootNameInKey (c.root, c.numeral, c.key), c.expected);
    }
}

TEST (KeySignatures, APolychordsUpperRootTakesTheLetterItsNumeralCountsAboveTheLowerRoot)
{
    const auto flat = utf8 ("\xe2\x99\xad"), dim = utf8 ("\xc2\xb0");

    // The upper numeral, before the bar, counts letters up from the lower root as it is written. V
    // above Eb lands on B, so A# becomes Bb, while V above D# lands on A and A# stays. Flat ii
    // above Ab would need B double flat, so A stays.
    const struct { const char* what; juce::String upper, numeral, lower; const char* expected; } cases[] {
        { "fifth above a flat tonic",       "A#", "V|Imaj7",             "Eb", "Bb" },
        { "second above the fourth",        "A#", "II|IVmaj7",           "Ab", "Bb" },
        { "flat two above a dominant",      "B",  flat + "ii|V7",        "Bb", "Cb" },
        { "flat five above a dominant",     "E",  flat + "V|V7",         "Bb", "Fb" },
        { "diminished fifth, sharp key",    "B",  "v" + dim + "|V7",     "E",  "B" },
        { "sixth above a sharp root",       "D#", "vi|V7",               "F#", "D#" },
        { "counts from the lower name",     "A#", "V|I6",                "D#", "A#" },
        { "would need a double flat",       "A",  flat + "ii|V7",        "Ab", "A" },
        { "no upper numeral",               "A#", "Imaj7",               "Eb", "A#" },
        { "upper numeral names no degree",  "A#", "X|Imaj7",             "Eb", "A#" },
        { "no upper chord",                 "",   "V|Imaj7",             "Eb", "" },
        { "unreadable lower root",          "A#", "V|Imaj7",             "",   "A#" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (polychordUpperRootName (c.upper, c.numeral, c.lower), c.expected);
    }
}

} // namespace harvane
