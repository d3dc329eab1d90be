// The suggestion list the suggestions panel shows.

#include "state/AppState.h"

#include "state/SuggestionFrontEnd.h"
#include "suggest/SuggestionOrchestrator.h"

namespace harvane
{

std::vector<ChordSuggestion> AppState::getFilteredSuggestions() const
{
    const auto context = suggestionContextFor (progression, selectedChordIndex, filter);

    // A key change after the anchor chord is already in force for what follows it.
    const auto key = context.anchorIndex < 0 ? getEffectiveKey()
                                             : getKeyAtChord (context.anchorIndex);

    std::vector<ChordSuggestion> suggestions;

    if (viewMode == "strength")
    {
        std::vector<std::vector<ChordSuggestion>> lists;

        for (const auto& category : strengthViewCategories())
            lists.push_back (generateSuggestions (context.chords, key, category));

        suggestions = mergeByStrength (lists, filter);
    }
    else
    {
        suggestions = generateSuggestions (context.chords, key, filter);
    }

    if (chordToneFilter.isEmpty())
        return suggestions;

    std::vector<ChordSuggestion> kept;

    for (auto& suggestion : suggestions)
        if (containsChordTones (suggestion, chordToneFilter))
            kept.push_back (std::move (suggestion));

    return kept;
}

} // namespace harvane
