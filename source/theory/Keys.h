#pragma once

#include "theory/KeyInfo.h"

// numerals carry these glyphs; including them here also orders their start-up initialisation
// before any file-scope constant built from a numeral or a diatonic table
#include "theory/Glyphs.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace harvane
{

/** One church mode: its name as stored ("dorian"), its name as shown ("Dorian") and the
    semitones of its seven scale degrees above the tonic.
*/
struct ModeDefinition
{
    juce::String name;
    juce::String displayName;
    std::vector<int> steps;
};

/** One diatonic triad of a key: its root in semitones above the tonic (0 to 11), its Roman
    numeral, its quality id and its harmonic function ("tonic", "subdominant" or "dominant").
*/
struct DiatonicChord
{
    juce::int32 semitone = 0;
    juce::String numeral;
    juce::String quality;
    juce::String function;
};

/** How many suggestions of one type fall into each strength bucket: strong (score above 0.75),
    medium (above 0.5, up to 0.75) and distant (the rest). Only strong and medium weigh in the
    ordering of types.
*/
struct SuggestionTypeCounts
{
    int strong = 0;
    int medium = 0;
    int distant = 0;
};

/** Returns the seven church modes in the order ionian, dorian, phrygian, lydian, mixolydian,
    aeolian, locrian. Built once, read-only, safe from any thread.
*/
const std::vector<ModeDefinition>& getModeTable();

/** Returns the mode row whose name equals the given name exactly, or nullptr.
    "major" and "minor" are not rows: map them to "ionian" and "aeolian" first.
    Example: findMode ("dorian")->steps is { 0, 2, 3, 5, 7, 9, 10 }; findMode ("Dorian") is null.
*/
const ModeDefinition* findMode (const juce::String& name);

/** Returns the mode that stands for a key: "ionian" when the key's mode is exactly "major",
    else "aeolian".
*/
const ModeDefinition& referenceModeFor (const KeyInfo& key);

/** Returns the Roman numeral of a chromatic degree, written with the sign glyphs.

    The mode "major" names the degrees I ♭II ii ♭III iii IV ♯IV V ♭VI vi ♭VII vii°; every other
    mode text names them i ♭II ii° ♭III ♯iii iv ♯iv v ♭VI vi ♭VII vii°. Semitones outside 0 to 11
    give the empty text.
    Example: numeralForDegree (8, "major") is "♭VI"; numeralForDegree (6, "dorian") is "♯iv".
*/
juce::String numeralForDegree (int semitones, const juce::String& mode);

/** Returns the seven diatonic triads of a major key, tonic first: I ii iii IV V vi vii°. */
const std::vector<DiatonicChord>& getMajorDiatonicTable();

/** Returns the seven diatonic triads of a natural-minor key, tonic first:
    i ii° ♭III iv v ♭VI ♭VII (the fifth degree is minor).
*/
const std::vector<DiatonicChord>& getMinorDiatonicTable();

/** Returns the major table when the mode is exactly "major", else the minor table. */
const std::vector<DiatonicChord>& diatonicTableForMode (const juce::String& mode);

/** Returns (pitch class − the major-scale step of a degree) reduced to 0..11.

    The degree index counts major-scale degrees from 0 (the tonic) to 6; other indices wrap
    around the scale.
    Example: degreeOffset (3, 6) is 1: F♯ lies a semitone above the fourth degree.
*/
int degreeOffset (int degreeIndex, int pitchClass);

/** Returns +1 for an offset of 1, -1 for an offset of 11 and 0 otherwise: whether a pitch lies a
    semitone above or below a scale degree.
*/
int neighborDirection (int semitoneOffset);

/** Returns the seventh-chord quality that a triad becomes with a seventh the given number of
    semitones above its root: "maj" + 11 is "maj7", "maj" + 10 is "7", "min" + 10 is "min7";
    anything else (a diminished triad, a minor triad with a major seventh) gives the empty text.
*/
juce::String seventhQualityFor (const juce::String& triadQuality, int seventhSemitones);

/** Returns how many steps of the mode named by a suggestion type also belong to the reference
    mode; 0 when the type names no mode.
    Example: in C major (reference "ionian"), "lydian" shares 6 steps, "phrygian" 3, "diatonic" 0.
*/
int countSharedModeSteps (const juce::String& type, const ModeDefinition& referenceMode);

/** True when suggestion type a must be listed before type b.

    The type with the higher weight (3 × strong + medium) comes first; at equal weight the type
    whose mode shares more steps with the reference mode comes first. Otherwise neither comes
    first, so a stable sort keeps the order of first appearance.
*/
bool compareSuggestionTypes (const juce::String& a, const SuggestionTypeCounts& countsOfA,
                             const juce::String& b, const SuggestionTypeCounts& countsOfB,
                             const ModeDefinition& referenceMode);

} // namespace harvane
