/*
 * Checks KeyInfo's defaults and display name. It also checks that keyPrefersFlats, as member and
 * free function alike, decides flat spelling from the tonic text and mode exactly as written.
 */
#include "theory/KeyInfo.h"

#include <gtest/gtest.h>

namespace harvane
{

TEST (KeyInfo, UntouchedKeyIsCMajorWithNoConfidence)
{
    const KeyInfo key;
    EXPECT_EQ (key.root, "C");
    EXPECT_EQ (key.mode, "major");
    EXPECT_EQ (key.score, 0.0);
    EXPECT_EQ (key.getDisplayName(), "C major");
    EXPECT_EQ ((KeyInfo { "F#", "minor", 1.0 }.getDisplayName()), "F# minor");
}

TEST (KeyInfo, FlatKeysAreRecognisedByTonicAsWritten)
{
    struct Case { const char* root; const char* mode; bool prefersFlats; };

    // Exactly "major" selects the major list and any other mode text the minor one, so C Major
    // prefers flats like C minor. Tonics are matched as exact text, so A#, D#, bb and the empty
    // tonic give false.
    const Case cases[] =
    {
        { "C",  "major", false },
        { "C",  "minor", true },
        { "A",  "minor", false },
        { "F#", "major", false },
        { "F",  "major", true },
        { "Gb", "major", true },
        { "Db", "major", true },
        { "D",  "major", false },
        { "D",  "minor", true },
        { "Ab", "minor", true },
        { "Db", "minor", false },
        { "A#", "major", false },   // the sharp spelling of a flat key is not recognised
        { "D#", "minor", false },
        { "bb", "minor", false },   // names are compared exactly
        { "C",  "Major", true },    // only exactly "major" uses the major list
        { "",   "major", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.root) + " " + c.mode);
        const KeyInfo key { c.root, c.mode };
        EXPECT_EQ (key.keyPrefersFlats(), c.prefersFlats);
        EXPECT_EQ (keyPrefersFlats (key), c.prefersFlats);
    }
}

} // namespace harvane
