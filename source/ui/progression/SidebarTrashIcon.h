#pragma once

#include "ui/common/RecolouredSvg.h"

namespace harvane
{

/** The trash can of the sidebar's progression rows, parsed from its drawing once and shared by
    every row of every sidebar in the process (reach it through a juce::SharedResourcePointer).

    It is recoloured only when a row asks for another colour than the one it has, so painting a
    row does no parsing. Message thread only.
*/
class SidebarTrashIcon
{
public:
    SidebarTrashIcon();

    /** Draws the icon centred within the area, keeping its proportions. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

    /** The colour the shared drawing has now (black before the first draw). */
    juce::Colour getCurrentColour() const noexcept    { return icon.getCurrentColour(); }

private:
    RecolouredSvg icon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidebarTrashIcon)
};

} // namespace harvane
