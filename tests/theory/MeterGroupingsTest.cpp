/*
 * Tests how a meter is split into beat groups. beatGroupingForMeter gives the usual grouping, and
 * makeTimeSigGrouping lists the groupings offered for a meter, default first.
 * effectiveBeatGrouping uses a chosen grouping only when it can divide a bar. A BeatGrouping holds
 * a count and a fixed array of sizes; only the first groupCount sizes matter, and equality
 * compares just those.
 */
#include "theory/MeterGroupings.h"
#include "support/BeatGroupings.h"

#include <gtest/gtest.h>

#include <vector>

namespace harvane
{

namespace
{
    using test::grouping;

    // Copies only the counted sizes, in order, so unused slots never reach a comparison.
    std::vector<int> sizesOf (const BeatGrouping& grouping)
    {
        std::vector<int> sizes;

        for (int i = 0; i < grouping.groupCount; ++i)
            sizes.push_back (grouping.groupSizes[(size_t) i]);

        return sizes;
    }
}

TEST (MeterGroupings, EachMeterHasItsUsualFeel)
{
    struct Case { int numerator; int denominator; std::vector<int> groups; };

    // Listed meters get their usual feel. Any other denominator gives one group as long as the
    // numerator, and a numerator below 1 gives a single group of 1.
    const Case cases[] =
    {
        { 4,  4, { 4 } },
        { 3,  4, { 3 } },
        { 2,  2, { 2 } },
        { 5,  4, { 3, 2 } },
        { 6,  4, { 3, 3 } },
        { 7,  4, { 4, 3 } },
        { 5,  8, { 2, 3 } },
        { 6,  8, { 3, 3 } },
        { 7,  8, { 2, 2, 3 } },
        { 9,  8, { 3, 3, 3 } },
        { 12, 8, { 3, 3, 3, 3 } },
        { 5, 16, { 5 } },           // unlisted denominators are one group of the numerator
        { 7,  2, { 7 } },
        { 0,  4, { 1 } },           // a degenerate bar still has one beat
        { -3, 8, { 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.numerator) + "/" + std::to_string (c.denominator));
        const auto result = beatGroupingForMeter (c.numerator, c.denominator);
        EXPECT_EQ (sizesOf (result), c.groups);

        for (auto i = (size_t) result.groupCount; i < result.groupSizes.size(); ++i)
            EXPECT_EQ (result.groupSizes[i], 0) << "unused slot " << i;
    }
}

TEST (MeterGroupings, OnlyOddMetersOfferAChoiceAndTheDefaultComesFirst)
{
    struct Case { int numerator; int denominator; std::vector<std::vector<int>> options; };

    const Case cases[] =
    {
        { 5, 4, { { 3, 2 }, { 2, 3 } } },
        { 7, 4, { { 4, 3 }, { 3, 4 } } },
        { 5, 8, { { 2, 3 }, { 3, 2 } } },
        { 7, 8, { { 2, 2, 3 }, { 3, 2, 2 }, { 2, 3, 2 } } },
        { 9, 8, { { 3, 3, 3 }, { 2, 2, 2, 3 } } },
        { 6, 4, { { 3, 3 } } },
        { 12, 8, { { 3, 3, 3, 3 } } },
        { 4, 4, { { 4 } } },
        { 3, 4, { { 3 } } },
        { 0, 4, { { 1 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.numerator) + "/" + std::to_string (c.denominator));
        const auto offered = makeTimeSigGrouping (c.numerator, c.denominator);
        // The loop runs in the test body, so a wrong count ends the whole test before options past
        // the offered ones are read.
        ASSERT_EQ (offered.optionCount, (int) c.options.size());

        for (size_t i = 0; i < c.options.size(); ++i)
            EXPECT_EQ (sizesOf (offered.options[i]), c.options[i]) << "option " << i;

        // The first option always equals the meter's default, and slots past optionCount hold a
        // single group of 4.
        EXPECT_EQ (offered.options[0], beatGroupingForMeter (c.numerator, c.denominator));

        for (auto i = (size_t) offered.optionCount; i < offered.options.size(); ++i)
            EXPECT_EQ (offered.options[i], grouping ({ 4 })) << "filler slot " << i;
    }
}

TEST (MeterGroupings, ChosenGroupingWinsOverTheMetersDefault)
{
    EXPECT_EQ (effectiveBeatGrouping (grouping ({ 3, 2, 2 }), 7, 8), grouping ({ 3, 2, 2 }));
    EXPECT_EQ (effectiveBeatGrouping (BeatGrouping {}, 7, 8), grouping ({ 2, 2, 3 }));
    EXPECT_EQ (effectiveBeatGrouping (BeatGrouping {}, 4, 4), grouping ({ 4 }));
}

TEST (MeterGroupings, AChoiceThatCannotDivideABarFallsBackToTheMetersFeel)
{
    auto tooManyGroups = grouping ({ 2, 2, 2, 1 });
    tooManyGroups.groupCount = 5;                       // would read past the four slots
    auto negativeCount = grouping ({ 3, 2, 2 });
    negativeCount.groupCount = -1;

    // Each of these is unusable: a count past the slots, a negative count, or a zero or negative
    // size among the counted groups. Each one falls back to 7/8's default of 2, 2, 3.
    const BeatGrouping unusable[] { tooManyGroups, negativeCount,
                                    grouping ({ 3, 0, 4 }), grouping ({ 4, -1, 4 }) };

    for (const auto& chosen : unusable)
    {
        SCOPED_TRACE (chosen.groupCount);
        EXPECT_EQ (effectiveBeatGrouping (chosen, 7, 8), grouping ({ 2, 2, 3 }));
    }
}

TEST (MeterGroupings, GroupingsCompareOnlyTheirCountedGroups)
{
    auto withLeftovers = grouping ({ 3, 2 });
    // A size past groupCount is ignored by equality, so the 9 in slot 3 does not make the
    // groupings differ.
    withLeftovers.groupSizes[3] = 9;

    EXPECT_EQ (withLeftovers, grouping ({ 3, 2 }));
    EXPECT_NE (grouping ({ 3, 2 }), grouping ({ 2, 3 }));
    EXPECT_NE (grouping ({ 3, 2 }), grouping ({ 3, 2, 2 }));
    EXPECT_EQ (BeatGrouping {}, BeatGrouping {});
}

} // namespace harvane
