/*
 * Checks detectKeyFromChords, which scores keys against a chord progression and returns the best
 * tonic, mode and score. The cases cover diatonic and borrowed chords, seventh chords, rests and
 * ties between keys. They also cover naming the tonic by its key signature, and the empty fallback
 * of C major with score 0.
 */
#include "theory/KeyDetection.h"

#include "theory/NoteNames.h"

#include <gtest/gtest.h>

namespace harvane
{

namespace
{
    // Builds Chords from (root, quality) text pairs in order, so each case reads as the
    // progression it tests.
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

    // Scores are compared within 1e-9, so each expected value pins the scoring exactly, and any
    // change to the weights must be reflected in these numbers.
    const Case cases[] =
    {
        { "I IV V I",                 progression ({ { "C", "maj" }, { "F", "maj" }, { "G", "maj" }, { "C", "maj" } }), "C", "major", 0.65 },
        { "i iv V i (V is not the natural-minor v)",
                                      progression ({ { "A", "min" }, { "D", "min" }, { "E", "maj" }, { "A", "min" } }), "A", "minor", 0.58 },
        { "a lone minor chord",       progression ({ { "A", "min" } }),                                              "A", "minor", 1.0 },
        { "a flat key keeps its key-signature name",
                                      progression ({ { "Bb", "maj" } }),                                             "Bb", "major", 1.0 },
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

TEST (KeyDetection, TheTonicIsNamedAsItsKeySignatureWhateverTheChordsSpelling)
{
    // Each key's own I IV V I (or i iv i) written with sharps only: the name must come from the
    // key, not from how the chords happen to be spelled.
    const char* const major[] { "C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B" };
    const char* const minor[] { "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B" };

    for (int tonic = 0; tonic < 12; ++tonic)
    {
        // The chords are always spelled with sharps, and the sum may pass 11, which
        // noteNameForPitchClass wraps. For tonic 3 the major progression reads D#, G#, A#, D#, yet
        // the key must come out as Eb.
        const auto name = [tonic] (int above) { return noteNameForPitchClass (tonic + above, false); };
        SCOPED_TRACE (name (0));

        const std::vector<Chord> inMajor { { name (0), "maj" }, { name (5), "maj" }, { name (7), "maj" }, { name (0), "maj" } };
        const std::vector<Chord> inMinor { { name (0), "min" }, { name (5), "min" }, { name (0), "min" } };

        const auto majorKey = detectKeyFromChords (inMajor);
        EXPECT_EQ (majorKey.root.toStdString(), major[tonic]);
        EXPECT_EQ (majorKey.mode, "major");
        EXPECT_NEAR (majorKey.score, 0.65, 1.0e-9);

        const auto minorKey = detectKeyFromChords (inMinor);
        EXPECT_EQ (minorKey.root.toStdString(), minor[tonic]);
        EXPECT_EQ (minorKey.mode, "minor");
    }
}

TEST (KeyDetection, EmptyProgressionFallsBackToCMajorWithNoConfidence)
{
    // With nothing to score, the result matches an untouched KeyInfo: C major with score 0.
    const auto key = detectKeyFromChords ({});
    EXPECT_EQ (key.root, "C");
    EXPECT_EQ (key.mode, "major");
    EXPECT_EQ (key.score, 0.0);
}

} // namespace harvane
