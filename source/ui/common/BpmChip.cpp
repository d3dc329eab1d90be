/*
 * Draws the tempo chip as a rounded, outlined box with a muted "BPM" caption on its left, and
 * places the digit field to the right of the caption. The field's own background and outlines are
 * made transparent, so only the chip's shape shows. Theme colours and fonts are read each time
 * paint runs, and for the field in refreshTheme, which the constructor calls once.
 */
#include "ui/common/BpmChip.h"

#include "ui/common/ThemeFonts.h"

namespace harvane
{

BpmChip::BpmChip()
{
    // At most three characters, digits only, so the text can only spell 0 to 999; clamping to a
    // real tempo range happens where the owner commits it.
    field.setInputRestrictions (3, "0123456789");
    field.setJustification (juce::Justification::centredLeft);
    field.setBorder ({ 0, 0, 0, 0 });
    field.setIndents (2, 0);

    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId })
        field.setColour (id, juce::Colours::transparentBlack);

    refreshTheme();
    addAndMakeVisible (field);
}

void BpmChip::refreshTheme()
{
    field.setColour (juce::TextEditor::textColourId, palette::primaryText.get());
    field.setFont (monoFont (14.0f, 0));
    // setFont only styles text typed afterwards, so the text already in the field is restyled as
    // well.
    field.applyFontToAllText (monoFont (14.0f, 0));
    field.applyColourToAllText (palette::primaryText.get());
}

void BpmChip::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    g.setColour (palette::chipFill.get());
    g.fillRoundedRectangle (area, 8.0f);
    g.setColour (palette::outline.get());
    // Inset by half a pixel so the 1-pixel stroke falls inside the bounds; jmax keeps the size
    // from going negative on a chip smaller than 1 pixel.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (area.getWidth() - 1.0f, 0.0f),
                            juce::jmax (area.getHeight() - 1.0f, 0.0f), 8.0f, 1.0f);

    g.setColour (palette::mutedText.get());
    g.setFont (sansFont (12.0f, mediumWeight));
    g.drawText ("BPM", 12, 0, 32, getHeight(), juce::Justification::centredLeft, false);
}

void BpmChip::resized()
{
    // The field starts at x 52, past the caption drawn from 12 to 44, and stops 12 short of the
    // right edge; it gets zero width on a chip narrower than 64.
    field.setBounds (52, 0, juce::jmax (getWidth() - 64, 0), getHeight());
}

} // namespace harvane
