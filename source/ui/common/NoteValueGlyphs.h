#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** The SVG text with its black recoloured: every "#000000", every stroke="#000", and a fill
    attribute put in front of every fill-rule="evenodd" (open note heads carry no fill of their
    own). The colour's alpha is ignored.
    Example: recolourSvg ("<circle fill=\"#000000\"/>", juce::Colour (0xff1a2b3c)) gives
    "<circle fill=\"#1a2b3c\"/>".
*/
juce::String recolourSvg (const juce::String& svgText, juce::Colour colour);

/** The name of the embedded glyph for a duration in beats, by the first rule that holds:
    4 or more a whole note, about 3 a dotted half, 2 or more a half, about 1.5 a dotted
    quarter, 1 or more a quarter, anything shorter an eighth. Example: 2.9 gives "halfnote.svg". */
const char* noteValueGlyphFile (float beats);

/** The glyph for the duration in the colour, parsed once per (beats, colour) and kept for the
    life of the process; null when it cannot be parsed. Message thread only. */
const juce::Drawable* getNoteValueGlyph (float beats, juce::Colour colour);

/** Draws the glyph for the duration at full opacity. A whole note is scaled to 2.2 times the
    head's half-width or half-height (whichever is smaller) and centred on (x, y); every other
    glyph has its note head's anchor on (x, y) and reaches 1.4 × stemSize above it.
    Callers pass headHalfWidth 5.5, headHalfHeight 4 and stemSize 13. */
void drawNoteValueGlyph (juce::Graphics& g, float x, float y, float beats, juce::Colour colour,
                         float headHalfWidth, float headHalfHeight, float stemSize);

} // namespace harvane
