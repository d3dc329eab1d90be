#pragma once

#include "theory/Chord.h"

namespace harvane::testing
{

/** A chord as the session stores it once picked from a suggestion: with that suggestion's numeral
    and its category as the chord's type.
*/
inline Chord chosen (const juce::String& root, const juce::String& quality, const juce::String& numeral = {},
                     const juce::String& type = "diatonic")
{
    Chord c (root, quality);
    c.numeral = numeral;
    c.type = type;
    return c;
}

/** The chord a rule reads as the progression's context: a plain chord with the section it was
    picked from, its numeral and its inversion, e.g. contextChord ("G", "7", "secondary_dominant", "V7/V").
*/
inline Chord contextChord (const juce::String& root, const juce::String& quality, const juce::String& type = {},
                           const juce::String& numeral = {}, int inversion = 0)
{
    Chord c (root, quality);
    c.type = type;
    c.numeral = numeral;
    c.inversion = inversion;
    return c;
}

} // namespace harvane::testing
