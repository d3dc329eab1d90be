#pragma once

#include <juce_core/juce_core.h>

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/*  Readings of a detected progression. Detection names each chord on its own; these passes read
    each chord against the one that follows it and mark the chords whose meaning depends on that
    neighbour, so that Roman-numeral analysis shows them as a musician would. Each pass changes
    chords in place, leaves non-matching chords untouched and does nothing to a progression of
    fewer than two chords. Detection runs them in the order declared here.
*/

/** Marks dominant sevenths that resolve to a diatonic degree other than the tonic (a fifth below
    them, or to a listed substitute of that degree) as type "secondary_dominant".
    Example: in C major, A7 followed by Dm gets type "secondary_dominant"; G7 followed by C does not.
*/
void markSecondaryDominants (std::vector<Chord>& progression, const KeyInfo& key);

/** In a key whose mode is exactly "minor", rewrites a chord built on the flat sixth degree from
    its major third and augmented sixth (with the augmented fourth, French; or the perfect fifth,
    German; or neither, Italian) that resolves to the dominant or the tonic as an augmented-sixth
    chord: root the flat sixth, quality "it6", "fr6" or "ger6", type "chromatic", numeral "It", "Fr" or
    "Ger" followed by superscriptPlus and superscriptSix. Reads the pitch classes detection recorded, bass first.
    Example: in C minor, Ab C F# followed by G becomes "Ab" "it6".
*/
void applyAugmentedSixthReadings (std::vector<Chord>& progression, const KeyInfo& key);

/** In a key whose mode is exactly "minor", marks a major chord on the flat second degree that
    moves to the dominant (or to a diminished chord on the leading tone) as the Neapolitan:
    type "chromatic", numeral "N6" in first inversion, else "N".
    Example: in C minor, Db followed by G7 gets numeral "N".
*/
void applyNeapolitanReadings (std::vector<Chord>& progression, const KeyInfo& key);

} // namespace harvane
