#include "ui/common/LineFittedLabel.h"

#include <cmath>

namespace harvane
{

void LineFittedLabel::paint (juce::Graphics& g)
{
    if (isBeingEdited())
        return;

    const auto font = getFont();
    const auto justification = getJustificationType();
    const auto area = getBorderSize().subtractedFrom (getLocalBounds());
    const auto lines = juce::StringArray::fromLines (getText());
    const auto lineHeight = (int) std::ceil (font.getHeight());
    const auto textHeight = lineHeight * lines.size();

    auto y = area.getY();

    if (justification.testFlags (juce::Justification::bottom))
        y = area.getBottom() - textHeight;
    else if (justification.testFlags (juce::Justification::verticallyCentred))
        y = area.getY() + (area.getHeight() - textHeight) / 2;

    const auto alpha = isEnabled() ? 1.0f : 0.5f;
    g.setColour (findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);

    const auto lineJustification = juce::Justification (justification.getOnlyHorizontalFlags()
                                                        | juce::Justification::verticallyCentred);

    for (const auto& line : lines)
    {
        g.drawFittedText (line, area.getX(), y, area.getWidth(), lineHeight, lineJustification, 1,
                          getMinimumHorizontalScale());
        y += lineHeight;
    }
}

} // namespace harvane
