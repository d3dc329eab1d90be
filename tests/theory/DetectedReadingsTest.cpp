/*
 * Tests three passes that reinterpret detected chords in a key: secondary dominants, augmented
 * sixths and Neapolitans. readAll applies them to a copied progression in a fixed order, after
 * which the first chord's root, quality, type, numeral, display, inversion, extensions, id and
 * pitch classes are inspected. Each progression has two chords, the second being where the first
 * moves, because every reading depends on that resolution. A lone chord is also checked, and it
 * gets no reading.
 */
#include "theory/DetectedReadings.h"

#include "theory/Glyphs.h"
#include "theory/KeyFixtures.h"

#include <gtest/gtest.h>

using namespace harvane;

namespace
{
    using harvane::testing::cMajor;
    using harvane::testing::cMinor;

    // Builds a chord as detection might report it; the pitch classes are kept in the given order,
    // which the augmented-sixth cases use with the first entry as the bass.
    Chord detected (const char* root, const char* quality, std::vector<int> pitchClasses = {}, int inversion = 0)
    {
        Chord chord (root, quality);
        chord.pitchClasses = std::move (pitchClasses);
        chord.inversion = inversion;
        return chord;
    }

    // Takes the progression by value, so the caller's vector is left untouched, and runs the three
    // passes in order.
    std::vector<Chord> readAll (std::vector<Chord> progression, const KeyInfo& key)
    {
        markSecondaryDominants (progression, key);
        applyAugmentedSixthReadings (progression, key);
        applyNeapolitanReadings (progression, key);
        return progression;
    }

    // Forms the expected numeral, for example It followed by superscriptPlus and superscriptSix.
    juce::String augmentedSixth (const char* name)
    {
        return juce::String (name) + superscriptPlus + superscriptSix;
    }
}

