#pragma once

#include "theory/Glyphs.h"

namespace harvane::progressionGlyphs
{

/*  Signs the progression strip draws, built from code points like the theory glyphs so the
    source stays ASCII. */

inline const juce::String multiplicationSign = glyphs::fromCodePoint (0x00D7);   ///< remove controls
inline const juce::String upArrow            = glyphs::fromCodePoint (0x2191);   ///< octave up at 0
inline const juce::String downArrow          = glyphs::fromCodePoint (0x2193);   ///< octave down at 0
inline const juce::String rightArrow         = glyphs::fromCodePoint (0x2192);   ///< a plain connector
inline const juce::String oneHalf            = glyphs::fromCodePoint (0x00BD);   ///< "1½ beats"

} // namespace harvane::progressionGlyphs
