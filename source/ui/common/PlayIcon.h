#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harvane
{

/** Draws the play triangle fitted into the area, centred, proportions kept, at full opacity, in
    the colour. The icon is parsed once; asking for another colour than last time recolours the
    one shared drawing. Nothing is drawn if it could not be parsed. Message thread only.
*/
void drawPlayIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

} // namespace harvane
