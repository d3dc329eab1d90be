#include "DetectionFixtures.h"

#include "theory/CompositionSearch.h"

#include <gtest/gtest.h>

#include <random>

using namespace harvane;
using namespace harvane::fixtures;

TEST (CompositionSearch, CompositionsComeLongestFirst)
{
    BarContext context;
    context.allLengths = { 8, 6, 4, 3, 2, 1 };
    context.allowedLengths = { 8, 6, 4 };

    const auto& all = compositionsOf (context, 8, true);
    EXPECT_EQ (all.size(), 114u);
    const std::vector<Composition> firstFew { { 8 }, { 6, 2 }, { 6, 1, 1 }, { 4, 4 }, { 4, 3, 1 }, { 4, 2, 2 } };
    EXPECT_EQ (std::vector<Composition> (all.begin(), all.begin() + 6), firstFew);
    EXPECT_EQ (all.back(), (Composition { 1, 1, 1, 1, 1, 1, 1, 1 }));

    // Seven slices cannot be cut into 8, 6 and 4: the bar stays whole.
    EXPECT_EQ (compositionsOf (context, 7, false), std::vector<Composition> { { 7 } });
}

TEST (CompositionSearch, DynamicProgrammingChoosesWhatTryingEveryCuttingChooses)
{
    // Random chord changes on an eighth-note grid, in bars of up to 16 slices: the search used for
    // long bars must agree with the exhaustive one, ties included, also for a bar that starts off
    // the beat of the grid (beats and groups count from the bar line, not from the material).
    std::mt19937 random (20261213);
    const std::vector<std::vector<int>> chords { { 48, 64, 67 }, { 53, 65, 69 }, { 55, 62, 71, 65 },
                                                          { 57, 60, 64 }, { 50, 65, 69, 72 }, { 60 } };

    for (int trial = 0; trial < 200; ++trial)
    {
        const auto barSlices = 2 + (int) (random() % 13);
        const auto first = random() % 2 == 0 ? 0 : 3;
        const auto end = first + barSlices;
        std::vector<TimedNote> notes;

        for (int s = first; s < end;)
        {
            const auto length = 1 + (int) (random() % 4);
            const auto& pitches = chords[random() % chords.size()];

            if (random() % 5 != 0)
                for (auto n : pitches)
                    notes.push_back (note (n, s * 0.5, juce::jmin (end, s + length) * 0.5));

            s += length;
        }

        const auto precision = precisionParameters ((int) (random() % 3));
        BarContext context;
        context.evaluator = evaluatorFor (notes, end, precision.weightThreshold,
                                          precision.majorityConsistency, 1 + (int) (random() % 3));
        context.slicesPerBar = barSlices;
        context.multiGroup = random() % 2 == 0;
        context.groupMarks[3] = context.groupMarks[7] = true;
        context.allLengths = { 8, 6, 4, 3, 2, 1 };
        context.allowedLengths = random() % 2 == 0 ? context.allLengths : std::vector<int> { 8, 4, 2 };
        context.segmentPenalty = precision.segmentPenalty;
        context.pickupSlice = random() % 3 == 0 ? first + (int) (random() % (unsigned) barSlices) : -1;

        const auto pickupInside = first < context.pickupSlice;
        SegmentChordMemo memo (context.evaluator);
        SCOPED_TRACE (trial);
        EXPECT_EQ (bestCompositionByDynamicProgramming (context, memo, first, end, pickupInside),
                   bestCompositionByEnumeration (context, memo, first, end, pickupInside));
    }
}
