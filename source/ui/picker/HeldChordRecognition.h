#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

namespace harvane
{

/** Names the chord held on a MIDI keyboard: the chord its pitch classes form, spelled for the
    key, in the inversion its lowest note gives (root position when the lowest note is the root,
    is no chord tone, or is unknown, -1). An empty root when nothing is recognised, which
    includes fewer than two pitch classes. Pure.
    Example: { 0, 4, 7 } with E (4) lowest in C major gives C major in inversion 1.
*/
Chord recogniseHeldChord (const std::vector<int>& heldPitchClasses, int bassPitchClass, const KeyInfo& key);

/** The inversion in which a chord has the given pitch class lowest: the index of the first
    chord tone after the root (extensions count as chord tones) with that pitch class; 0 when
    there is none or the pitch class is negative.
*/
int inversionForBass (const Chord& chord, int bassPitchClass);

/** What tells one recognised chord from the next: root, quality, extensions joined with ","
    and inversion, separated by "|". Example: C major in root position gives "C|maj||0".
*/
juce::String heldChordSignature (const Chord& chord);

} // namespace harvane
