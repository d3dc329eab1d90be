#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "theory/PatternRecords.h"
#include "theory/Chord.h"

namespace harvane
{

/** A sounding melody note: from its note-on to its note-off, in beats. */
struct MelodySpan
{
    double start = 0.0;
    double end = 0.0;
    int note = 0;
};

/** Pairs melody events into notes, in the order they close.

    Events are taken in beat order; at one beat note-offs come before note-ons, so a note struck
    again where it ends gives two notes rather than swallowing the second. A note-on (on with a
    velocity above 0) opens a note; any other event closes the latest open note of that pitch.
    Closes without an open note are ignored; notes still open at the end give nothing.

    e.g. { 0 on 60, 2 off 60, 2 on 64, 4 off 64 } gives { 0-2: 60, 2-4: 64 }.
*/
std::vector<MelodySpan> pairMelodyEvents (std::vector<SavedMelodyEvent> events);

/** Sets each chord's melodyNote to the earliest melody note sounding within its time span.

    The chords are laid end to end from beat 0 (rests take their time too). A note counts for a
    chord when it starts before the chord ends and ends after the chord starts (a note that only
    touches the chord's start is not taken); of those, the one with the earliest start wins.
    Names use flats or sharps as asked; a chord with no such note gets an empty melodyNote.

    e.g. C4 over beats 0-2 and E4 over 2-4, under two chords of 2 beats, gives "C" and "E".
*/
void assignMelodyNotes (std::vector<Chord>& chords, const std::vector<SavedMelodyEvent>& events, bool useFlats);

} // namespace harvane
