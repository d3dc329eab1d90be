#pragma once

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** Raises to at least `value` the score of every suggestion whose numeral is one of `numerals`,
    whatever its category. Never lowers a score; keeps the order of the list.
    Example: raiseByNumerals (list, { "V", "V7" }, 0.95) lifts a V7 at 0.6 to 0.95.
*/
void raiseByNumerals (std::vector<ChordSuggestion>& suggestions,
                      const std::vector<juce::String>& numerals, double value);

/** As raiseByNumerals, for suggestions of category "diatonic" only: a borrowed or chromatic chord
    with the same numeral keeps its score.
    Example: raiseDiatonicByNumerals (list, { "I(6-4)" }, 0.95) lifts the diatonic cadential 6-4.
*/
void raiseDiatonicByNumerals (std::vector<ChordSuggestion>& suggestions,
                              const std::vector<juce::String>& numerals, double value);

/** Raises to at least `value` every suggestion of category "secondary_dominant" whose numeral is
    exactly `numeral`.
    Example: raiseSecondaryByNumeral (list, "V7/V", 0.92) lifts a D7 offered as V7/V in C major.
*/
void raiseSecondaryByNumeral (std::vector<ChordSuggestion>& suggestions,
                              const juce::String& numeral, double value);

/** A numeral reduced to its degree: one trailing "maj7", else "7", else "6" removed, then one
    leading accidental. Example: "♭VImaj7" gives "VI", "iv7" gives "iv", "V7/vi" is unchanged.
*/
juce::String numeralCore (const juce::String& numeral);

/** The scoring pass for chromatic chords and how they are approached and left.

    Reasoning from the progression's actual last chord (a default chord when the progression is
    empty), it lifts the Neapolitan and the augmented sixths after the chords that prepare them,
    the dominant and the cadential 6-4 after them, chromatic mediants after the tonic or after a
    secondary dominant aimed at their degree, the usual continuations of iii and vi, of a raised
    fourth and of a borrowed minor tonic, and diminished sevenths as passing chords with the
    chords they lead into. It only raises scores (score = max (score, value)), never adds or
    removes a suggestion and keeps the list's order.
    Example: in C major after a last chord numbered "IVmaj7", a Neapolitan suggestion of category
    "chromatic" rises to 0.65 and an augmented sixth to 0.6.
*/
void applyChromaticBoosts (std::vector<ChordSuggestion>& suggestions, const Chord& lastChord,
                           const KeyInfo& key);

} // namespace harvane
