#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** The "Your progression" panel of the editor window.

    Its pieces are nested in it: the chord cards (Card) on the scrolling Strip, and inside the
    strip the arrow connectors, the note-value indicators and the popups they open. Each piece
    is declared here or in the strip and defined in a file of its own, so the panel's own code
    adds to this class without moving them.
*/
class ProgressionComponent  : public juce::Component
{
public:
    /** One chord of the progression drawn as a card (ChordCard.h). */
    class Card;

    /** The scrolling content that holds the cards, connectors and indicators (ProgressionStrip.h). */
    class Strip;
};

} // namespace harvane
