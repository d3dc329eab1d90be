/*
 * Wraps one parsed SVG drawing that is recoloured in place whenever the requested colour changes.
 * A parse failure leaves it drawing nothing.
 */
#include "ui/common/RecolouredSvg.h"

namespace harvane
{

RecolouredSvg::RecolouredSvg (const char* svgText)
{
    if (const auto xml = juce::parseXML (juce::String (juce::CharPointer_UTF8 (svgText))))
        drawable = juce::Drawable::createFromSVG (*xml);
}

void RecolouredSvg::drawWithin (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    if (drawable == nullptr)
        return;

    if (colour != currentColour)
    {
        // replaceColour swaps the colour the drawing holds now, so currentColour must track every
        // change.
        drawable->replaceColour (currentColour, colour);
        currentColour = colour;
    }

    drawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}

} // namespace harvane
