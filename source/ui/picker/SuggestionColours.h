#pragma once

#include "ui/common/ThemeFonts.h"

namespace harvane
{

/** The colour of a suggestion's fit band in the current theme, for outlines, play icons and
    separators: strong (score above 0.75) green, medium (above 0.5) blue, distant (0.5 or less,
    or not a number) lilac. The bands are the strength filter's, so a card's colour always
    matches the strength tab that lists it.
    e.g. scoreColour (0.75) is the medium blue, FF318EA2 in the light theme.
*/
juce::Colour scoreColour (double score);

/** The faint card fill of the same band in the current theme, drawn over the card base. */
juce::Colour scoreTintColour (double score);

/** The fixed colours of the suggestion list and its cards; the band colours come from above. */
namespace suggestionPalette
{
    inline constexpr ColourPair cardBase     { 0xFF323542, 0xFFFCFAF4 };
    inline constexpr ColourPair hoverWash    { 0xFF464859, 0xFFF3EADD };   ///< drawn at alpha 0.5
    inline constexpr ColourPair numeralGrey  { 0xFFB0B2BC, 0xFF564B42 };
    inline constexpr ColourPair iconGrey     { 0xFF7B7E8A, 0xFF8D847D };
    inline constexpr ColourPair divider      { 0xFF4A4D5A, 0xFFDDD6CF };
} // namespace suggestionPalette

} // namespace harvane
