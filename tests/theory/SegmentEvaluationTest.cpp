#include "DetectionFixtures.h"
#include "theory/KeyFixtures.h"

#include <gtest/gtest.h>

using namespace harvane;
using namespace harvane::fixtures;

namespace
{
    DetectionSlice sliceOf (std::vector<int> pitchClasses, int lowestNote)
    {
        DetectionSlice slice;
        slice.pitchClasses = std::move (pitchClasses);
        slice.lowestNote = lowestNote;
        return slice;
    }

    using harvane::testing::cMajor;
}

TEST (SegmentEvaluation, SliceChordTakesItsInversionFromTheLowestNote)
{
    struct Case
    {
        const char* what;
        DetectionSlice slice;
        KeyInfo key;
        bool ignoreExtensions;
        const char* root;
        const char* quality;
        juce::StringArray extensions;
        int inversion;
        std::vector<int> pitchClasses;
    };

    const Case cases[] = {
        { "third in the bass", sliceOf ({ 0, 4, 7 }, 64), cMajor, false, "C", "maj", {}, 1, { 4, 0, 7 } },
        { "fifth in the bass", sliceOf ({ 0, 4, 7 }, 55), cMajor, false, "C", "maj", {}, 2, { 7, 0, 4 } },
        { "seventh in the bass", sliceOf ({ 7, 11, 2, 5 }, 53), cMajor, false, "G", "7", {}, 3, { 5, 7, 11, 2 } },
        { "a bass outside the chord leaves root position", sliceOf ({ 0, 4, 7, 5 }, 65), cMajor, false,
          "C", "maj", { "11" }, 0, { 5, 0, 4, 7 } },
        { "extensions dropped on request", sliceOf ({ 0, 4, 7, 10, 2 }, 48), cMajor, true, "C", "7", {}, 0,
          { 0, 4, 7, 10, 2 } },
        { "root spelled for the key", sliceOf ({ 1, 5, 8 }, 61), KeyInfo { "F", "major" }, false,
          "Db", "maj", {}, 0, { 1, 5, 8 } },
        { "no lowest note: no bass", sliceOf ({ 0, 4, 7 }, -1), cMajor, false, "C", "maj", {}, 0, { 0, 4, 7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto chord = chordFromSlice (c.slice, c.key, c.ignoreExtensions);
        EXPECT_EQ (chord.root, c.root);
        EXPECT_EQ (chord.quality, c.quality);
        EXPECT_EQ (chord.extensions, c.extensions);
        EXPECT_EQ (chord.inversion, c.inversion);
        EXPECT_EQ (chord.pitchClasses, c.pitchClasses);
        EXPECT_TRUE (chord.bass.isEmpty());
    }

    const auto plain = chordFromSlice (sliceOf ({ 0, 4, 7, 10, 2 }, 48), cMajor, true);
    EXPECT_EQ (plain.display, "C7");
}

TEST (SegmentEvaluation, OneNoteOrNoneIsNoChord)
{
    EXPECT_TRUE (chordFromSlice (sliceOf ({}, -1), cMajor, false).root.isEmpty());
    EXPECT_TRUE (chordFromSlice (sliceOf ({ 0 }, 60), cMajor, false).root.isEmpty());
}

TEST (SegmentEvaluation, SustainedTriadNamesItsSpan)
{
    const auto ev = evaluatorFor (chord ({ 48, 64, 67 }, 0.0, 2.0), 4, 0.25);
    const auto named = evaluateSegmentChord (ev, 0, 4);
    EXPECT_EQ (named.display, "C");
    EXPECT_TRUE (evaluateSegmentChord (ev, 2, 2).root.isEmpty());
}

TEST (SegmentEvaluation, AMelodyAloneNamesNoChord)
{
    // An arpeggio that spells C major, one note at a time.
    const auto ev = evaluatorFor ({ note (60, 0.0, 0.5), note (64, 0.5, 1.0), note (67, 1.0, 1.5),
                                    note (72, 1.5, 2.0) },
                                  4, 0.25);

    for (auto threshold : { 0.5, 0.25, 0.0 })
    {
        auto atPrecision = ev;
        atPrecision.weightThreshold = threshold;
        EXPECT_TRUE (evaluateSegmentChord (atPrecision, 0, 4).root.isEmpty());
    }
}

TEST (SegmentEvaluation, AnticipatedChordDoesNotColourTheSpanBeforeIt)
{
    // C major for two beats; F major struck an eighth-of-a-beat early, a 16th before beat 2.
    const auto notes = join ({ chord ({ 60, 64, 67 }, 0.0, 2.0), chord ({ 53, 57, 60 }, 1.75, 4.0) });

    const auto balanced = evaluateSegmentChord (evaluatorFor (notes, 8, 0.25), 0, 4);
    EXPECT_EQ (balanced.display, "C");
    EXPECT_EQ (balanced.inversion, 0);

    // Detailed keeps every overlapping note: the span's bass becomes F and the C slices disagree.
    EXPECT_TRUE (evaluateSegmentChord (evaluatorFor (notes, 8, 0.0), 0, 4).root.isEmpty());
}

TEST (SegmentEvaluation, BriefPassingToneDoesNotChangeTheRoot)
{
    // C major over E held for two beats; a passing A for a 16th turns the full set into Am7.
    const auto notes = join ({ chord ({ 52, 60, 67 }, 0.0, 2.0), { note (69, 0.5, 0.75) } });

    const auto balanced = evaluateSegmentChord (evaluatorFor (notes, 4, 0.25), 0, 4);
    EXPECT_EQ (balanced.root, "C");
    EXPECT_EQ (balanced.quality, "maj");
    EXPECT_EQ (balanced.inversion, 1);

    // Without weighting the span holds Am7, which the plain C slices around it contradict.
    EXPECT_TRUE (evaluateSegmentChord (evaluatorFor (notes, 4, 0.0), 0, 4).root.isEmpty());
}

TEST (SegmentEvaluation, BroadPrecisionToleratesAMinorityOfOtherChords)
{
    // Three slices of C major, then one of F major: one disagreement among four full slices.
    const auto notes = join ({ chord ({ 60, 64, 67 }, 0.0, 1.5), chord ({ 53, 57, 60 }, 1.5, 2.0) });
    const std::vector<int> chosen { 0, 4, 7, 5, 9 };

    EXPECT_TRUE (isSegmentChordConsistent (evaluatorFor (notes, 4, 0.5, true), 0, 4, chosen, "C"));
    EXPECT_FALSE (isSegmentChordConsistent (evaluatorFor (notes, 4, 0.25), 0, 4, chosen, "C"));
    EXPECT_FALSE (isSegmentChordConsistent (evaluatorFor (notes, 4, 0.0), 0, 4, chosen, "C"));
    EXPECT_TRUE (isSegmentChordConsistent (evaluatorFor (notes, 4, 0.0), 0, 4, chosen, {}));
}

TEST (SegmentEvaluation, SpansAtTheMinimumChordLengthSkipTheConsistencyTest)
{
    const auto notes = join ({ chord ({ 60, 64, 67 }, 0.0, 0.5), chord ({ 53, 57, 60 }, 0.5, 1.0) });
    const std::vector<int> chosen { 0, 4, 7, 5, 9 };

    EXPECT_FALSE (isSegmentChordConsistent (evaluatorFor (notes, 2, 0.25, false, 1), 0, 2, chosen, "C"));
    EXPECT_TRUE (isSegmentChordConsistent (evaluatorFor (notes, 2, 0.25, false, 2), 0, 2, chosen, "C"));

    // A whole bar shorter than two minimum chords is one chord whatever is inside it; a span of
    // the same length that is not a whole bar is still checked.
    auto bar = evaluatorFor (notes, 6, 0.25, false, 4);
    bar.slicesPerBar = 6;
    EXPECT_TRUE (isSegmentChordConsistent (bar, 0, 6, chosen, "C"));
    bar.slicesPerBar = 8;
    EXPECT_FALSE (isSegmentChordConsistent (bar, 0, 6, chosen, "C"));
}
