/*
 * Paints the pieces shared by a suggestion card and its drag image: the fonts, the text
 * measurement, the tinted pill body, the band-coloured outline and the row holding the symbol and
 * numeral. Callers fill the body first, then stroke the outline over it, then draw icons and texts
 * on top. Every width comes from textWidth, so a layout and a paint that measure the same string
 * agree to the pixel. A collapsed card's width is the symbol width plus the numeral width plus 80.
 */
#include "ui/picker/SuggestionCardPainting.h"

#include "ui/common/ThemeFonts.h"
#include "ui/picker/SuggestionColours.h"

#include <cmath>

namespace harvane::suggestioncard
{
namespace
{
// The pill is 32 high on a 34-pixel row, so a radius of 17 is at least half its height and each
// end is drawn fully round.
constexpr float cornerRadius = 17.0f;
constexpr float outlineWidth = 1.5f;
// This matches the 34-pixel height of a drag image, so the texts are centred the same way on a
// card and on its drag image.
constexpr int rowHeight = 34;
} // namespace

juce::Font symbolFont()
{
    return monoFont (15.0f, mediumWeight);
}

juce::Font numeralFont (const ChordSuggestion& suggestion)
{
    return suggestion.upperRoot.isNotEmpty() ? monoFont (11.0f, 0) : displayFont (14.0f);
}

int textWidth (const juce::Font& font, const juce::String& text)
{
    // Rounding up means a box sized from this width never clips the last glyph. For example, 41.2
    // becomes 42.
    return (int) std::ceil (font.getStringWidthFloat (text));
}

int collapsedWidth (const ChordSuggestion& suggestion)
{
    // The 80 is made up of a 36-pixel left inset before the symbol, an 8-pixel gap before the
    // numeral, 8 more before the 16-pixel pencil and a 12-pixel right margin. For example, a
    // 40-pixel symbol and a 20-pixel numeral give 140.
    return textWidth (symbolFont(), suggestion.display)
         + textWidth (numeralFont (suggestion), suggestion.numeral) + 80;
}

bool hasDashedOutline (const ChordSuggestion& suggestion)
{
    return suggestion.type == "polychord" || suggestion.type == "tritone_sub" || suggestion.insertBefore;
}

void fillBody (juce::Graphics& g, float width, float height, double score)
{
    // The pill is inset 1 pixel on every side, and jmax keeps it from going negative on a card 2
    // pixels or smaller.
    const juce::Rectangle<float> pill (1.0f, 1.0f, juce::jmax (0.0f, width - 2.0f), juce::jmax (0.0f, height - 2.0f));
    g.setColour (suggestionPalette::cardBase.get());
    g.fillRoundedRectangle (pill, cornerRadius);
    g.setColour (scoreTintColour (score));
    g.fillRoundedRectangle (pill, cornerRadius);
}

void strokeOutline (juce::Graphics& g, float width, float height, const ChordSuggestion& suggestion)
{
    const auto d = juce::jmax (0.0f, width - 2.0f);
    const auto e = juce::jmax (0.0f, height - 2.0f);
    juce::Path outline;
    // This path runs 0.5 pixel inside the pill's edge on every side, so the 1.5-pixel stroke
    // centred on it lies between 0.75 and 2.25 pixels in from the card's edge.
    outline.addRoundedRectangle (1.5f, 1.5f, juce::jmax (0.0f, d - 1.0f), juce::jmax (0.0f, e - 1.0f), cornerRadius);

    g.setColour (scoreColour (suggestion.score));
    const juce::PathStrokeType stroke (outlineWidth);

    if (hasDashedOutline (suggestion))
    {
        const float dashes[] = { 4.0f, 3.0f };
        juce::Path dashed;
        // The dashes are 4 pixels on and 3 off. createDashedStroke returns the dashes as a filled
        // outline, so the result is filled rather than stroked.
        stroke.createDashedStroke (dashed, outline, dashes, 2);
        g.fillPath (dashed);
    }
    else
    {
        g.strokePath (outline, stroke);
    }
}

int drawTexts (juce::Graphics& g, float top, const juce::String& display, const juce::String& numeral,
               const juce::Font& numeralFontToUse, int numeralRight)
{
    const auto y = juce::roundToInt (top);
    const auto symbol = symbolFont();
    const auto symbolWidth = textWidth (symbol, display);

    g.setColour (themeTextColour());
    g.setFont (symbol);
    // The symbol starts at x 36, and its box gets 4 spare pixels so the rounded-up width never
    // cuts the last glyph.
    g.drawText (display, 36, y, symbolWidth + 4, rowHeight, juce::Justification::centredLeft, true);

    // The numeral starts 8 pixels after the symbol's measured end, which is 36 plus symbolWidth.
    const auto x = symbolWidth + 44;
    g.setColour (suggestionPalette::numeralGrey.get());
    g.setFont (numeralFontToUse);
    // If numeralRight lies left of x, the box is clamped to width 0 and the numeral is not drawn
    // rather than given a negative width.
    g.drawText (numeral, x, y, juce::jmax (0, numeralRight - x), rowHeight, juce::Justification::centredLeft, true);

    return symbolWidth;
}

} // namespace harvane::suggestioncard
