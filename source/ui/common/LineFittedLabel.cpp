/*
 * Paints the label's text line by line instead of as one wrapped block. The text is split at its
 * line breaks, and the whole stack of lines is placed vertically as the justification says. Each
 * line then goes through a one-line fitted draw.
 */
#include "ui/common/LineFittedLabel.h"

#include <cmath>

namespace harvane
{

void LineFittedLabel::paint (juce::Graphics& g)
{
    // While the label is being edited, its text editor shows the text, so nothing is painted here.
    if (isBeingEdited())
        return;

    const auto labelFont = getFont();
    const auto placement = getJustificationType();
    const auto area = getBorderSize().subtractedFrom (getLocalBounds());
    const auto lines = juce::StringArray::fromLines (getText());
    // Each row is the font height rounded up, so a 14.5 px font gives 15 px rows.
    const auto lineHeight = (int) std::ceil (labelFont.getHeight());
    const auto textHeight = lineHeight * lines.size();

    auto y = area.getY();

    // Top placement is the default. With bottom or centred placement, a stack taller than the area
    // starts above the area's top.
    if (placement.testFlags (juce::Justification::bottom))
        y = area.getBottom() - textHeight;
    else if (placement.testFlags (juce::Justification::verticallyCentred))
        y = area.getY() + (area.getHeight() - textHeight) / 2;

    const auto alpha = isEnabled() ? 1.0f : 0.5f;
    g.setColour (findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (labelFont);

    const auto lineJustification = juce::Justification (placement.getOnlyHorizontalFlags()
                                                        | juce::Justification::verticallyCentred);

    for (const auto& line : lines)
    {
        // Allowing only one line makes drawFittedText squeeze the line and then cut it with an
        // ellipsis, never wrap it.
        g.drawFittedText (line, area.getX(), y, area.getWidth(), lineHeight, lineJustification, 1,
                          getMinimumHorizontalScale());
        y += lineHeight;
    }
}

} // namespace harvane
