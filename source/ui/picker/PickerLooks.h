#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/common/ThemeFonts.h"

namespace harvane
{

/** How one of the chord picker's own buttons is drawn in a state: fill, outline and text colour
    pairs and the outline's thickness.
*/
struct ToggleLook
{
    ColourPair fill;
    ColourPair outline;
    ColourPair text;
    float thickness;
};

namespace pickerLooks
{
    /** A control that is off: the picker's plain surface with a thin grey outline. */
    inline constexpr ToggleLook inactive { { 0xFF323542, 0xFFFCFAF4 }, palette::outline, palette::primaryText, 0.5f };

    /** A control that is on: a green tint with a strong green outline. */
    inline constexpr ToggleLook active { { 0xFF253829, 0xFFC5DDCB }, palette::accentGreen, palette::highlightedRowText, 1.5f };
}

/** Fills the bounds as a rounded rectangle and strokes its outline inset by half the outline's
    thickness, so the whole stroke stays inside the bounds.
*/
inline void paintToggleShape (juce::Graphics& g, juce::Rectangle<float> bounds, const ToggleLook& look, float cornerSize)
{
    const auto t = look.thickness;

    g.setColour (look.fill.get());
    g.fillRoundedRectangle (bounds, cornerSize);
    g.setColour (look.outline.get());
    g.drawRoundedRectangle (bounds.getX() + t / 2.0f, bounds.getY() + t / 2.0f,
                            juce::jmax (0.0f, bounds.getWidth() - t), juce::jmax (0.0f, bounds.getHeight() - t),
                            cornerSize, t);
}

} // namespace harvane
