#pragma once

#include <juce_core/juce_core.h>

#include "suggest/ChordSuggestion.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** One headed group of pivot suggestions on the "Pivot" tab ("Neapolitan", "Ger+6"...). */
struct PivotGroup
{
    juce::String title;
    std::vector<ChordSuggestion> suggestions;
};

/*  A chosen pivot lives in key B, so every pivot's root is named by its numeral there
    (`nameSuggestionsInKey` with key B): "E" rather than "Fb" for ♭III of Db major leading to E major.
*/

/** The chords diatonic to both keys, in key A's table order: numeral in key A, " → ", numeral in
    key B; type "pivot_chord", category "diatonic", score 0.8.

    e.g. C major to G major: C "I → IV", Em "iii → vi", G "V → I", Am "vi → ii"
*/
std::vector<ChordSuggestion> suggestPivotChords (const KeyInfo& keyA, const KeyInfo& keyB);

/** Triads borrowed into key A from the other church modes on its tonic that are diatonic in key B,
    each (root, quality) once, from the first mode that has it: numeral in key A with the mode's
    name, then the numeral in key B ("♭VI (Phrygian) → IV"); type "modal_pivot", category "modal",
    score 0.65.
*/
std::vector<ChordSuggestion> suggestModalPivots (const KeyInfo& keyA, const KeyInfo& keyB);

/** Chromatic chords of key A that are diatonic in key B (or, for the German sixth, its dominant),
    in the groups "Neapolitan", "Ger+6", "Chromatic Mediant", "Ascending Dim" and "Descending Dim";
    empty groups are left out. All category "chromatic", score 0.6.

    e.g. C major to Ab major: the "Neapolitan" group holds Db "N → IV"
*/
std::vector<PivotGroup> suggestChromaticPivots (const KeyInfo& keyA, const KeyInfo& keyB);

/** A chromatic pivot on a pitch class, named with flats when direction is negative, else sharps;
    category "chromatic", score 0.6.
*/
ChordSuggestion makeChromaticPivot (int rootPitchClass, const juce::String& quality, int direction,
                                    const juce::String& numeral, const juce::String& type);

} // namespace harvane
