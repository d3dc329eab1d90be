#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harvane
{

/** Draws the pencil icon inside the area shrunk by 4 on every side, centred, proportions kept,
    at full opacity, in the colour. Parsed once; another colour than last time recolours the one
    shared drawing. Nothing is drawn if it could not be parsed. Message thread only.
*/
void drawEditIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

} // namespace harvane
