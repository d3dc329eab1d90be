/*
 * Prepares what the suggestion views show: the context chords handed to the suggestion engine, a
 * chord-tone filter, and the strength view's merged list. None of these functions keeps state;
 * each works only on the vectors and strings it is given.
 */
#include "state/SuggestionFrontEnd.h"

#include "theory/ChordQualities.h"
#include "theory/NoteNames.h"

#include <algorithm>
#include <set>

namespace harvane
{

juce::String strengthLabelForScore (double score)
{
    return strengthBucketForScore (score);
}

const juce::StringArray& strengthViewCategories()
{
    // The list is built once on the first call and returned by reference, so callers may keep the
    // reference.
    static const juce::StringArray categories { "diatonic", "secondary", "modal", "chromatic",
                                                "tritone", "deceptive", "polychord" };
    return categories;
}

SuggestionContext suggestionContextFor (const std::vector<Chord>& progression,
                                        std::optional<int> selectedIndex,
                                        const juce::String& filter)
{
    const auto chordCount = (int) progression.size();
    auto contextEnd = chordCount;

    if (selectedIndex.has_value() && *selectedIndex >= 0 && *selectedIndex < chordCount)
    {
        const bool followsTheSelectedChord = filter == "polychord" || filter == "tritone" || filter == "secondary";
        // An empty root marks a rest or placeholder, and such a selected card is never added to
        // the context.
        const bool selectedChordSounds = progression[(size_t) *selectedIndex].root.isNotEmpty();

        // e.g. selecting index 0 on "diatonic" gives a contextEnd of 0: no chords and an
        // anchorIndex of -1.
        contextEnd = *selectedIndex + (followsTheSelectedChord && selectedChordSounds ? 1 : 0);
    }

    SuggestionContext context;

    for (int i = 0; i < contextEnd; ++i)
    {
        const auto& chord = progression[(size_t) i];

        if (chord.root.isNotEmpty())
        {
            context.chords.push_back (chord);
            // anchorIndex is a progression index, not an index into context.chords. e.g. C, rest,
            // F gives chords { C, F } and an anchorIndex of 2.
            context.anchorIndex = i;
        }
    }

    return context;
}

bool containsChordTones (const ChordSuggestion& suggestion, const juce::StringArray& noteNames)
{
    std::set<int> tones;

    const auto addChord = [&] (const juce::String& root, const juce::String& quality)
    {
        const auto rootPitchClass = pitchClassFromName (root);

        // The empty second argument passes no extensions, so only the quality's own intervals
        // count.
        for (auto interval : getChordIntervals (quality, {}))
            tones.insert ((rootPitchClass + interval) % 12);
    };

    addChord (suggestion.root, suggestion.quality);

    if (suggestion.bass.isNotEmpty())
        tones.insert (pitchClassFromName (suggestion.bass));

    if (suggestion.upperRoot.isNotEmpty())
        addChord (suggestion.upperRoot, suggestion.upperQuality);

    return std::all_of (noteNames.begin(), noteNames.end(),
                        [&] (const juce::String& name) { return tones.count (pitchClassFromName (name)) > 0; });
}

std::vector<ChordSuggestion> mergeByStrength (const std::vector<std::vector<ChordSuggestion>>& listsInCategoryOrder,
                                              const juce::String& strength)
{
    std::vector<ChordSuggestion> merged;

    const auto alreadyListed = [&] (const ChordSuggestion& s)
    {
        return std::any_of (merged.begin(), merged.end(), [&] (const ChordSuggestion& m)
        {
            // Score and all other fields are ignored, so the first list's entry wins even when a
            // later one scores higher.
            return m.root == s.root && m.quality == s.quality && m.numeral == s.numeral;
        });
    };

    for (const auto& list : listsInCategoryOrder)
        for (const auto& suggestion : list)
            if (! alreadyListed (suggestion))
                merged.push_back (suggestion);

    // Filtering comes after merging, so a later duplicate is dropped even if its own score would
    // have matched the strength.
    merged.erase (std::remove_if (merged.begin(), merged.end(),
                                  [&] (const ChordSuggestion& s) { return strengthLabelForScore (s.score) != strength; }),
                  merged.end());

    std::stable_sort (merged.begin(), merged.end(),
                      [] (const ChordSuggestion& a, const ChordSuggestion& b) { return a.score > b.score; });

    return merged;
}

} // namespace harvane
