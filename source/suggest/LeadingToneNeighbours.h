#pragma once

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** A chromatic neighbour of a dominant seventh's root: its distance in semitones and the way its
    root is named (-1 flats, +1 sharps) unless its degree's numeral carries an accidental.
*/
struct NeighborStep
{
    int offset = 0;
    int direction = 0;
};

/** The neighbours in the order they are offered: a whole step below, a whole step above, a half
    step below, a half step above.
*/
const std::vector<NeighborStep>& neighborSteps();

/** Treats a dominant and the leading-tone diminished chord of the same target as interchangeable:
    after one of them the other rises to at least 0.85.

    From a context numeral "V" or "V7" it lifts "vii°" and "vii°7", from "vii°" or "vii°7" it
    lifts "V" and "V7"; from "V7/x" it lifts "vii°7/x", from "vii°7/x" it lifts "V7/x" (the
    target text copied unchanged). An empty context numeral changes nothing. Only raises scores.
    Example: after a context "V7/ii", a suggestion numbered "vii°7/ii" at 0.5 rises to 0.85.
*/
void applyLeadingToneBoosts (std::vector<ChordSuggestion>& suggestions, const Chord& contextChord);

/** The chromatic neighbours of a dominant seventh context chord: dominant and minor seventh
    chords a whole step and a half step below and above its root.

    Acts only when the context chord has quality "7" and a root. The first existing suggestion of
    each neighbour's root name and quality rises to at least 0.7; when `filter` is exactly
    "chromatic", the eight neighbours are also appended (type "chromatic_neighbor", category
    "chromatic", score 0.7), even where they repeat a listed chord.
    Example: in C major with context G7: F7 "IV7", Fm7 "iv7", A7 "VI7", Am7 "vi7", F#7 "♯IV7",
    F#m7 "♯iv7", Ab7 "♭VI7", Abm7 "♭vi7".
*/
void suggestChromaticNeighbors (std::vector<ChordSuggestion>& suggestions, const Chord& contextChord,
                                const KeyInfo& key, const juce::String& filter);

} // namespace harvane
