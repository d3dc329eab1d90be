#pragma once

#include <juce_core/juce_core.h>

// symbols carry these glyphs; including them here also orders their start-up initialisation
// before any file-scope constant built from a chord symbol
#include "theory/Glyphs.h"

#include "theory/Chord.h"

namespace harvane
{

/** Writes the chord symbol every view shows for a root, a quality id and extension tokens.

    The quality gives the suffix after the root ("m7", "m7♭5", "°7", "⁺⁶"; nothing for "maj").
    A single plain 9, 11 or 13 on a dominant, major or minor seventh takes the seventh's place
    ("G9", "Cmaj9", "Dm11"); any other extensions follow in parentheses, in the order given,
    comma-separated and written with the sharp and flat glyphs. An empty root gives the suffix
    alone. Pure; reads only constant tables.

    Example: chordSymbol ("F", "7", { "b9", "#11" }) gives "F7(♭9,♯11)".
*/
juce::String chordSymbol (const juce::String& root,
                          const juce::String& quality,
                          const juce::StringArray& extensions = {});

/** The text a chord shows once its parts have changed (respelled, transposed): for a polychord
    the upper chord's symbol, " | " and the lower chord's symbol, the upper one without
    extensions; for a hybrid chord its symbol, "/" and the bass; otherwise its symbol.
    Example: a D-major upper chord over C major gives "D | C"; F major over G gives "F/G".
*/
juce::String chordDisplayText (const Chord& chord);

} // namespace harvane
