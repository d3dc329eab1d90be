#include "ui/common/PlayIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

void drawPlayIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    static const char* const svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 550 512">)"
        R"(<polygon points="0,0 0,450 480,225" fill="#000000"/></svg>)";

    static const std::unique_ptr<juce::Drawable> icon = []
    {
        const auto xml = juce::parseXML (svg);
        return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
    }();
    static juce::Colour currentColour (0xff000000);

    if (icon == nullptr)
        return;

    if (colour != currentColour)
    {
        icon->replaceColour (currentColour, colour);
        currentColour = colour;
    }

    icon->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}

} // namespace harvane
