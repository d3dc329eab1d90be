#pragma once

#include <juce_core/juce_core.h>

#include "theory/Chord.h"

#include <vector>

namespace harvane
{

/** Names the chord that a set of sounding notes forms.

    Every value of notes is reduced to a pitch class (negative values wrap upwards), so MIDI note
    numbers and pitch classes may be mixed; duplicates, octave doublings and the order of the
    notes make no difference. bassPitchClass is the pitch class (0 to 11) of the lowest sounding
    note, or any negative value when there is none; it decides between readings that hold the same
    tones (C6 over C, Am7 over A).

    Each of the twelve roots is tried with sixteen qualities (triads, sevenths, sixths, sus and
    the augmented and diminished forms). Tones that belong to no candidate but are tensions come
    back as extension tokens in the fixed order "b9", "9", "#9", "11", "#11", "b13", "13".
    Roots are spelled "C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B" whatever
    the key; callers respell for their key.

    Returns a chord with root, quality, extensions and display symbol, or a rest (empty root)
    when fewer than two pitch classes sound or nothing fits. The bass, inversion and pitch
    classes of the result are left for the caller to set. Pure and thread-safe.

    Example: detectChord ({ 60, 64, 67, 70, 74 }, 0) gives "C" "7" with extension "9" ("C9").
*/
Chord detectChord (const std::vector<int>& notes, int bassPitchClass);

} // namespace harvane
