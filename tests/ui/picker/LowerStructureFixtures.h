#pragma once

#include "theory/Chord.h"
#include "theory/ChordSymbol.h"

namespace harvane::test
{

/** A polychord as the progression stores it: the lower chord as root and quality, the upper
    chord above it, displayed "upper | lower". */
inline Chord polychordOf (const juce::String& upperRoot, const juce::String& upperQuality,
                          const juce::String& lowerRoot, const juce::String& lowerQuality)
{
    Chord chord (lowerRoot, lowerQuality);
    chord.upperRoot = upperRoot;
    chord.upperQuality = upperQuality;
    chord.type = "polychord";
    chord.display = chordDisplayText (chord);
    return chord;
}

/** A hybrid chord as the progression stores it: the chord over a bass note, displayed "F/G". */
inline Chord hybridOf (const juce::String& root, const juce::String& quality, const juce::String& bassNote)
{
    Chord chord (root, quality);
    chord.bass = bassNote;
    chord.type = "hybrid";
    chord.display = chordDisplayText (chord);
    return chord;
}

} // namespace harvane::test
