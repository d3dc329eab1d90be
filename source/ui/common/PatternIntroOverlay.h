#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/common/KeyboardConfinement.h"

#include <functional>

namespace harvane
{

/** A one-page introduction to Pattern Mode: a card over the dimmed window with a title, an
    illustration, a short text and "Got it!".

    It only draws and reports the button press; the editor decides what follows and deletes it.
    It takes every click that misses its button and keeps the keyboard while it is open:
    Return and Escape both answer "Got it!", its only way on. Lengths are the overlay's own
    pixels: it is not scaled with the interface. Message thread only.
*/
class PatternIntroOverlay  : public juce::Component
{
public:
    /** The illustration may be invalid; the card then has no picture area. */
    explicit PatternIntroOverlay (juce::Image illustration);

    /** Called by "Got it!". */
    std::function<void()> onDone;

    /** The explanation laid out at the width. */
    juce::TextLayout createBodyLayout (float width) const;

    juce::Rectangle<int> getCardBounds() const noexcept    { return cardBounds; }

    /** The height the illustration is shown at, 472 wide: 0 without an illustration. */
    int getIllustrationHeight() const noexcept              { return illustrationHeight; }

    juce::TextButton gotItButton { "Got it!" };

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    juce::Image illustration;
    int illustrationHeight = 0, bodyHeight = 0;
    juce::Rectangle<int> cardBounds;
    KeyboardConfinement keyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternIntroOverlay)
};

/** The introduction's illustration, drawn for the theme that darkMode selects now: a pattern
    recorded on the first chord, and the same rhythm carried over to the chords after it, which
    have fewer or more notes. 1118 × 270 pixels.
*/
juce::Image createPatternIntroIllustration();

} // namespace harvane
