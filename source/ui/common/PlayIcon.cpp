#include "ui/common/PlayIcon.h"

#include "ui/common/SharedUntilShutdown.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

void drawPlayIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    static const char* const svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 550 512">)"
        R"(<polygon points="0,0 0,450 480,225" fill="#000000"/></svg>)";

    // One drawing, parsed once, recoloured in place when another colour is asked for.
    struct Icon
    {
        std::unique_ptr<juce::Drawable> drawable = []
        {
            const auto xml = juce::parseXML (svg);
            return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
        }();
        juce::Colour currentColour { 0xff000000 };
    };

    auto& icon = sharedUntilShutdown<Icon>();

    if (icon.drawable == nullptr)
        return;

    if (colour != icon.currentColour)
    {
        icon.drawable->replaceColour (icon.currentColour, colour);
        icon.currentColour = colour;
    }

    icon.drawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}

} // namespace harvane
