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

/** The material laid on a grid of equal time slices starting at a given tick, built slice by
    slice as far as it is read.

    A note belongs to the slice it starts in, where an attack up to the tolerance early counts for
    the next slice (the first slice takes everything starting before the grid, the last everything
    starting after it), and to every later slice it still sounds in for more than the tolerance.
    Notes ending at or before startTick + tolerance belong to no slice.

    Besides what each slice sounds, the grid remembers which notes make it up, so that judging a
    span of slices (how long a tone really lasts in it, which attacks only anticipate the next
    chord) reads the few notes near the span instead of the whole piece. Slices are only built on
    request (buildUpTo), so a grid reaching far beyond the part that is examined costs nothing.
*/
class DetectionGrid
{
public:
    /** An empty grid of no slices. */
    DetectionGrid() = default;

    /** Prepares a grid of sliceCount slices of slotTicks each from startTick; builds none yet.
        Notes are referred to by their index in notes, which is read only here.
    */
    DetectionGrid (const std::vector<TimedNote>& notes, double startTick, double slotTicks,
                   double tolerance, juce::int64 sliceCount);

    /** Builds the slices up to (not including) slice count, at most sliceCount; built slices
        never change.
    */
    void buildUpTo (juce::int64 count);

    /** The first slice any note belongs to, built or not; -1 when no note belongs to any. */
    juce::int64 getFirstSoundingSlice() const noexcept { return firstSoundingSlice; }

    /** The built slices, from the grid start. */
    std::vector<DetectionSlice> slices;

    /** Slices of the whole grid. */
    juce::int64 sliceCount = 0;

    /** For each built slice, the indices of the notes added to it, ascending. */
    std::vector<std::vector<int>> soundingNotes;

    /** For each built slice, the indices of the notes whose untolerated start lies in it (the
        first slice also takes notes starting before the grid, the last those after it),
        ascending.
    */
    std::vector<std::vector<int>> attackingNotes;

private:
    struct PlacedNote
    {
        int index = 0;
        int midiNote = 0;
        juce::int64 firstSlice = 0;     // the slice it belongs to first; -1 for none
        juce::int64 attackSlice = 0;    // the slice its untolerated start lies in
        double endOffset = 0.0;
    };

    std::vector<PlacedNote> placed;             // in note order
    std::vector<int> bySoundingStart;           // places of sounding notes, by first slice, then note order
    std::vector<int> byAttack;                  // places of all notes, by attack slice, then note order
    size_t nextSounding = 0, nextAttack = 0;
    std::vector<int> stillSounding;             // places of notes that may sound on, in note order
    double slotTicks = 1.0, tolerance = 0.0;
    juce::int64 firstSoundingSlice = -1;
};

/** A grid of sliceCount slices with its first builtSlices built.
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
