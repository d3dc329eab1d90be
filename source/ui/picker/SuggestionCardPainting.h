#pragma once

#include "suggest/ChordSuggestion.h"

#include <juce_graphics/juce_graphics.h>

namespace harvane::suggestioncard
{

/** The chord symbol's font: monoFont 15, Medium. */
juce::Font symbolFont();

/** The numeral's font: monoFont 11 for chords with an upper structure (their numerals are
    long), else displayFont 14. */
juce::Font numeralFont (const ChordSuggestion& suggestion);

/** The width of the text in the font, rounded up, as the layout and the painting measure it. */
int textWidth (const juce::Font& font, const juce::String& text);

/** The width a collapsed card without a chevron needs for the suggestion's texts. */
int collapsedWidth (const ChordSuggestion& suggestion);

/** True for the kinds whose outline is dashed: polychords, tritone substitutions and chords that
    go before the one they lead to. */
bool hasDashedOutline (const ChordSuggestion& suggestion);

/** Fills the pill of a card of the given size with the base and the band tint. */
void fillBody (juce::Graphics& g, float width, float height, double score);

/** Strokes the pill's outline in the band colour, dashed or solid. */
void strokeOutline (juce::Graphics& g, float width, float height, const ChordSuggestion& suggestion);

/** The symbol at x 36 in the theme text colour and the numeral at symbol width + 44 in the
    numeral grey, in a row of height 34 starting at top; the numeral's box ends at numeralRight.
    Returns the symbol's width. */
int drawTexts (juce::Graphics& g, float top, const juce::String& display, const juce::String& numeral,
               const juce::Font& numeralFontToUse, int numeralRight);

} // namespace harvane::suggestioncard
