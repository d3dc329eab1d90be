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

} // namespace harvane::testing
