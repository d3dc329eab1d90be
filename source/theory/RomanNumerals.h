#pragma once

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <juce_core/juce_core.h>

namespace harvane
{

/** What a chord means in a key: its Roman numeral, its harmonic function and two flags.

    function is "tonic", "subdominant", "dominant", "secondary", "chromatic", "polychord" or
    "modal". isDiatonic says the chord reads as a chord of the key (the degree's own triad or a
    seventh or sixth chord on it, the major V of a minor key, or the V7, vii°7 and cadential 6-4
    readings). isAltered says the root lies on a diatonic degree but the quality is neither the
    degree's own nor its plain major/minor counterpart: the progression card marks such numerals.
*/
struct NumeralAnalysis
{
    juce::String numeral;
    juce::String function;
    bool isDiatonic = false;
    bool isAltered = false;
};

/** A chord by its place in a key: the semitones of its root above the tonic (0 to 11) and its
    quality id. Two values match when both the number and the quality text are equal.
*/
struct DegreeQuality
{
    int semitones = 0;
    juce::String quality;
};

bool operator== (const DegreeQuality& a, const DegreeQuality& b);
bool operator!= (const DegreeQuality& a, const DegreeQuality& b);

/** The scale degree a numeral names, counted in letters above the tonic: 0 for I to 6 for VII,
    read from the start of the text after any accidental signs ("♭", "♯", "b", "#"), in either
    case; "N" counts as ♭II and the augmented sixths "It", "Fr" and "Ger" as ♭VI. Returns -1 for
    a text that starts with no degree ("SubV7", "Hyb V7", an empty text).

    Example: romanNumeralDegree ("♭VImaj7") is 5; romanNumeralDegree ("vii°7") is 6.
*/
int romanNumeralDegree (juce::String numeral);

/** Reads a chord against the key's diatonic table from its root and quality alone.

    Seventh and sixth qualities carry their sign after the numeral ("V7", "viiø7", "Imaj7",
    "vi(maj7)"); a major chord on a minor degree is written in upper case and a minor one on a
    major degree in lower case; a root outside the table is named by its chromatic degree with
    function "chromatic".
    Example: G7 in C major gives "V7", "dominant", diatonic; Ab in C major gives "♭VI", "chromatic".
*/
NumeralAnalysis romanNumeralFor (const Chord& chord, const KeyInfo& key);

/** Reads a chord in a key, honouring where it came from.

    A chosen chromatic chord, tritone substitute, polychord or modal chord keeps its stored
    numeral; a secondary dominant seventh or diminished seventh is named by the degree it
    resolves to ("V7/ii", "vii°7/V"); a related ii7 is kept only when it is diatonic; a tonic
    triad in second inversion stored as a 6-4 reads as the cadential "I(6-4)". Everything else
    is romanNumeralFor.
    Example: A7 typed "secondary_dominant" in C major gives "V7/ii", "secondary".
*/
NumeralAnalysis analyzeChordInKey (const Chord& chord, const KeyInfo& key);

/** Returns the semitones of a root above the key's tonic (0 to 11) with the quality unchanged.
    Example: rootIntervalAndQuality ("A", "min7", C major) is { 9, "min7" }.
*/
DegreeQuality rootIntervalAndQuality (const juce::String& root, const juce::String& quality,
                                      const KeyInfo& key);

/** rootIntervalAndQuality of a chord's root and quality. */
DegreeQuality chordIntervalFromKey (const Chord& chord, const KeyInfo& key);

} // namespace harvane
