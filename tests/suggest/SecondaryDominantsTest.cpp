/*
 * Checks suggestSecondaryDominantsByDegree, which lists, for each target degree of the key, its
 * dominant seventh followed by its leading-tone diminished seventh, and ends with the dominant of
 * the Neapolitan, eleven rows in all. sec and cat are the two labels shared by every row, and
 * leadingTone builds the numerals of the diminished rows. Major keys and every other mode use
 * different target degrees, and roots are spelled to suit the key.
 */
#include <gtest/gtest.h>

#include "suggest/SecondaryDominants.h"
#include "theory/Glyphs.h"
#include "SuggestionExpectations.h"

namespace harvane
{

using testing::expectSuggestions;
using testing::key;

namespace
{

const juce::String sec = "secondary";
const juce::String cat = "secondary_dominant";

// leadingTone ("V") gives "vii" + diminishedSign + "7/V", the numeral of the diminished seventh on
// F#.
juce::String leadingTone (const juce::String& target)
{
    return "vii" + diminishedSign + "7/" + target;
}

} // namespace

// In C major the targets are ii, iii, IV, V and vi. Each leading-tone chord scores 0.1 below its
// dominant, as with V7/V at 0.85 and its leading-tone chord at 0.75, except for iii, where both
// score 0.5.
TEST (SecondaryDominants, CMajorOffersEachDegreesDominantAndLeadingToneSeventh)
{
    expectSuggestions (suggestSecondaryDominantsByDegree (key ("C", "major")), {
        { "A",  "7",    "V7/ii",                sec, cat, 0.7 },
        { "C#", "dim7", leadingTone ("ii"),     sec, cat, 0.6 },
        { "B",  "7",    "V7/iii",               sec, cat, 0.5 },
        { "D#", "dim7", leadingTone ("iii"),    sec, cat, 0.5 },
        { "C",  "7",    "V7/IV",                sec, cat, 0.75 },
        { "E",  "dim7", leadingTone ("IV"),     sec, cat, 0.65 },
        { "D",  "7",    "V7/V",                 sec, cat, 0.85 },
        { "F#", "dim7", leadingTone ("V"),      sec, cat, 0.75 },
        { "E",  "7",    "V7/vi",                sec, cat, 0.8 },
        { "G#", "dim7", leadingTone ("vi"),     sec, cat, 0.7 },
        { "G#", "7",    "V7/N",                 sec, cat, 0.7 },
    });
}

// A minor targets flat + "III", iv, v, flat + "VI" and flat + "VII". Again each leading-tone chord
// scores 0.1 below its dominant, and F7 is V7/N.
TEST (SecondaryDominants, AMinorLeadsIntoItsMinorKeyDegrees)
{
    const auto bIII = flatSign + "III", bVI = flatSign + "VI", bVII = flatSign + "VII";

    expectSuggestions (suggestSecondaryDominantsByDegree (key ("A", "minor")), {
        { "G",  "7",    "V7/" + bIII,           sec, cat, 0.75 },
        { "B",  "dim7", leadingTone (bIII),     sec, cat, 0.65 },
        { "A",  "7",    "V7/iv",                sec, cat, 0.75 },
        { "C#", "dim7", leadingTone ("iv"),     sec, cat, 0.65 },
        { "B",  "7",    "V7/v",                 sec, cat, 0.8 },
        { "D#", "dim7", leadingTone ("v"),      sec, cat, 0.7 },
        { "C",  "7",    "V7/" + bVI,            sec, cat, 0.7 },
        { "E",  "dim7", leadingTone (bVI),      sec, cat, 0.6 },
        { "D",  "7",    "V7/" + bVII,           sec, cat, 0.65 },
        { "F#", "dim7", leadingTone (bVII),     sec, cat, 0.55 },
        { "F",  "7",    "V7/N",                 sec, cat, 0.7 },
    });
}

TEST (SecondaryDominants, KeysWithAccidentalsNameEveryRootTheirOwnWay)
{
    // The row order matches C major, so index 1 is the leading-tone chord of ii and index 10 is
    // V7/N.
    const auto fMajor = suggestSecondaryDominantsByDegree (key ("F", "major"));
    ASSERT_EQ (fMajor.size(), 11u);
    EXPECT_EQ (fMajor[1].root, "Gb");   // vii°7/ii: the leading tone of G, named with a flat
    EXPECT_EQ (fMajor[1].display, "Gb" + diminishedSign + "7");
    EXPECT_EQ (fMajor[10].root, "Db");
    EXPECT_EQ (fMajor[10].display, "Db7");

    // The same rows in D major are spelled with sharps, D# and A#.
    const auto dMajor = suggestSecondaryDominantsByDegree (key ("D", "major"));
    EXPECT_EQ (dMajor[1].root, "D#");
    EXPECT_EQ (dMajor[10].root, "A#");
}

TEST (SecondaryDominants, EveryModeOtherThanMajorUsesTheMinorTargets)
{
    // "Major" with a capital letter does not count as major, so its first row is the minor table's
    // dominant of flat + "III".
    for (const auto* mode : { "minor", "dorian", "Major" })
    {
        SCOPED_TRACE (mode);
        const auto list = suggestSecondaryDominantsByDegree (key ("A", mode));
        ASSERT_EQ (list.size(), 11u);
        EXPECT_EQ (list[0].numeral, "V7/" + flatSign + "III");
    }
}

} // namespace harvane
