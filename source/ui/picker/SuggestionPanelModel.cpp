#include "ui/picker/SuggestionPanelModel.h"

#include "state/EffectiveKey.h"
#include "suggest/SuggestionTabGates.h"

namespace harvane
{
namespace
{
std::vector<Chord> firstChords (const std::vector<Chord>& chords, int count)
{
    return { chords.begin(), chords.begin() + juce::jlimit (0, (int) chords.size(), count) };
}

/** A chord as the caption names it: its symbol; a placeholder by the melody note it carries;
    without one, the word given (its symbol is empty, and an empty word reads as a broken
    sentence). */
juce::String chordName (const Chord& chord, const char* nameWithoutNote)
{
    if (chord.root.isNotEmpty())
        return chord.display;

    return chord.melodyNote.isNotEmpty() ? chord.melodyNote : juce::String (nameWithoutNote);
}

/** The chord the suggestions would replace. */
juce::String replacedChordName (const Chord& chord)    { return chordName (chord, "rest"); }

/** The chord the suggestions would follow. */
juce::String followedChordName (const Chord& chord)    { return chordName (chord, "placeholder"); }
} // namespace

std::optional<int> validSelection (const AppState& state)
{
    const auto& selected = state.selectedChordIndex;

    if (selected.has_value() && juce::isPositiveAndBelow (*selected, (int) state.progression.size()))
        return selected;

    return std::nullopt;
}

std::vector<PivotGroup> pivotGroupsFor (const AppState& state)
{
    const auto n = (int) state.progression.size();

    if (n == 0)
        return {};

    const auto* change = state.findKeyChange (chordIdText (state.progression.back()));

    if (change == nullptr)
        return {};

    // The route starts in the key in force before the change: the key at the chord before the
    // last one (with a single chord, the effective key).
    const auto from = state.getKeyAtChord (n - 2);
    const auto& to = change->key;
    std::vector<PivotGroup> groups;

    if (auto diatonic = suggestPivotChords (from, to); ! diatonic.empty())
        groups.push_back ({ "Diatonic", std::move (diatonic) });

    if (auto modal = suggestModalPivots (from, to); ! modal.empty())
        groups.push_back ({ "Modal", std::move (modal) });

    for (auto& group : suggestChromaticPivots (from, to))
        groups.push_back (std::move (group));

    return groups;
}

SuggestionTabGates suggestionTabGatesFor (const AppState& state)
{
    const auto& chords = state.progression;
    const auto n = (int) chords.size();

    if (const auto selected = validSelection (state))
    {
        const auto i = *selected;
        const auto upToSelected = firstChords (chords, i + 1);
        const auto keyAtSelected = state.getKeyAtChord (i);

        std::vector<Chord> before;

        for (int j = 0; j < i; ++j)
            if (chords[(size_t) j].root.isNotEmpty())
                before.push_back (chords[(size_t) j]);

        return { canSuggestTritoneSub (upToSelected, keyAtSelected),
                 ! before.empty() && canSuggestDeceptive (before, state.getKeyAtChord (i - 1)),
                 canSuggestPolychords (upToSelected, keyAtSelected) };
    }

    const auto key = n == 0 ? state.getEffectiveKey() : state.getKeyAtChord (n - 1);
    return { canSuggestTritoneSub (chords, key), canSuggestDeceptive (chords, key), canSuggestPolychords (chords, key) };
}

SuggestionCaption suggestionCaptionFor (const AppState& state, bool showingPivotRoute)
{
    const auto& chords = state.progression;

    if (const auto selected = validSelection (state))
    {
        const auto i = *selected;

        if (i == 0)
            return { "replacing ", {}, replacedChordName (chords[0]) };

        return { "from ", followedChordName (chords[(size_t) i - 1]),
                 " (replacing " + replacedChordName (chords[(size_t) i]) + ")" };
    }

    if (showingPivotRoute && ! chords.empty())
        if (const auto* change = state.findKeyChange (chordIdText (chords.back())))
            return { state.getKeyAtChord ((int) chords.size() - 2).getDisplayName()
                         + juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 ")) + change->key.getDisplayName(),
                     {}, {} };

    if (chords.empty())
        return { "add a chord to get started", {}, {} };

    return { "from ", {}, followedChordName (chords.back()) };
}

} // namespace harvane
