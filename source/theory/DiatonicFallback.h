#pragma once

#include <juce_core/juce_core.h>

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** Finds the chord of the key (diatonic triads and sevenths, the dominant seventh of each degree
    and, in minor, the major and dominant dominant) that contains every given pitch class,
    preferring one whose root, third or fifth is the bass.

    bassNote is a MIDI note number, or negative for none. The result is spelled for the key,
    has no extensions and its inversion is the bass's chord-tone position; a rest when fewer than
    two pitch classes are given or no chord of the key holds them all.
    Example: in C major, { 0, 4, 9 } over A gives "A" "min"; in A minor { 8, 11 } gives "E" "maj".
*/
Chord diatonicChordContaining (const KeyInfo& key, const std::vector<int>& pitchClasses, int bassNote);

} // namespace harvane
