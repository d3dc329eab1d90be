#pragma once

#include <vector>

#include "audio/PreviewRecords.h"
#include "theory/Chord.h"
#include "theory/DetectionRecords.h"
#include "theory/KeyInfo.h"

namespace harvane
{

/** A melody cut into placeholder chords and the melody events that play along with them. */
struct MelodyHarmonization
{
    std::vector<Chord> placeholders;        ///< one per slot, empty root, named by its melody note
    std::vector<BeatMidiEvent> events;      ///< channel 2, ordered by sortBeatMidiEvents
};

/** Cuts a single melody line into slots of harmonicRhythm beats from its first note (plus the
    offset), the leading silence always skipped.

    Each slot becomes a placeholder chord named after the earliest-starting note that sounds more
    than a thirty-second note into it (flats when the key prefers them), or with no melody note.
    Every note that ends after the grid start becomes a note-on (channel 2, its velocity clamped
    to 1..127) and a note-off, at beats from the grid start plus beatOffset; notes cut
    to nothing are dropped. A slot count outside 1..60, or no time format, gives nothing.

    Example: at 480 ticks, notes 64, 62, 60, 67 of 1, 1, 2, 2 beats, rhythm 2 → "E", "C", "G".
*/
MelodyHarmonization harmonizeMelody (std::vector<TimedNote> notes, int ticksPerQuarter, double fileEnd,
                                     float harmonicRhythm, float offsetBeats, const KeyInfo& key,
                                     double beatOffset);

} // namespace harvane
