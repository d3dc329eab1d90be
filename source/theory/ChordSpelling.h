#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

namespace harvane
{

/** One tone of a chord as spelling sees it: how far above the root it lies, and which degree
    of the root it is, so the right letter can be chosen (a diminished seventh is a 7th that
    happens to lie 9 semitones up, and is spelled on the seventh letter).
*/
struct ChordTone
{
    int semitones = 0;  ///< distance above the root (12 more when raised for an inversion)
    int degree = 1;     ///< 1, 2, 3, 4, 5, 6, 7, 9, 11 or 13
};

/** The tones of a quality with its extensions, in the quality's own order followed by the
    extensions in the order given. Unknown qualities are read as a major triad; unknown
    extension ids, and extensions whose pitch is already present, add nothing.

    Example: chordToneDegrees ("add9", { "9" }) gives 0/1, 4/3, 7/5, 14/9 (no second ninth).
*/
std::vector<ChordTone> chordToneDegrees (const juce::String& quality, const juce::StringArray& extensions);

/** Names the note that lies `semitones` above `root` on the letter of `degree`, with at most a
    double accidental ("bb", "b", "#", "x"); a pitch that would need more keeps the bare letter.
    Returns an empty text for an empty root, a root that does not start with a letter A to G,
    or a degree below 1.

    Example: spellNoteForDegree ("C", 9, 7) gives "Bbb"; spellNoteForDegree ("A#", 8, 5) gives "Ex".
*/
juce::String spellNoteForDegree (const juce::String& root, int semitones, int degree);

/** The letter-correct names of a chord's tones, from the top note down to the bass.

    Inversions raise the lowest tones an octave; a slash chord lists its tones rotated by the
    inversion and then its bass name as stored; a chord with an upper structure lists the upper
    chord (rotated by the inversion) above the lower one.

    Example: "C" "7" in third inversion gives "G", "E", "C", "Bb".
*/
juce::StringArray spellChordTones (const Chord& chord);

/** Returns the chord with its root renamed to the sharp or flat spelling the key prefers, and
    its display symbol rebuilt when the root changed. Everything else passes through.

    In a minor key, a diminished or half-diminished chord on the leading tone always takes the
    sharp name (B in C minor, G# in A minor). In C major roots are spelled with flats, except
    that F# stays F#.

    Example: a "C#" "min" chord in F major comes back as "Db" "min" with display "Dbm".
*/
Chord respellChordForKey (Chord chord, const KeyInfo& key);

/** Returns the chord with its root named by the numeral it reads as in the key (the one
    `analyzeChordInKey` gives), as `chordRootNameInKey` decides, and its display rebuilt when the
    root changed. Pitch, quality, type, numeral, bass and upper chord pass through, so the
    chord's tones follow the new root when they are spelled.

    Example: a detected "A#" "maj7" in G major reads as ♭IIImaj7 and comes back as "Bbmaj7".
*/
Chord nameChordInKey (Chord chord, const KeyInfo& key);

} // namespace harvane
