#pragma once

#include "suggest/ChordSuggestion.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace harvane
{

/** The marker property of a dragged suggestion's description. */
inline constexpr const char* suggestionDragMarker = "harvaneSuggestion";

/** The drag description of a suggested chord: an object with "harvaneSuggestion" = true and the
    chord's "root", "quality", "display", "type", "numeral", "inversion", "bass", "upperRoot" and
    "upperQuality", in that order. It holds plain values only, so it outlives the card.
*/
juce::var makeSuggestionDragDescription (const Chord& chord);

/** The suggestion drawn as a collapsed card, 34 high and as wide as its texts need (at least 1):
    tint, band outline (dashed for polychords, tritone substitutions and insert-before chords),
    play icon, symbol, numeral as stored, pencil. No hover, chevron or variant rows.
*/
juce::Image makeDragImage (const ChordSuggestion& suggestion);

/** A transparent ARGB copy of the picture at 60 % opacity, as a drag shows it. */
juce::Image makeTranslucentDragImage (const juce::Image& picture);

} // namespace harvane
