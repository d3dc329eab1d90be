#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

namespace harvane
{

/** A chord's MIDI notes, ascending from the bass. */
using Voicing = std::vector<int>;

/** Voices each chord of a sequence so it moves smoothly from the one before it.

    Every chord after the first is tried with its root, second or third tone in the bass and
    each upper tone in three octaves; the voicing that moves the voices least (weighing bass
    leaps, inversions, parallel fifths, a resolving leading tone and, with `openVoicing`, a
    voicing packed into one octave) is kept. Neapolitan and augmented-sixth progressions are
    steered towards their customary basses. Chords of up to seven tones are searched
    exhaustively; larger chords are refined tone by tone from a close start, which keeps the
    cost bounded.

    The result has one entry per chord. An entry is empty where the chord keeps its own
    realisation: the first chord, rests, chords after a rest, slash chords and polychords.
    `voiceCount` (0 for none) pads each chosen voicing with octave doublings before the next
    chord is measured against it, as the equal-voices option plays it.

    Example: in C major, "C" "maj" then "G" "7" gives { {}, { 59, 62, 65, 67 } }.
*/
std::vector<Voicing> voiceLeadingVoicer (const std::vector<Chord>& chords, const KeyInfo& key,
                                         bool openVoicing, int voiceCount);

/** Voices `next` so it follows `previous` smoothly; empty when `next` keeps its own
    realisation (a rest, a slash chord or polychord, or a chord after a rest).

    Example: in C major, "C" "maj" then "F" "maj" gives 60 65 69.
*/
Voicing voiceLeadChordPair (const Chord& previous, const Chord& next, const KeyInfo& key, bool openVoicing);

} // namespace harvane
