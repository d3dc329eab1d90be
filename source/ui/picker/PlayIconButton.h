#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** A button that shows the play triangle: the look-and-feel's button background in its
    TextButton::buttonColourId colour, and a 9 x 9 play icon centred on it in its
    TextButton::textColourOffId colour. Its tooltip says what it plays.
*/
class PlayIconButton  : public juce::Button
{
public:
    explicit PlayIconButton (const juce::String& tooltip);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlayIconButton)
};

} // namespace harvane
