/*
 * Paints the toolbar's chips. paintChipFrame draws the shared rounded frame and caption and
 * returns the caption's width. ChipButton uses that width to place its value, optional detail and
 * chevron. LabeledFieldChip uses it to place its text editor after the caption. Colours come from
 * toolbarPalette at each paint, so a theme change shows on the next repaint.
 */
#include "ui/editor/ToolbarChips.h"

namespace harvane
{
namespace
{
    constexpr float chipCorner = 8.0f;

    int renderedWidth (const juce::Font& font, const juce::String& text)
    {
        // Rounded up so the space left for the caption is never narrower than its text.
        return (int) std::ceil (font.getStringWidthFloat (text));
    }
} // namespace

int paintChipFrame (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& caption,
                    std::optional<int> captionBoxWidth)
{
    const auto width = (float) bounds.getWidth();
    const auto height = (float) bounds.getHeight();

    g.setColour (toolbarPalette::chipFill.get());
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, chipCorner);
    g.setColour (toolbarPalette::chipOutline.get());
    // Inset by half a pixel so the 1 px outline lands on whole pixels inside the bounds; jmax
    // keeps a chip under 1 px from getting a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (width - 1.0f, 0.0f), juce::jmax (height - 1.0f, 0.0f),
                            chipCorner, 1.0f);

    const auto captionFont = sansFont (12.0f, mediumWeight);
    const auto captionWidth = renderedWidth (captionFont, caption);
    g.setColour (toolbarPalette::caption.get());
    g.setFont (captionFont);
    // The caption starts 12 px in; without a box width it gets its own width plus 2.
    g.drawText (caption, 12, 0, captionBoxWidth.value_or (captionWidth + 2), bounds.getHeight(),
                juce::Justification::centredLeft, true);
    // Returns the text width, not the box width, so callers place content after what is drawn.
    return captionWidth;
}

//==============================================================================
ChipButton::ChipButton (const juce::String& caption)
    : juce::Button (caption), labelText (caption)
{
}

void ChipButton::setValueText (const juce::String& newValue)
{
    valueText = newValue;
    repaint();
}

void ChipButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto height = getHeight();
    const auto captionWidth = paintChipFrame (g, getLocalBounds(), labelText);

    // The chevron starts 21 px from the right edge and is 9 px wide and 5 px tall.
    const auto chevronX = (float) juce::jmax (getWidth() - 21, 0);
    const auto centreY = (float) (height / 2);
    juce::Path chevron;
    chevron.startNewSubPath (chevronX, centreY - 2.0f);
    chevron.lineTo (chevronX + 4.0f, centreY + 3.0f);
    chevron.lineTo (chevronX + 9.0f, centreY - 2.0f);
    g.setColour (toolbarPalette::caption.get().withAlpha ((juce::uint8) 0x66));
    g.strokePath (chevron, juce::PathStrokeType (1.0f));

    const auto valueFont = monoFont (14.0f, mediumWeight);
    // The value starts 10 px after the caption, which itself starts at 12.
    const auto valueX = captionWidth + 22;
    const auto valueWidth = juce::jmax ((int) chevronX - valueX - 6, 0);
    g.setColour (toolbarPalette::value.get());
    g.setFont (valueFont);
    g.drawText (valueText, valueX, 0, valueWidth, height, juce::Justification::centredLeft, true);

    if (detailText.isEmpty())
        return;

    // The detail follows the value as drawn, capped by the value's box, with a 6 px gap.
    const auto shownValueWidth = juce::jmin (valueWidth, renderedWidth (valueFont, valueText));
    const auto detailX = captionWidth + 28 + shownValueWidth;
    const auto detailWidth = juce::jmax ((int) chevronX - detailX - 6, 0);

    // With no room left before the chevron the detail is not drawn at all.
    if (detailWidth > 0)
    {
        g.setFont (sansFont (11.0f, 0));
        g.drawText (detailText, detailX, 0, detailWidth, height, juce::Justification::centredLeft, true);
    }
}

//==============================================================================
LabeledFieldChip::LabeledFieldChip (const juce::String& caption)
    : labelText (caption)
{
    editor.setJustification (juce::Justification::centredLeft);
    editor.setFont (monoFont (14.0f, 0));
    editor.setColour (juce::TextEditor::textColourId, toolbarPalette::value.get());

    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId })
        editor.setColour (id, juce::Colours::transparentBlack);

    editor.setIndents (0, 0);
    addAndMakeVisible (editor);
}

void LabeledFieldChip::paint (juce::Graphics& g)
{
    // Unlike ChipButton, the caption is clipped to labelWidth.
    paintChipFrame (g, getLocalBounds(), labelText, labelWidth);
}

void LabeledFieldChip::resized()
{
    // The editor starts just after the caption as drawn, not after its whole caption box: in the
    // toolbar's 100-wide chip the box would leave the editor 16 px, and a note name such as "F#3"
    // would scroll out of sight.
    const auto captionRight = juce::jmin (12 + renderedWidth (sansFont (12.0f, mediumWeight), labelText) + 8,
                                          labelWidth + 20);
    // The editor ends 8 px before the right edge and never gets a negative width.
    editor.setBounds (captionRight, 0, juce::jmax (getWidth() - captionRight - 8, 0), getHeight());
}

} // namespace harvane
