#pragma once

#include "theory/KeyInfo.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace harvane
{

/*  Which accidental a key writes is decided here, from the key signatures musicians use: one
    usual tonic name for each pitch class and mode (the one a key found from the chords takes),
    plus two enharmonic names also written often: Gb major, and Ab minor as the parallel minor of
    Ab major. Every rule that chooses between sharp and flat names for a key asks these functions.
*/

/** Returns the usual name of a key's tonic for a pitch class: the major keys C Db D Eb E F F#
    G Ab A Bb B when the mode is exactly "major", else the minor keys C C# D Eb E F F# G G# A
    Bb B. Any integer is reduced into 0..11 first.

    Example: keySignatureTonicName (10, "major") is "Bb"; keySignatureTonicName (8, "minor") is "G#".
*/
juce::String keySignatureTonicName (int pitchClass, const juce::String& mode);

/** Returns which accidental the key signature of this key writes: -1 flats, +1 sharps, 0 none
    (C major, A minor). The tonic must be written exactly as one of the signature tonics above,
    or Gb major or Ab minor; any other name (A# major, Db minor, Cb major, a lower-case "bb")
    names no signature and gives no value. The mode is read as major only when it is exactly
    "major".

    Example: keySignatureDirection ({ "C", "minor" }) is -1; keySignatureDirection ({ "A#", "major" })
    has no value.
*/
std::optional<int> keySignatureDirection (const KeyInfo& key);

/** Whether a key names its chromatic roots with flats (-1), sharps (+1) or neither (0).

    A key with a signature answers as its signature does. A tonic that names no signature leans
    the way it is written: -1 when it contains "b", else +1 (Db minor gives -1, A# major +1).

    Example: keyAccidentalDirection ({ "C", "minor" }) is -1; keyAccidentalDirection ({ "A", "minor" }) is 0.
*/
int keyAccidentalDirection (const KeyInfo& key);

} // namespace harvane
