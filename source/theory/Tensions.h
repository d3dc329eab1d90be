#pragma once

#include <juce_core/juce_core.h>

#include <map>

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

namespace harvane
{

/** Which tensions a chord may take: extension id ("9", "b9", "#9", "11", "#11", "13", "b13")
    to level, 1 for an available tension and 2 for an avoid tension. An id that is absent is
    not offered for the chord in that key.
*/
using TensionLevels = std::map<juce::String, int>;

/** Names the tensions a seventh chord may take in a key, from its chord scale.

    Only the chord's root and quality and the key's tonic and mode are read; triads, sixth,
    suspended, diminished and augmented chords get an empty map. Pure; safe to call on every
    repaint.

    Example: in C major, "G" "7" gives "9" and "13" at level 1 and "11" at level 2.
*/
TensionLevels getAvailableTensions (const Chord& chord, const KeyInfo& key);

/** What a chord-scale numeral such as "bVImaj7" or "vii-7(b5)" denotes: the root's distance
    above the tonic and the chord's quality id.
*/
struct NumeralChord
{
    int interval = 0;       ///< 0 to 11 semitones above the tonic
    juce::String quality;   ///< quality id, e.g. "maj7", "min7", "7", "m7b5", "aug"
};

/** Reads a chord-scale numeral. A leading ASCII "b" or "#" alters the degree; after the degree
    "-maj7" and "maj7" mean "maj7", "-7(b5)" "m7b5", "-7" "min7", "7" "7", "+" "aug"; with no
    such suffix a lower-case degree means "min7" and an upper-case one "maj7".

    Example: parseNumeralChord ("bVImaj7") gives { 8, "maj7" }; parseNumeralChord ("IV") { 5, "maj7" }.
*/
NumeralChord parseNumeralChord (const juce::String& numeral);

/** The root of a secondary dominant written "V7/x", in semitones above the tonic: a fifth
    above the target degree. Returns -1 for any text not starting with "V7/".

    Example: secondaryDominantRoot ("V7/ii") == 9, secondaryDominantRoot ("V7/bVI") == 3.
*/
int secondaryDominantRoot (const juce::String& numeral);

} // namespace harvane
