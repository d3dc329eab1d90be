#include "theory/KeySignatures.h"

#include "KeyFixtures.h"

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

    EXPECT_EQ (keySignatureTonicName (-2, "major"), "Bb");
    EXPECT_EQ (keySignatureTonicName (20, "minor"), "G#");
}

TEST (KeySignatures, KeysNameTheirChromaticRootsTheirOwnWay)
{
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

} // namespace harvane
