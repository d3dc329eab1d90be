#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"

namespace harvane
{

/** The strength a fit score is listed under: "strong" above 0.75, "medium" above 0.5, else
    "distant" (0.75 itself is "medium", 0.5 "distant"). */
juce::String strengthLabelForScore (double score);

/** The seven category tabs, in the order the strength view asks the engine for them:
    "diatonic", "secondary", "modal", "chromatic", "tritone", "deceptive", "polychord". */
const juce::StringArray& strengthViewCategories();

/** The chords the suggestion engine is shown, and where the chord they follow stands. */
struct SuggestionContext
{
    std::vector<Chord> chords;   ///< rests and placeholders left out
    int anchorIndex = -1;        ///< progression index of the last sounding context chord; -1 for none
};

/** The chords the suggestions for a selected card (or for the end of the progression) are made
    from.

    With a card selected the context is the chords before it: suggestions for its place. On the
    "polychord", "tritone" and "secondary" tabs a selected chord that sounds is included too, as
    those suggestions follow the chord itself. Without a selection (none, or a negative index)
    it is the whole progression; a selection beyond the end counts as the whole progression.

    e.g. C, Am, F with Am selected gives { C } on "diatonic" and { C, Am } on "tritone".
*/
SuggestionContext suggestionContextFor (const std::vector<Chord>& progression,
                                        std::optional<int> selectedIndex,
                                        const juce::String& filter);

/** True when every named note is a chord tone of the suggestion: its root and quality, its bass,
    and its upper chord. Extensions take no part. An empty list accepts everything.

    e.g. C (C E G) and Am (A C E) contain { "E" }; F and G do not.
*/
bool containsChordTones (const ChordSuggestion& suggestion, const juce::StringArray& noteNames);

/** The strength view's list: the category lists merged in order (a chord offered again with the
    same root, quality and numeral keeps its first entry), those of the given strength kept,
    highest score first, equal scores in merge order.
*/
std::vector<ChordSuggestion> mergeByStrength (const std::vector<std::vector<ChordSuggestion>>& listsInCategoryOrder,
                                              const juce::String& strength);

} // namespace harvane
