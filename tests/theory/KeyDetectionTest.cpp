#include "theory/KeyDetection.h"

#include <gtest/gtest.h>

namespace harvane
{

namespace
{
    std::vector<Chord> progression (std::initializer_list<std::pair<const char*, const char*>> chords)
    {
        std::vector<Chord> result;

        for (const auto& [root, quality] : chords)
            result.emplace_back (root, quality);

        return result;
    }
}

TEST (KeyDetection, FindsTheKeyThatBestHoldsTheProgression)
{
    struct Case
    {
        const char* description;
        std::vector<Chord> chords;
        const char* root;
        const char* mode;
        double score;
    };

    const Case cases[] =
    {
        { "I IV V I",                 progression ({ { "C", "maj" }, { "F", "maj" }, { "G", "maj" }, { "C", "maj" } }), "C", "major", 0.65 },
        { "i iv V i (V is not the natural-minor v)",
                                      progression ({ { "A", "min" }, { "D", "min" }, { "E", "maj" }, { "A", "min" } }), "A", "minor", 0.58 },
        { "a lone minor chord",       progression ({ { "A", "min" } }),                                              "A", "minor", 1.0 },
        { "flat tonics come back with sharp names",
                                      progression ({ { "Bb", "maj" } }),                                             "A#", "major", 1.0 },
        { "seventh chords only touch the degrees; the earliest candidate wins the tie",
                                      progression ({ { "D", "min7" }, { "G", "7" }, { "C", "maj7" } }),              "C", "major", 0.12 },
        { "ii V i in minor",          progression ({ { "D", "dim" }, { "G", "min" }, { "C", "min" } }),              "C", "minor", 4.0 / 7.5 },
        { "a rest earns no opening bonus; the earliest tied key wins",
                                      progression ({ { "", "" }, { "C", "maj" } }),                                  "C", "major", 0.26 },
        { "an opening minor tonic outweighs its relative major",
                                      progression ({ { "E", "min" }, { "C", "maj" }, { "G", "maj" }, { "D", "maj" } }), "E", "minor", 0.65 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto key = detectKeyFromChords (c.chords);
        EXPECT_EQ (key.root.toStdString(), c.root);
        EXPECT_EQ (key.mode.toStdString(), c.mode);
        EXPECT_NEAR (key.score, c.score, 1.0e-9);
    }
}

TEST (KeyDetection, EmptyProgressionFallsBackToCMajorWithNoConfidence)
{
    const auto key = detectKeyFromChords ({});
    EXPECT_EQ (key.root, "C");
    EXPECT_EQ (key.mode, "major");
    EXPECT_EQ (key.score, 0.0);
}

} // namespace harvane
