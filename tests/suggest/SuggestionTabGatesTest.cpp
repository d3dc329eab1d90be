/*
 * Checks the three gates that decide whether the tritone, deceptive and polychord tabs are offered
 * after a progression's last chord, and the order distinctSuggestionTypes gives to the types found
 * in a list. The gates look at the last chord's root, quality, numeral and chosen category against
 * the key. The ordering test builds suggestions that differ only in type and score, so each type's
 * rank comes from its scores and, among modes with equal weight, from how close the mode is to the
 * key's own.
 */
#include <gtest/gtest.h>

#include "suggest/ChosenChord.h"
#include "suggest/NumeralGlyphs.h"
#include "suggest/SuggestionExpectations.h"
#include "suggest/SuggestionTabGates.h"

using namespace harvane;
using namespace harvane::testing;

namespace
{
    ChordSuggestion ofType (const juce::String& type, double score)
    {
        return makeSuggestion ("C", "maj", "I", type, "modal", score);
    }
} // namespace

TEST (SuggestionTabGates, TabsAppearOnlyWhenTheLastChordCanUseThem)
{
    const auto cMajor = key ("C", "major");
    const auto aMinor = key ("A", "minor");

    // The category a chord was chosen under matters. E7 chosen as secondary_dominant opens the
    // tritone and deceptive tabs, but E7 with only the numeral opens none. A rest chosen as SubV7
    // tritone_sub still opens the tritone tab, and a SubV7 of quality maj7 opens tritone but not
    // deceptive.
    const struct
    {
        const char* name;
        KeyInfo key;
        std::vector<Chord> progression;
        bool tritone, deceptive, polychords;
    } cases[] {
        { "empty progression",              cMajor, {},                                                   false, false, false },
        { "G7 is the key's V7",             cMajor, { chosen ("C", "maj"), chosen ("G", "7") },             true,  true,  true },
        { "G triad",                        cMajor, { chosen ("G", "maj") },                               false, false, false },
        { "substitute of quality maj7",     cMajor, { chosen ("Db", "maj7", "SubV7", "tritone_sub") },     true,  false, false },
        { "substitute dominant",            cMajor, { chosen ("Db", "7", "SubV7", "tritone_sub") },        true,  true,  false },
        { "tonic",                          cMajor, { chosen ("C", "maj") },                               false, false, true },
        { "ii7",                            cMajor, { chosen ("D", "min7") },                              false, false, true },
        { "secondary dominant",             cMajor, { chosen ("E", "7", "V7/vi", "secondary_dominant") },  true,  true,  true },
        { "E7 not chosen as secondary",     cMajor, { chosen ("E", "7", "V7/vi") },                        false, false, false },
        { "polychord over a dominant",      cMajor, { chosen ("D", "7", "", "polychord") },                false, false, true },
        { "minor tonic",                    aMinor, { chosen ("A", "min") },                               false, false, true },
        { "minor iv",                       aMinor, { chosen ("D", "min") },                               false, false, true },
        { "minor key: ii is not listed",    aMinor, { chosen ("B", "min") },                               false, false, false },
        { "rest",                           cMajor, { chosen ({}, {}, {}, {}) },                                   false, false, false },
        { "rest chosen as a substitute",    cMajor, { chosen ({}, {}, "SubV7", "tritone_sub") },           true,  false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (canSuggestTritoneSub (c.progression, c.key), c.tritone);
        EXPECT_EQ (canSuggestDeceptive (c.progression, c.key), c.deceptive);
        EXPECT_EQ (canSuggestPolychords (c.progression, c.key), c.polychords);
    }
}

TEST (SuggestionTabGates, ModeSectionsComeByStrengthThenByClosenessToTheKey)
{
    // An empty list gives no section types.
    EXPECT_TRUE (distinctSuggestionTypes ({}, key ("C", "major")).isEmpty());

    // Dorian (2 strong) and Lydian (1 strong, 3 medium) both weigh 6; Lydian is closer to Ionian.
    const std::vector<ChordSuggestion> equalWeights {
        ofType ("dorian", 0.8), ofType ("dorian", 0.9), ofType ("lydian", 0.6), ofType ("lydian", 0.8),
        ofType ("lydian", 0.7), ofType ("lydian", 0.55),
    };
    // A score of 0.8 or 0.9 counts 3, and one from 0.55 to 0.75 counts 1. So Dorian gets 3 + 3 and
    // Lydian gets 3 + 1 + 1 + 1, both 6. The tie then goes to the mode that differs from Ionian by
    // fewer steps.
    EXPECT_EQ (distinctSuggestionTypes (equalWeights, key ("C", "major")).joinIntoString (" "), "lydian dorian");

    // Against Aeolian, Dorian shares 6 steps and Lydian 4.
    EXPECT_EQ (distinctSuggestionTypes (equalWeights, key ("A", "minor")).joinIntoString (" "), "dorian lydian");

    // Distant suggestions weigh nothing; a score of exactly 0.75 is medium and 0.5 distant.
    const std::vector<ChordSuggestion> distantOnes {
        ofType ("phrygian", 0.6), ofType ("phrygian", 0.75), ofType ("locrian", 0.5), ofType ("locrian", 0.5),
        ofType ("mixolydian", 0.8), ofType ("mixolydian", 0.1), ofType ("mixolydian", 0.2),
    };
    // Mixolydian gets 3 from its 0.8 alone. Phrygian gets 1 + 1, and Locrian gets 0, since 0.5
    // counts as distant.
    EXPECT_EQ (distinctSuggestionTypes (distantOnes, key ("C", "major")).joinIntoString (" "),
               "mixolydian phrygian locrian");

    // Types that are no mode and weigh the same keep their first appearance.
    const std::vector<ChordSuggestion> notModes { ofType ("secondary", 0.6), ofType ("tonic", 0.6), ofType ("dominant", 0.9) };
    // Dominant (3) leads. Secondary and tonic each weigh 1, and neither is a mode, so they stay in
    // the order they first appear.
    EXPECT_EQ (distinctSuggestionTypes (notModes, key ("C", "major")).joinIntoString (" "), "dominant secondary tonic");
}
