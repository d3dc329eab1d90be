/*
 * Draws a play triangle from inline SVG, through one shared RecolouredSvg that is parsed once.
 */
#include "ui/common/PlayIcon.h"

#include "ui/common/RecolouredSvg.h"
#include "ui/common/SharedUntilShutdown.h"

namespace harvane
{

void drawPlayIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    struct Icon  : RecolouredSvg
    {
        Icon() : RecolouredSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 550 512">)"
                                R"(<polygon points="0,0 0,450 480,225" fill="#000000"/></svg>)") {}
    };

    // The shared instance is built on first use.
    sharedUntilShutdown<Icon>().drawWithin (g, area, colour);
}

} // namespace harvane
