#pragma once

#include <juce_core/juce_core.h>

#include "theory/DetectionRecords.h"

#include <vector>

namespace harvane
{

/** The notes sounding in one slice of the detection grid.

    A new slice is empty with lowestNote -1. Example: adding 64, 60 and 76 gives pitch classes
    { 4, 0 } and lowestNote 60.
*/
struct DetectionSlice
{
    /** Distinct pitch classes of the slice's notes, in the order the notes were added. */
    std::vector<int> pitchClasses;

    /** Lowest MIDI note number in the slice; -1 while the slice is empty. */
    int lowestNote = -1;

    /** Adds a note: its pitch class once, and the note as the lowest when it is lower. */
    void addNote (int midiNote);
};

/** The material laid on a grid of equal time slices starting at a given tick.

    Besides what each slice sounds, the grid remembers which notes make it up, so that judging a
    span of slices (how long a tone really lasts in it, which attacks only anticipate the next
    chord) reads the few notes near the span instead of the whole piece.
*/
struct DetectionGrid
{
    /** The built slices, from the grid start. Fewer than sliceCount when only a leading part
        of a long grid is ever examined.
    */
    std::vector<DetectionSlice> slices;

    /** Slices of the whole grid; notes starting beyond its end are clamped into its last slice. */
    juce::int64 sliceCount = 0;

    /** For each built slice, the indices of the notes added to it, ascending. */
    std::vector<std::vector<int>> soundingNotes;

    /** For each built slice, the indices of the notes whose untolerated start lies in it (the
        first slice also takes notes starting before the grid), ascending.
    */
    std::vector<std::vector<int>> attackingNotes;
};

/** Lays notes on a grid of sliceCount slices of slotTicks each, starting at startTick, and builds
    the first builtSlices of them (at most sliceCount).

    A note belongs to the slice it starts in, where an attack up to tolerance ticks early counts
    for the next slice (the first slice takes everything starting before the grid, the last
    everything starting after it), and to every later slice it still sounds in for more than
    tolerance ticks. Notes ending at or before startTick + tolerance belong to no slice.
    Example: with 480-tick slots and a 120-tick tolerance, a note from 470 to 1500 belongs to
    slices 1 and 2 but not 3.
*/
DetectionGrid sliceNotes (const std::vector<TimedNote>& notes, double startTick, double slotTicks,
                          double tolerance, juce::int64 sliceCount, juce::int64 builtSlices);

/** The union of slices first to end - 1 (those that are built): their distinct pitch classes in
    slice order, and the lowest of their lowest notes (-1 when all are empty).
    Example: slices { 0, 4 } over 48 and { 7, 0 } over 55 give { 0, 4, 7 } over 48.
*/
DetectionSlice mergeSlices (const DetectionGrid& grid, int first, int end);

/** The slice a note belongs to by its start offset from the grid start (ticks, not negative):
    truncate ((offset + tolerance) / slotTicks), limited to 0 .. sliceCount - 1.
*/
juce::int64 sliceIndexForOffset (double startOffset, double slotTicks, double tolerance,
                                 juce::int64 sliceCount);

} // namespace harvane
