/*
 * Places timed notes on a grid of equal slices and builds the slices lazily, one after another.
 * The constructor finds each note's attack slice and first sounding slice and sorts note places
 * into two queues by those slices. buildUpTo walks on from the last built slice. It takes attacks
 * and newly sounding notes off the queues and carries a list of notes still sounding from slice to
 * slice. The queue cursors and that list persist between calls, so slices are built only in
 * increasing order and never revisited.
 */
#include "theory/DetectionGrid.h"

#include "theory/PitchClassSets.h"

#include <algorithm>
#include <cmath>

namespace harvane
{

void DetectionSlice::addNote (int midiNote)
{
    const auto pitchClass = pitchClassOf (midiNote);

    // The linear search adds each pitch class once and keeps the order in which pitch classes were
    // first added.
    if (! containsPitchClass (pitchClasses, pitchClass))
        pitchClasses.push_back (pitchClass);

    // A lowestNote below 0 marks an empty slice, so the first note added always becomes the
    // lowest.
    if (lowestNote < 0 || lowestNote > midiNote)
        lowestNote = midiNote;
}

DetectionSlice mergeSlices (const DetectionGrid& grid, int first, int end)
{
    DetectionSlice merged;
    // Both bounds are clamped to the built slices, so a range reaching past them merges only what
    // exists; first >= end gives an empty slice with lowestNote -1.
    const auto last = juce::jmin (end, (int) grid.slices.size());

    for (int s = juce::jmax (0, first); s < last; ++s)
    {
        const auto& slice = grid.slices[(size_t) s];

        for (auto pc : slice.pitchClasses)
            if (! containsPitchClass (merged.pitchClasses, pc))
                merged.pitchClasses.push_back (pc);

        // Empty slices carry -1 and are skipped, so they never become the lowest.
        if (slice.lowestNote >= 0 && (merged.lowestNote < 0 || slice.lowestNote < merged.lowestNote))
            merged.lowestNote = slice.lowestNote;
    }

    return merged;
}

juce::int64 sliceIndexForOffset (double startOffset, double slotTicks, double tolerance,
                                 juce::int64 sliceCount)
{
    // Limited in floating point first: a note far beyond the grid must not overflow the cast.
    const auto position = std::trunc ((startOffset + tolerance) / slotTicks);
    // With sliceCount 0 the upper bound is 0, so every offset maps to slice 0.
    const auto last = (double) juce::jmax ((juce::int64) 0, sliceCount - 1);
    // A NaN quotient, such as 0 / 0, goes to slice 0. Example: offset 470, tolerance 120, slot 480
    // gives trunc (590 / 480) = 1.
    return (juce::int64) juce::jlimit (0.0, last, std::isnan (position) ? 0.0 : position);
}

DetectionGrid::DetectionGrid (const std::vector<TimedNote>& notes, double startTick, double slotTicksToUse,
                              double toleranceToUse, juce::int64 count)
    : sliceCount (juce::jmax ((juce::int64) 0, count)), slotTicks (slotTicksToUse), tolerance (toleranceToUse)
{
    // The negated comparison also rejects a NaN slot, so a zero, negative or NaN slot leaves an
    // empty grid.
    if (sliceCount == 0 || ! (slotTicks > 0.0))
    {
        sliceCount = 0;
        return;
    }

    const auto last = (double) (sliceCount - 1);
    placed.reserve (notes.size());

    for (size_t n = 0; n < notes.size(); ++n)
    {
        const auto& note = notes[n];
        // A note starting before the grid is treated as starting at its first tick.
        const auto startOffset = juce::jmax (0.0, note.start - startTick);

        PlacedNote p;
        p.index = (int) n;
        p.midiNote = note.midiNote;
        p.endOffset = note.end - startTick;
        // The attack ignores the tolerance. A note at offset 470 with 480-tick slots attacks in
        // slice 0 but first sounds in slice 1.
        p.attackSlice = (juce::int64) juce::jlimit (0.0, last, std::floor (startOffset / slotTicks));
        // A note ending at or before startTick + tolerance gets -1 and is left out of
        // bySoundingStart.
        p.firstSlice = note.end <= startTick + tolerance
                           ? -1
                           : sliceIndexForOffset (startOffset, slotTicks, tolerance, sliceCount);
        placed.push_back (p);
    }

    for (int i = 0; i < (int) placed.size(); ++i)
    {
        byAttack.push_back (i);

        if (placed[(size_t) i].firstSlice >= 0)
            bySoundingStart.push_back (i);
    }

    // Stable sorts keep note order among notes of equal slice, so attackingNotes lists come out
    // ascending and the merge in buildUpTo sees sorted halves.
    std::stable_sort (byAttack.begin(), byAttack.end(), [this] (int a, int b)
                      { return placed[(size_t) a].attackSlice < placed[(size_t) b].attackSlice; });
    std::stable_sort (bySoundingStart.begin(), bySoundingStart.end(), [this] (int a, int b)
                      { return placed[(size_t) a].firstSlice < placed[(size_t) b].firstSlice; });

    if (! bySoundingStart.empty())
        firstSoundingSlice = placed[(size_t) bySoundingStart.front()].firstSlice;
}

void DetectionGrid::buildUpTo (juce::int64 count)
{
    // A count above sliceCount is clamped, and a count at or below the built size leaves the grid
    // unchanged.
    count = juce::jmin (count, sliceCount);

    for (auto s = (juce::int64) slices.size(); s < count; ++s)
    {
        DetectionSlice slice;
        std::vector<int> sounding, attacking;

        // byAttack is sorted and attack slices are clamped to the last slice, so the forward-only
        // cursor collects each note's attack once.
        while (nextAttack < byAttack.size() && placed[(size_t) byAttack[nextAttack]].attackSlice == s)
            attacking.push_back (placed[(size_t) byAttack[nextAttack++]].index);

        // Notes entering here join those still sounding, kept in note order so that every slice
        // adds its notes in the order of the material.
        const auto entering = stillSounding.size();

        while (nextSounding < bySoundingStart.size()
               && placed[(size_t) bySoundingStart[nextSounding]].firstSlice == s)
            stillSounding.push_back (bySoundingStart[nextSounding++]);

        // Both halves are ascending places, and places equal note indices because placed is in
        // note order, so the merged list stays in note order.
        std::inplace_merge (stillSounding.begin(), stillSounding.begin() + (long) entering, stillSounding.end());

        // Once a note has stopped sounding in a slice it sounds in no later one.
        auto kept = stillSounding.begin();

        for (auto place : stillSounding)
        {
            const auto& note = placed[(size_t) place];

            // A note always sounds in its first slice; later it must end more than the tolerance
            // after the slice start. Example: a note ending at offset 1500 with 480-tick slots and
            // a 120-tick tolerance is kept in slice 2 (1500 > 1080) and dropped in slice 3 (1500
            // <= 1560).
            if (note.firstSlice != s && ! (note.endOffset > (double) s * slotTicks + tolerance))
                continue;

            slice.addNote (note.midiNote);
            sounding.push_back (note.index);
            *kept++ = place;
        }

        // Erasing the tail drops the notes that stopped, in place.
        stillSounding.erase (kept, stillSounding.end());
        // The three per-slice vectors grow together, so index s refers to the same slice in each.
        slices.push_back (std::move (slice));
        soundingNotes.push_back (std::move (sounding));
        attackingNotes.push_back (std::move (attacking));
    }
}

DetectionGrid sliceNotes (const std::vector<TimedNote>& notes, double startTick, double slotTicks,
                          double tolerance, juce::int64 sliceCount, juce::int64 builtSlices)
{
    // The constructor only places notes; nothing is built until buildUpTo.
    DetectionGrid grid (notes, startTick, slotTicks, tolerance, sliceCount);
    grid.buildUpTo (builtSlices);
    return grid;
}

} // namespace harvane
