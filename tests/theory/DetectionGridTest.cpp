/*
 * Tests how sliceNotes and DetectionGrid assign notes to eighth-note slices of 480 ticks with 120
 * ticks of tolerance. Single-note cases check attacks and releases near slice edges, clamping of
 * notes before and after the grid, the order of a slice's pitch classes, and that only the
 * requested leading slices are built. A randomized test then builds grids in uneven steps with
 * buildUpTo and compares each slice with a reference applied note by note, covering pitch classes,
 * lowest note and sounding note indices.
 */
#include "DetectionFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace harvane;
using namespace harvane::fixtures;

namespace
{
    // Collects the indices of the slices whose pitch classes include the given one, in ascending
    // order.
    std::vector<int> slicesHolding (const DetectionGrid& grid, int pitchClass)
    {
        std::vector<int> indices;

        for (size_t s = 0; s < grid.slices.size(); ++s)
            for (auto pc : grid.slices[s].pitchClasses)
                if (pc == pitchClass)
                    indices.push_back ((int) s);

        return indices;
    }
}

TEST (DetectionGrid, NotesBelongWhereTheySoundWithA32ndNoteOfLeeway)
{
    struct Case
    {
        const char* what;
        TimedNote note;
        std::vector<int> slices;
    };

    // In ticks, an attack at 0.4 beat is 384, and 384 + 120 = 504 reaches slice 1, while 0.37 beat
    // gives 475.2 and stays in slice 0. A release at 1.125 beats is 1080, which does not pass 960
    // + 120, but 1.13 gives 1084.8 and does.
    const Case cases[] = {
        { "a quarter note on the beat fills two slices", note (60, 0.0, 1.0), { 0, 1 } },
        { "an attack a 32nd early counts for the next slice", note (60, 0.4, 1.0), { 1 } },
        { "an attack just over a 32nd early stays in its slice", note (60, 0.37, 1.0), { 0, 1 } },
        { "a release a 32nd late does not reach the next slice", note (60, 0.0, 1.125), { 0, 1 } },
        { "a release longer than that does", note (60, 0.0, 1.13), { 0, 1, 2 } },
        { "a note ending within a 32nd of the grid start belongs nowhere", note (60, -1.0, 0.125), {} },
        { "a note struck before the grid sounds from its first slice", note (60, -1.0, 0.5), { 0 } },
        { "a note struck after the grid is clamped into its last slice", note (60, 9.0, 10.0), { 3 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // MIDI 60 has pitch class 0, so slicesHolding with 0 finds the note's slices in a 4-slice
        // grid.
        const auto grid = sliceNotes ({ c.note }, 0.0, 480.0, 120.0, 4, 4);
        EXPECT_EQ (slicesHolding (grid, 0), c.slices);
    }
}

TEST (DetectionGrid, SliceKeepsPitchClassesInAttackOrderAndTheLowestNote)
{
    DetectionSlice slice;

    for (auto n : { 64, 60, 76, 55 })
        slice.addNote (n);

    // 76 repeats pitch class 4 and adds nothing, so the order of first attack stays 4, 0, 7, while
    // the lowest note tracks the MIDI number 55.
    EXPECT_EQ (slice.pitchClasses, (std::vector<int> { 4, 0, 7 }));
    EXPECT_EQ (slice.lowestNote, 55);
}

TEST (DetectionGrid, BuildsOnlyTheLeadingSlicesAskedFor)
{
    // A long grid of which only the first bar is ever read: a sustained note is not copied into
    // millions of slices, and a note beyond the built part is not pulled into it.
    const auto grid = sliceNotes ({ note (60, 0.0, 1.0e9), note (64, 1.0e6, 1.0e6 + 1) },
                                  0.0, 480.0, 120.0, 2000000000, 8);
    // Only 8 slices are built even though sliceCount says two billion.
    ASSERT_EQ (grid.slices.size(), 8u);
    EXPECT_EQ (grid.sliceCount, 2000000000);
    EXPECT_EQ (slicesHolding (grid, 0).size(), 8u);
    // The note at beat one million falls far beyond the built slices, so none of them holds pitch
    // class 4.
    EXPECT_TRUE (slicesHolding (grid, 4).empty());
}

TEST (DetectionGrid, BuildingSliceBySliceFollowsTheNoteByNoteRule)
{
    // The rule as a musician would apply it: take each note in turn and mark every slice it
    // sounds in. The grid sweeps slice by slice instead; the outcome must be the same.
    constexpr int count = 12;
    constexpr double slot = 480.0, tolerance = 120.0;
    std::mt19937 random (7);

    for (int trial = 0; trial < 50; ++trial)
    {
        std::vector<TimedNote> notes;

        for (int i = 0; i < 40; ++i)
        {
            // Starts run from -500 to 6499 ticks, so some notes begin before the grid and some end
            // after slice 11, and lengths can be zero.
            const auto start = (double) (random() % 7000) - 500.0;
            notes.push_back ({ (int) (random() % 128), start, start + (double) (random() % 3000) });
        }

        std::vector<DetectionSlice> expected (count);
        std::vector<std::vector<int>> expectedNotes (count);

        for (int n = 0; n < (int) notes.size(); ++n)
        {
            // The reference rule: a note that ends within the tolerance of the grid start belongs
            // nowhere.
            if (notes[(size_t) n].end <= tolerance)
                continue;

            // The first slice comes from the start clamped at 0 plus the tolerance, divided by the
            // slot and then clamped into the grid; for example, a start of 400 gives (400 + 120) /
            // 480 = 1.
            const auto first = juce::jlimit (0, count - 1, (int) ((juce::jmax (0.0, notes[(size_t) n].start) + tolerance) / slot));

            // The first slice is always marked. A later slice s is marked only while the note's
            // end passes s * 480 + 120.
            for (int s = first; s < count && (s == first || notes[(size_t) n].end > s * slot + tolerance); ++s)
            {
                expected[(size_t) s].addNote (notes[(size_t) n].midiNote);
                expectedNotes[(size_t) s].push_back (n);
            }
        }

        DetectionGrid grid (notes, 0.0, slot, tolerance, count);

        // Each call asks for 1 to 4 more slices than exist, so a request can go past count; the
        // exact size check that follows expects the grid to stop at count.
        while (grid.slices.size() < count)
            grid.buildUpTo ((juce::int64) grid.slices.size() + 1 + (juce::int64) (random() % 4));

        SCOPED_TRACE (trial);
        ASSERT_EQ (grid.slices.size(), (size_t) count);

        for (size_t s = 0; s < (size_t) count; ++s)
        {
            EXPECT_EQ (grid.slices[s].pitchClasses, expected[s].pitchClasses);
            EXPECT_EQ (grid.slices[s].lowestNote, expected[s].lowestNote);
            // soundingNotes[s] lists the indices of the notes sounding in slice s, in the order
            // the notes were given.
            EXPECT_EQ (grid.soundingNotes[s], expectedNotes[s]);
        }
    }
}
