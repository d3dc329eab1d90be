/*
 * Checks the ten hybrid chords that `suggestHybridChords` gives for a key. Five are upper chords
 * over the key's dominant bass, labelled "Hyb V7"; five are over its subdominant bass, labelled
 * "Hyb IV". All ten score 0.55. The tests pin the order, the slash-chord display, the bass and the
 * spelling of each upper root.
 */
#include <gtest/gtest.h>

#include "suggest/HybridChords.h"
#include "SuggestionExpectations.h"

namespace harvane
{

using testing::expectSuggestions;
using testing::key;

TEST (HybridChords, CMajorOffersTheTenHybridsOverGAndF)
{
    // The key alone decides the list; no progression is passed.
    const auto hybrids = suggestHybridChords (key ("C", "major"));

    expectSuggestions (hybrids, {
        { "A", "min",  "Hyb V7", "hybrid_v7", "chromatic", 0.55 },
        { "D", "min",  "Hyb V7", "hybrid_v7", "chromatic", 0.55 },
        { "D", "min7", "Hyb V7", "hybrid_v7", "chromatic", 0.55 },
        { "F", "maj",  "Hyb V7", "hybrid_v7", "chromatic", 0.55 },
        { "F", "maj7", "Hyb V7", "hybrid_v7", "chromatic", 0.55 },
        { "C", "maj",  "Hyb IV", "hybrid_iv", "chromatic", 0.55 },
        { "E", "min",  "Hyb IV", "hybrid_iv", "chromatic", 0.55 },
        { "G", "maj",  "Hyb IV", "hybrid_iv", "chromatic", 0.55 },
        { "C", "maj7", "Hyb IV", "hybrid_iv", "chromatic", 0.55 },
        { "E", "min7", "Hyb IV", "hybrid_iv", "chromatic", 0.55 },
    });

    // Each display is the upper chord, a slash, and the bass.
    const char* displays[] { "Am/G", "Dm/G", "Dm7/G", "F/G", "Fmaj7/G", "C/F", "Em/F", "G/F", "Cmaj7/F", "Em7/F" };

    for (size_t i = 0; i < hybrids.size(); ++i)
    {
        SCOPED_TRACE ((int) i);
        EXPECT_EQ (hybrids[i].display, displays[i]);
        // The first five rows are the V7 family over G, the last five the IV family over F.
        EXPECT_EQ (hybrids[i].bass, i < 5 ? "G" : "F");
        EXPECT_EQ (hybrids[i].inversion, 0);
        EXPECT_FALSE (hybrids[i].insertBefore);
        // Hybrids carry no upper root, no variants and no insert-before flag; the upper chord is
        // in `root` and `quality`.
        EXPECT_TRUE (hybrids[i].upperRoot.isEmpty());
        EXPECT_TRUE (hybrids[i].variants.empty());
    }
}

TEST (HybridChords, UpperRootsAreSpelledAsInTheMajorKeyOfTheBass)
{
    // Bass and the five upper roots of each family.
    const struct { const char* root; const char* mode; const char* bassV; const char* upperV[5];
                   const char* bassIV; const char* upperIV[5]; } cases[] {
        // F major: C major names with sharps, but the whole step below the bass is Bb.
        { "F", "major", "C", { "D", "G", "G", "Bb", "Bb" }, "Bb", { "F", "A", "C", "F", "A" } },
        // E minor: over A the upper roots read as in A major.
        { "E", "minor", "B", { "C#", "F#", "F#", "A", "A" }, "A", { "E", "G#", "B", "E", "G#" } },
        // C minor: flat key, yet G major names its upper roots with sharps.
        { "C", "minor", "G", { "A", "D", "D", "F", "F" }, "F", { "C", "E", "G", "C", "E" } },
        { "Eb", "major", "Bb", { "C", "F", "F", "Ab", "Ab" }, "Ab", { "Eb", "G", "Bb", "Eb", "G" } },
        { "F#", "major", "C#", { "D#", "G#", "G#", "B", "B" }, "B", { "F#", "A#", "C#", "F#", "A#" } },
    };

    // Each key checks the bass and the five upper roots of both families.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.root) + " " + c.mode);
        const auto hybrids = suggestHybridChords (key (c.root, c.mode));
        ASSERT_EQ (hybrids.size(), 10u);

        // Rows i and i + 5 are the same shape within their family.
        for (size_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ (hybrids[i].bass, c.bassV);
            EXPECT_EQ (hybrids[i].root, c.upperV[i]) << "V7 shape " << i;
            EXPECT_EQ (hybrids[i + 5].bass, c.bassIV);
            EXPECT_EQ (hybrids[i + 5].root, c.upperIV[i]) << "IV shape " << i;
        }
    }
}

TEST (HybridChords, BassNotesFollowAFlatKeysSpelling)
{
    // Ab major gives flat basses, Eb and Db, and the upper roots follow them: the first hybrid
    // reads Fm/Eb, the last Cm7/Db.
    const auto hybrids = suggestHybridChords (key ("Ab", "major"));
    EXPECT_EQ (hybrids.front().bass, "Eb");
    EXPECT_EQ (hybrids.front().display, "Fm/Eb");
    EXPECT_EQ (hybrids.back().bass, "Db");
    EXPECT_EQ (hybrids.back().display, "Cm7/Db");
}

} // namespace harvane
