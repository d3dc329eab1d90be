/*
 * Checks that diatonicChordContaining picks, from a key's own chords, one that holds every given
 * pitch class. The bass note chooses among the chords that fit and also sets the inversion. Each
 * case gives a key, the pitch classes, a MIDI bass note (-1 for none), and the expected root,
 * quality and inversion. The last two checks show that when no chord fits, the root comes back
 * empty.
 */
#include "theory/DiatonicFallback.h"
#include "theory/KeyFixtures.h"

#include <gtest/gtest.h>

using namespace harvane;

namespace
{
    using harvane::testing::cMajor;
}

TEST (DiatonicFallback, FindsTheKeysChordHoldingTheTones)
{
    struct Case
    {
        const char* what;
        KeyInfo key;
        std::vector<int> pitchClasses;
        int bassNote;
        const char* root;
        const char* quality;
        int inversion;
    };

    // Bass 57 is pitch class 9, so A minor, with its root in the bass, wins. Bass 64 is pitch
    // class 4, the third of C, which gives inversion 1. With no bass, {0, 4} fits both C major and
    // A minor, and the first fitting row, C, is returned.
    const Case cases[] = {
        { "first fitting row wins without a bass", cMajor, { 0, 4 }, -1, "C", "maj", 0 },
        { "the root in the bass beats a third in the bass", cMajor, { 0, 4, 9 }, 57, "A", "min", 0 },
        { "the bass gives the inversion", cMajor, { 0, 4, 7 }, 64, "C", "maj", 1 },
        { "only the dominant of IV holds a flat seventh", cMajor, { 0, 4, 10 }, -1, "C", "7", 0 },
        { "minor keys use the major dominant", KeyInfo { "A", "minor" }, { 8, 11 }, -1, "E", "maj", 0 },
        { "roots are spelled for the key", KeyInfo { "Eb", "major" }, { 3, 7 }, -1, "Eb", "maj", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto chord = diatonicChordContaining (c.key, c.pitchClasses, c.bassNote);
        EXPECT_EQ (chord.root, c.root);
        EXPECT_EQ (chord.quality, c.quality);
        EXPECT_EQ (chord.inversion, c.inversion);
        EXPECT_TRUE (chord.extensions.isEmpty());
    }

    // A lone pitch class gives no chord even with a bass note, and in C major no chord holds both
    // 1 and 2.
    EXPECT_TRUE (diatonicChordContaining (cMajor, { 0 }, 60).root.isEmpty());
    EXPECT_TRUE (diatonicChordContaining (cMajor, { 1, 2 }, -1).root.isEmpty());
}
