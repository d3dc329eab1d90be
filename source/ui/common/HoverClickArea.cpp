/*
 * Keeps hovered in step with the mouse for derived classes to paint from, and calls onClick only
 * for a release inside the bounds.
 */
#include "ui/common/HoverClickArea.h"

namespace harvane
{

void HoverClickArea::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void HoverClickArea::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void HoverClickArea::mouseUp (const juce::MouseEvent& e)
{
    if (getLocalBounds().contains (e.getPosition()) && onClick != nullptr)
        onClick();
}

} // namespace harvane
