#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace harvane
{

/** An icon drawn from SVG text whose colour mark is opaque black: parsed once, and recoloured in
    place whenever it is asked for another colour than last time, so one drawing serves every
    theme. Keep one per icon with sharedUntilShutdown. Message thread only.
*/
class RecolouredSvg
{
public:
    explicit RecolouredSvg (const char* svgText);

    /** Draws the icon fitted into the area, centred, proportions kept, at full opacity; draws
        nothing when the text could not be parsed. */
    void drawWithin (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

    /** The colour the drawing has now (black before the first draw). */
    juce::Colour getCurrentColour() const noexcept    { return currentColour; }

private:
    std::unique_ptr<juce::Drawable> drawable;
    juce::Colour currentColour { 0xff000000 };
};

} // namespace harvane
