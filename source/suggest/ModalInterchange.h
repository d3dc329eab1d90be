#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** The "modal" tab: chords borrowed from the six church modes on the key's tonic other than the
    key's own (ionian for a major key, aeolian otherwise): seven per mode, modes in table order,
    degrees ascending, 42 in all.

    Each suggestion's type is its mode's name ("dorian"), its category "modal"; its quality is the
    degree's seventh chord when it has one, else its triad; its variants are the triad, the sixth
    chord when there is one, and the seventh chord (or the half-diminished seventh over a diminished
    triad with a minor seventh). Scores come from `scoreModalChord`, raised by
    `boostModalAfterContext` when the progression's last chord makes a borrowing natural.

    e.g. in C major the dorian third degree is Ebmaj7 "♭IIImaj7", scored 0.65
*/
std::vector<ChordSuggestion> suggestModalInterchange (const std::vector<Chord>& progression, const KeyInfo& key);

/** How usual it is to borrow a chord whose root lies `semitonesAboveTonic` (0 to 11) above the
    tonic, with the given quality, into a key of the given mode: major keys favour borrowing from
    the minor side (iv, ♭VI, iiø7...), other keys from the major side. Unlisted chords score 0.35.

    e.g. scoreModalChord (8, "maj7", "major") is 0.7
*/
double scoreModalChord (int semitonesAboveTonic, const juce::String& quality, const juce::String& keyMode);

/** Raises (never lowers) the scores of modal suggestions whose borrowing follows naturally from
    the progression's last chord, e.g. the iv and ♭VI after a tonic, or the borrowed major sevenths
    after the dominant seventh in a major key. Does nothing for an empty progression or a last
    chord that is a rest or placeholder.
*/
void boostModalAfterContext (std::vector<ChordSuggestion>& suggestions,
                             const std::vector<Chord>& progression,
                             const KeyInfo& key);

/** The numeral of a chord on degree `degreeIndex` (0 to 6) of a mode whose root lies
    `rootSemitones` above the tonic: "♭" or "♯" when the root sits a semitone below or above the
    major scale's degree, upper or lower case by the quality, "°" for diminished chords, and the
    quality's suffix.

    e.g. modalDegreeNumeral (2, 3, "maj7") is "♭IIImaj7"; modalDegreeNumeral (5, 9, "m7b5") is "viø7"
*/
juce::String modalDegreeNumeral (int degreeIndex, int rootSemitones, const juce::String& quality);

/** The semitones of a mode's degree, continuing upwards past the octave: steps[index mod 7] plus
    12 for each full octave.

    e.g. for the dorian steps, index 9 gives 15 (the minor third an octave up)
*/
int modeDegreeSemitones (const std::vector<int>& steps, int index);

/** The name of a borrowed root `rootSemitones` above the tonic on degree `degreeIndex` (0 to 6):
    a root a semitone below the major scale's degree is a lowered degree and takes its flat name
    ("Eb" for the ♭III of C), every other root its sharp name ("F#" for the lydian ♯iv).
*/
juce::String modalRootName (int tonicPitchClass, int degreeIndex, int rootSemitones);

/** The triad built in thirds on degree `degreeIndex` (0 to 6) of a mode: "aug" (major third,
    augmented fifth), "min", "dim", and "maj" for everything else.

    e.g. for the lydian steps, degree 3 gives "dim" (F#-A-C in C)
*/
juce::String modalTriadQuality (const std::vector<int>& steps, int degreeIndex);

} // namespace harvane
