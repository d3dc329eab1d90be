/*
 * Paints the two states of the dialog check box directly with the theme palette. The checked state
 * draws its fill and tick and returns early, so the unchecked fill and outline are drawn only for
 * an unticked box.
 */
#include "ui/common/DialogCheckBox.h"

#include "ui/common/ThemeFonts.h"

namespace harvane
{

void paintDialogCheckBox (juce::Graphics& g, juce::Point<float> topLeft, bool checked)
{
    constexpr float side = 16.0f, corner = 3.0f;
    const auto x = topLeft.x, y = topLeft.y;

    if (checked)
    {
        g.setColour (palette::accentGreen.get());
        g.fillRoundedRectangle (x, y, side, side, corner);

        juce::Path tick;
        tick.startNewSubPath (x + 2.88f, y + 8.0f);
        tick.lineTo (x + 6.72f, y + 11.52f);
        tick.lineTo (x + 13.12f, y + 4.48f);
        g.setColour (palette::inkOnAccent.get());
        // The tick is drawn as a single stroked path of three points, with rounded joints and
        // caps.
        g.strokePath (tick, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return;
    }

    g.setColour (palette::chipFill.get());
    g.fillRoundedRectangle (x, y, side, side, corner);
    // Inset by half a pixel, so the 1-pixel line falls on whole pixels.
    g.setColour (palette::secondaryText.get());
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, side - 1.0f, side - 1.0f, corner, 1.0f);
}

} // namespace harvane
