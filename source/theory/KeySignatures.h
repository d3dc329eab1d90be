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

/** The name of a chord's root in a key, decided by the chord's Roman numeral: the root keeps its
    pitch and takes the letter of the numeral's degree, counted in letters from the tonic's letter.

    The numeral's degree is its Roman numeral ("♭VImaj7" is the sixth degree, "♯i°7" the first),
    "N" counts as ♭II and the augmented sixths ("It", "Fr", "Ger") as ♭VI. A secondary chord
    "x/y" counts x's degree from y's root ("V7/N" in G major sits on E), and a polychord "U|L" is
    named by its lower numeral L (its upper chord by polychordUpperRootName).

    Every other name comes back unchanged: an empty root, a numeral that names no degree ("SubV7",
    "Hyb V7", an empty text), a tonic that does not start with a letter A to G, and a root whose
    letter-correct name would need a double sharp or flat (or more). Names keep the ASCII "#"/"b".

    Example: chordRootNameInKey ("A#", "♭IIImaj7", { "G", "major" }) is "Bb";
             chordRootNameInKey ("F", "♯i°7", { "E", "major" }) is "E#".
*/
juce::String chordRootNameInKey (const juce::String& root, const juce::String& numeral, const KeyInfo& key);

/** The name of a polychord's upper root, decided by the upper numeral U of its numeral "U|L":
    U counts from the lower chord's root ("II|IVmaj7" stacks a major chord a second above IV), so
    the upper root keeps its pitch and takes the letter U's degree counts above the lower root's
    letter. Given the lower root as `chordRootNameInKey` names it, both chords read in the key.

    The same names pass through unchanged as there: an empty root, a numeral without "|" or
    whose U names no degree, a lower root that does not start with a letter A to G, and a name
    that would need more than one sharp or flat.

    Example: polychordUpperRootName ("A#", "V|Imaj7", "Eb") is "Bb";
             polychordUpperRootName ("C#", "♭ii|V7", "C") is "Db".
*/
juce::String polychordUpperRootName (const juce::String& upperRoot, const juce::String& numeral,
                                     const juce::String& lowerRoot);

} // namespace harvane
