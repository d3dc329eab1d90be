#include "theory/DetectionGrid.h"

#include <cmath>

namespace harvane
{

void DetectionSlice::addNote (int midiNote)
{
    const auto pitchClass = ((midiNote % 12) + 12) % 12;

    if (std::find (pitchClasses.begin(), pitchClasses.end(), pitchClass) == pitchClasses.end())
        pitchClasses.push_back (pitchClass);

    if (lowestNote < 0 || lowestNote > midiNote)
        lowestNote = midiNote;
}

DetectionSlice mergeSlices (const DetectionGrid& grid, int first, int end)
{
    DetectionSlice merged;
    const auto last = juce::jmin (end, (int) grid.slices.size());

    for (int s = juce::jmax (0, first); s < last; ++s)
    {
        const auto& slice = grid.slices[(size_t) s];

        for (auto pc : slice.pitchClasses)
            if (std::find (merged.pitchClasses.begin(), merged.pitchClasses.end(), pc) == merged.pitchClasses.end())
                merged.pitchClasses.push_back (pc);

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
    const auto last = (double) juce::jmax ((juce::int64) 0, sliceCount - 1);
    return (juce::int64) juce::jlimit (0.0, last, std::isnan (position) ? 0.0 : position);
}

DetectionGrid sliceNotes (const std::vector<TimedNote>& notes, double startTick, double slotTicks,
                          double tolerance, juce::int64 sliceCount, juce::int64 builtSlices)
{
    DetectionGrid grid;
    grid.sliceCount = juce::jmax ((juce::int64) 0, sliceCount);
    builtSlices = juce::jlimit ((juce::int64) 0, grid.sliceCount, builtSlices);

    if (builtSlices == 0 || ! (slotTicks > 0.0))
        return grid;

    grid.slices.resize ((size_t) builtSlices);
    grid.soundingNotes.resize ((size_t) builtSlices);
    grid.attackingNotes.resize ((size_t) builtSlices);

    for (size_t n = 0; n < notes.size(); ++n)
    {
        const auto& note = notes[n];
        const auto startOffset = juce::jmax (0.0, note.start - startTick);
        const auto endOffset = note.end - startTick;

        const auto attackSlice = juce::jlimit (0.0, (double) (builtSlices - 1),
                                               std::floor (startOffset / slotTicks));
        grid.attackingNotes[(size_t) attackSlice].push_back ((int) n);

        if (note.end <= startTick + tolerance)
            continue;

        const auto first = sliceIndexForOffset (startOffset, slotTicks, tolerance, grid.sliceCount);

        for (auto index = first; index < builtSlices; ++index)
        {
            if (index > first && ! (endOffset > (double) index * slotTicks + tolerance))
                break;

            grid.slices[(size_t) index].addNote (note.midiNote);
            grid.soundingNotes[(size_t) index].push_back ((int) n);
        }
    }

    return grid;
}

} // namespace harvane
