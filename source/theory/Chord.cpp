/*
 * Builds a chord from its parts, writing the chord symbol as its display text when none is given.
 * Compares chords by the notes they would sound, leaving out identity, labels and timing.
 */
#include "theory/Chord.h"

#include "theory/ChordSymbol.h"

namespace harvane
{

Chord::Chord (juce::String rootName, juce::String qualityId,
              juce::StringArray extensionTokens, juce::String displayText)
    : root (std::move (rootName)),
      quality (std::move (qualityId)),
      extensions (std::move (extensionTokens)),
      display (std::move (displayText))
{
    // Reads the members, not the parameters, because the parameters have already been moved into
    // the members.
    if (display.isEmpty())
        display = chordSymbol (root, quality, extensions);
}

bool Chord::operator== (const Chord& other) const
{
    return root == other.root
        && quality == other.quality
        && extensions == other.extensions
        && inversion == other.inversion
        && octave == other.octave
        && bass == other.bass
        && upperRoot == other.upperRoot
        && upperQuality == other.upperQuality
        && midiNotes == other.midiNotes;
}

bool Chord::operator!= (const Chord& other) const
{
    return ! (*this == other);
}

} // namespace harvane
