/*
 * A juce::Button with no text that paints the look-and-feel's button background with a play icon
 * on top. Both are coloured from the TextButton colour ids set on it.
 */
#include "ui/picker/PlayIconButton.h"

#include "ui/common/PlayIcon.h"

namespace harvane
{

PlayIconButton::PlayIconButton (const juce::String& tooltip)
    : juce::Button ({})
{
    setTooltip (tooltip);
}

void PlayIconButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    getLookAndFeel().drawButtonBackground (g, *this, findColour (juce::TextButton::buttonColourId),
                                           shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    // The icon is a fixed 9 × 9 box centred on the button, so it does not scale with the button's
    // size.
    const juce::Rectangle<float> iconArea ((float) getWidth() / 2.0f - 4.5f, (float) getHeight() / 2.0f - 4.5f, 9.0f, 9.0f);
    drawPlayIcon (g, iconArea, findColour (juce::TextButton::textColourOffId));
}

} // namespace harvane
