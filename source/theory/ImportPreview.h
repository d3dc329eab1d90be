#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

#include "theory/DetectionRecords.h"

namespace harvane
{

/*  What an import of MIDI will make, told before it runs: whether notes sound together (chord
    detection needs them to, melody harmonization needs them not to) and how many chords a
    fixed harmonic rhythm cuts the material into.
*/

/** A note's start and end in ticks. */
using NoteSpan = std::pair<double, double>;

/** The notes' start and end times, in the notes' order. */
std::vector<NoteSpan> noteSpansOf (const std::vector<TimedNote>& notes);

/** The largest chord count a preview reports; anything above 60 is refused anyway. */
constexpr int maxPreviewChordCount = 999999;

/** True when some note starts more than a thirty-second note (ticksPerQuarter / 8; no tolerance
    for a time format below 1) before the latest end of the notes that start before it.
    Fewer than two notes never sound together.
    Example: at 480 ticks per quarter, notes overlapping by 60 ticks do not; by 61 they do.
*/
bool hasSimultaneousNotes (std::vector<NoteSpan> notes, int ticksPerQuarter);

/** How many chords of harmonicRhythm beats cover the ticks from start to end, rounded up:
    0 for an empty or reversed span, -1 when the time format or the rhythm is not positive.
    Worked out in double and capped at maxPreviewChordCount, so no file overflows it.
    Example: 7680 ticks at 480 per quarter in chords of 4 beats gives 4.
*/
int previewChordCount (double start, double end, int ticksPerQuarter, float harmonicRhythm);

} // namespace harvane