TEST (DetectedReadings, DominantSeventhsThatResolveToADiatonicDegreeAreSecondaryDominants)
{
    struct Case
    {
        const char* what;
        KeyInfo key;
        Chord chord;
        Chord next;
        bool marked;
    };

    // The two rows in C minor show that the set of target degrees depends on the key: iv is a
    // target there but ii is not.
    const Case cases[] = {
        { "V7/ii to ii", cMajor, detected ("A", "7"), detected ("D", "min"), true },
        { "V7/ii to a listed substitute of ii", cMajor, detected ("A", "7"), detected ("Bb", "maj7"), true },
        { "V7/ii to I is no resolution", cMajor, detected ("A", "7"), detected ("C", "maj"), false },
        { "the key's own V7 is never secondary", cMajor, detected ("G", "7"), detected ("C", "maj"), false },
        { "V7/vi to vi", cMajor, detected ("E", "7"), detected ("A", "min"), true },
        { "V7/vi up a semitone to IV (deceptive)", cMajor, detected ("E", "7"), detected ("F", "maj"), true },
        { "a triad is not a dominant seventh", cMajor, detected ("A", "maj"), detected ("D", "min"), false },
        { "a rest after it resolves nothing", cMajor, detected ("A", "7"), Chord(), false },
        { "minor key targets: V7/iv to iv", cMinor, detected ("C", "7"), detected ("F", "min"), true },
        { "minor key: V7/ii is no target", cMinor, detected ("A", "7"), detected ("D", "min"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The chord under test comes first and its resolution second.
        std::vector<Chord> progression { c.chord, c.next };
        markSecondaryDominants (progression, c.key);
        EXPECT_EQ (progression[0].type == "secondary_dominant", c.marked);
        // The second chord has nothing after it, so it must never be marked.
        EXPECT_TRUE (progression[1].type.isEmpty());
    }
}

TEST (DetectedReadings, AugmentedSixthsInMinorAreRespelledOnTheFlatSixth)
{
    struct Case
    {
        const char* what;
        KeyInfo key;
        std::vector<int> pitchClasses;
        const char* quality;   // nullptr: left alone
        const char* numeral;
    };

    // Ab 8, C 0, D 2, Eb 3, F# 6.
    const Case cases[] = {
        { "Italian", cMinor, { 8, 0, 6 }, "it6", "It" },
        { "German", cMinor, { 8, 0, 3, 6 }, "ger6", "Ger" },
        { "French", cMinor, { 8, 0, 2, 6 }, "fr6", "Fr" },
        { "both fifth and fourth: no reading", cMinor, { 8, 0, 2, 3, 6 }, nullptr, nullptr },
        { "not on the flat sixth in the bass", cMinor, { 0, 8, 6 }, nullptr, nullptr },
        { "major keys have no augmented-sixth reading", cMajor, { 8, 0, 6 }, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Detection names Ab C F# as Ab7 without its fifth, spelled with a sharp.
        auto chord = detected ("G#", "7", c.pitchClasses, 2);
        // The stray #9 extension is set so the test can show the reading clears it.
        chord.extensions = { "#9" };
        // The id is saved before the passes run, to check that the reading keeps the chord's
        // identity.
        const auto id = chord.id;
        // G major follows because it is the dominant of C, and an augmented sixth must resolve to
        // the dominant or the tonic.
        const auto progression = readAll ({ chord, detected ("G", "maj") }, c.key);

        // When no reading applies, the spelling stays G# and the type is not chromatic.
        if (c.quality == nullptr)
        {
            EXPECT_EQ (progression[0].root, "G#");
            EXPECT_NE (progression[0].type, "chromatic");
            continue;
        }

        // A reading respells the root as Ab, replaces the quality, clears the extensions, returns
        // the chord to root position and sets the augmented-sixth display.
        EXPECT_EQ (progression[0].root, "Ab");
        EXPECT_EQ (progression[0].quality, c.quality);
        EXPECT_TRUE (progression[0].extensions.isEmpty());
        EXPECT_EQ (progression[0].inversion, 0);
        EXPECT_EQ (progression[0].display, "Ab" + superscriptPlus + superscriptSix);
        EXPECT_EQ (progression[0].type, "chromatic");
        EXPECT_EQ (progression[0].numeral, augmentedSixth (c.numeral));
        EXPECT_EQ (progression[0].id, id);
        // The detected pitch classes are left exactly as they were.
        EXPECT_EQ (progression[0].pitchClasses, c.pitchClasses);
    }
}

TEST (DetectedReadings, AugmentedSixthMustResolveToDominantOrTonic)
{
    // The same Ab-C-F# sound is read as Italian when it moves to the tonic C minor.
    const auto toTonic = readAll ({ detected ("Ab", "7", { 8, 0, 6 }), detected ("C", "min") }, cMinor);
    EXPECT_EQ (toTonic[0].quality, "it6");

    // When it moves to F minor, the iv, it keeps its plain seventh quality.
    const auto toFour = readAll ({ detected ("Ab", "7", { 8, 0, 6 }), detected ("F", "min") }, cMinor);
    EXPECT_EQ (toFour[0].quality, "7");
}

TEST (DetectedReadings, NeapolitanInMinorMovesToTheDominant)
{
    struct Case
    {
        const char* what;
        KeyInfo key;
        Chord chord;
        Chord next;
        const char* numeral;   // empty: left alone
    };

    // A Db major in C minor is Neapolitan only when it moves to V7 or to the leading-tone
    // diminished seventh; in first inversion its numeral is N6.
    const Case cases[] = {
        { "to V7", cMinor, detected ("Db", "maj"), detected ("G", "7"), "N" },
        { "first inversion", cMinor, detected ("Db", "maj", {}, 1), detected ("G", "7"), "N6" },
        { "to the leading-tone diminished seventh", cMinor, detected ("Db", "maj"), detected ("B", "dim7"), "N" },
        { "to the tonic is no Neapolitan", cMinor, detected ("Db", "maj"), detected ("C", "min"), "" },
        { "major keys have none", cMajor, detected ("Db", "maj"), detected ("G", "7"), "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto progression = readAll ({ c.chord, c.next }, c.key);
        EXPECT_EQ (progression[0].numeral, c.numeral);
        // The type is chromatic exactly when a numeral is expected, and otherwise stays empty.
        EXPECT_EQ (progression[0].type, juce::String (c.numeral).isEmpty() ? "" : "chromatic");
    }
}

TEST (DetectedReadings, ASingleChordIsLeftAsItIs)
{
    for (const auto& key : { cMajor, cMinor })
    {
        // With no following chord there is nothing to resolve to, so even augmented-sixth pitch
        // classes stay a plain seventh with an empty type in either key.
        const auto progression = readAll ({ detected ("Ab", "7", { 8, 0, 6 }) }, key);
        EXPECT_EQ (progression[0].quality, "7");
        EXPECT_TRUE (progression[0].type.isEmpty());
    }
}
