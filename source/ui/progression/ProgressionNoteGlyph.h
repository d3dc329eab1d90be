#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** The progression panel's note-value glyph for a duration: the shared widgets' glyphs plus the
    double whole note (about 8 beats) and the dotted whole note (about 6 beats).

    Returns the drawable cached for (beats, colour), parsing and recolouring the embedded SVG on
    first use; null when it does not parse. The cache lives until the program ends.
    Message thread only.
*/
const juce::Drawable* getProgressionNoteGlyph (float beats, juce::Colour colour);

/** Draws the glyph for the duration at (x, y). From 4 beats on (stemless heads) the glyph is
    centred on the point and scaled to the head's half-width rx and half-height ry (the double
    whole and dotted whole notes 3 times, the whole note 2.2 times); shorter values are anchored
    and scaled by their stem size exactly as the shared note-value glyphs are.
    Nothing is drawn when the glyph cannot be parsed.
*/
void drawProgressionNoteGlyph (juce::Graphics& g, float x, float y, float beats, juce::Colour colour,
                               float rx, float ry, float size);

} // namespace harvane
