#pragma once

#include <juce_graphics/juce_graphics.h>

namespace harvane
{

/** Draws the 16 × 16 check box of a dialog body's option row with its top-left corner at the
    point, in the current theme: checked, filled with the accent green and ticked in the ink
    colour on the accent; unchecked, the chip fill with a 1-pixel outline in the secondary text
    colour. Corner radius 3 in both states.
*/
void paintDialogCheckBox (juce::Graphics&, juce::Point<float> topLeft, bool checked);

} // namespace harvane
