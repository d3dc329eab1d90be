#pragma once

#include "state/AppState.h"
#include "suggest/PivotSuggestions.h"

#include <optional>
#include <vector>

namespace harvane
{

/** What the suggestions panel derives from the model on every refresh; plain functions of the
    model, so the panel itself only displays their results. */

/** The selected chord's index when it points at a chord of the progression, else nothing. */
std::optional<int> validSelection (const AppState& state);

/** The pivot groups into the key that a key change after the last chord introduces, from the
    key in force before it: "Diatonic" and "Modal" (each only when not empty), then the chromatic
    groups. Empty when no key change follows the last chord. The chord-tone filter plays no part.
*/
std::vector<PivotGroup> pivotGroupsFor (const AppState& state);

/** Which of the optional type tabs have anything to offer. */
struct SuggestionTabGates
{
    bool tritone = false;
    bool deceptive = false;
    bool polychord = false;
};

/** The tab gates for the chord the suggestions would follow: without a selection, the last
    chord in the key at the end; with a selection at i, the chords up to i in the key at i for
    the tritone and polychord tabs, and the chords before i without rests, in the key at i - 1,
    for the deceptive tab (a deceptive resolution would take the selected chord's place).
*/
SuggestionTabGates suggestionTabGatesFor (const AppState& state);

/** The panel's three-part caption: muted prefix, chord, suffix. */
struct SuggestionCaption
{
    juce::String prefix, chord, suffix;
};

/** What the list is relative to: "replacing " C for a selected first chord; "from " C
    " (replacing F)" for a later one; the key route "C major → A minor" in the pivot view;
    "add a chord to get started" for an empty progression; else "from " and the last chord.
    A chord without a root is named by its melody note when it carries one; without one, a
    replaced chord is "rest" and a followed one "placeholder", never an empty word.
*/
SuggestionCaption suggestionCaptionFor (const AppState& state, bool showingPivotRoute);

} // namespace harvane
