/*
 * Checks that recogniseHeldChord names a set of held pitch classes as root, quality, extensions
 * and inversion in a key, and that heldChordSignature joins those into one string. The table rows
 * carry their own expectations. Separate tests cover one or no notes, and how inversionForBass
 * turns a bass pitch class into an inversion.
 */
#include "ui/picker/HeldChordRecognition.h"
#include "theory/KeyFixtures.h"

#include <gtest/gtest.h>

using namespace harvane;

namespace
{
    // One held chord: its pitch classes with C as 0, the lowest note's pitch class or -1, the key,
    // and the expected result.
    struct HeldCase
    {
        const char* what;
        std::vector<int> pitchClasses;
        int bass;
        KeyInfo key;
        const char* root;
        const char* quality;
        juce::StringArray extensions;
        int inversion;
        const char* signature;
    };

    using harvane::testing::cMajor;
    const KeyInfo fMajor { "F", "major", 1.0 };

    // Signatures join root, quality, extensions and inversion with bars, so "C|maj||1" has no
    // extensions.
    const HeldCase heldCases[] = {
        { "C E G with C lowest", { 0, 4, 7 }, 0, cMajor, "C", "maj", {}, 0, "C|maj||0" },
        { "C E G with E lowest", { 0, 4, 7 }, 4, cMajor, "C", "maj", {}, 1, "C|maj||1" },
        { "C E G with G lowest", { 0, 4, 7 }, 7, cMajor, "C", "maj", {}, 2, "C|maj||2" },
        { "no lowest note known", { 0, 4, 7 }, -1, cMajor, "C", "maj", {}, 0, "C|maj||0" },
        { "a seventh in the bass: third inversion", { 0, 4, 7, 10 }, 10, cMajor, "C", "7", {}, 3, "C|7||3" },
        { "spelled for the key", { 1, 5, 8 }, 1, fMajor, "Db", "maj", {}, 0, "Db|maj||0" },
    };
}

TEST (HeldChordRecognition, NamesTheHeldChordInTheInversionItsLowestNoteGives)
{
    for (const auto& c : heldCases)
    {
        SCOPED_TRACE (c.what);
        const auto chord = recogniseHeldChord (c.pitchClasses, c.bass, c.key);
        EXPECT_EQ (chord.root, c.root);
        EXPECT_EQ (chord.quality, c.quality);
        EXPECT_EQ (chord.extensions, c.extensions);
        EXPECT_EQ (chord.inversion, c.inversion);
        EXPECT_EQ (heldChordSignature (chord), c.signature);
    }
}

TEST (HeldChordRecognition, ASingleNoteNamesNoChord)
{
    EXPECT_TRUE (recogniseHeldChord ({ 4 }, 4, cMajor).root.isEmpty());
    EXPECT_TRUE (recogniseHeldChord ({}, -1, cMajor).root.isEmpty());
}

TEST (HeldChordRecognition, TensionsCountAsChordTonesForTheInversionAndForeignBassesDoNot)
{
    // In C7 with a 9, pitch class 2 is the ninth and counts as a chord tone, giving 4; over plain
    // C major the same D is foreign and leaves 0.
    EXPECT_EQ (inversionForBass (Chord ("C", "7", { "9" }), 2), 4);
    EXPECT_EQ (inversionForBass (Chord ("C", "maj"), 2), 0);
    EXPECT_EQ (inversionForBass (Chord ("C", "maj"), 0), 0);
}
