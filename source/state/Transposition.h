#pragma once

#include <juce_core/juce_core.h>

#include "state/SessionRecords.h"

namespace harvane
{

/** The number of semitones that carries one tonic to another by the shorter way: at most a
    fifth down or a tritone up (-5..+6).

    e.g. C to G is -5, G to C is +5, C to F# and C to Gb are both +6.
*/
int transpositionShift (const juce::String& fromTonic, const juce::String& toTonic);

/** Moves one chord by a number of semitones into the target key.

    Root, bass, upper root and melody note are renamed with the target key's accidentals; the
    display is rebuilt from the new names ("E | D" for a polychord, "D/F#" for a slash chord); a
    stored numeral is re-analysed in the target key; explicit MIDI notes move by the shift,
    and one that would leave 0..127 is folded back into range by octaves. A rest or placeholder
    keeps its display text. A shift of 0 moves nothing and only re-spells the names, as an
    enharmonic change of key needs (Gb to F#: "Db" becomes "C#").

    e.g. Am moved by +2 into D major becomes Bm.
*/
void transposeChord (Chord& chord, int shift, const KeyInfo& targetKey);

/** Moves a key change's tonic by the shift, spelled as the resulting key itself prefers.

    e.g. a change to A minor moved by +5 into D major becomes D minor; a change to Eb minor
    re-spelled (shift 0) into F# major becomes D# minor.
*/
void transposeKeyChange (KeyChange& keyChange, int shift, const KeyInfo& targetKey);

/** Re-analyses a stored numeral in the key (chords without a numeral keep none). */
void reanalyseNumeral (Chord& chord, const KeyInfo& key);

} // namespace harvane
