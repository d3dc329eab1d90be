#pragma once

#include <juce_core/juce_core.h>

#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane
{

/** An alternative form of the same suggested chord (its triad, sixth or seventh form), offered
    when the suggestion's item is expanded in the suggestions panel.
*/
struct SuggestionVariant
{
    juce::String quality;   ///< quality id, e.g. "min7"
    juce::String display;   ///< its chord symbol, e.g. "Dm7"
    juce::String numeral;   ///< its Roman numeral, e.g. "ii7"
};

/** One proposed next chord, with the words that place it and how well it fits.

    A plain value type: copies, moves and destruction are memberwise. Every suggestion, a
    default-constructed one included, gets its own fresh random identity.

    - `type` is the section the panel lists it under ("secondary", "neapolitan", "dorian"...).
    - `category` is the harmonic category ("diatonic", "secondary_dominant", "chromatic", "modal"...);
      it becomes the chosen chord's `type`.
    - `numeral` of a pivot suggestion holds two numerals joined by " → ".
*/
struct ChordSuggestion
{
    juce::Uuid id;                              ///< fresh random identity
    juce::String root;                          ///< note name of the root, spelled for the key ("F#", "Bb")
    juce::String quality;                       ///< quality id
    juce::String display;                       ///< text shown for the chord, normally its chord symbol
    juce::String numeral;                       ///< Roman numeral text ("V7/ii", "♭VImaj7", "Hyb V7")
    juce::String type;                          ///< section key in the suggestions panel
    juce::String category;                      ///< harmonic category, becomes the chosen chord's type
    double score = 0.0;                         ///< fit, 0 to 1, higher fits better
    int inversion = 0;                          ///< inversion given to the chosen chord
    bool insertBefore = false;                  ///< chosen chord goes before the chord it prepares
    juce::String bass;                          ///< separate bass note of a hybrid chord
    juce::String upperRoot;                     ///< root of a polychord's upper chord
    juce::String upperQuality;                  ///< quality id of that upper chord
    std::vector<SuggestionVariant> variants;    ///< alternative forms of the same chord
};

/** Makes a suggestion with a fresh identity, the given texts, `display` = the chord symbol of root
    and quality (no extensions), and `score` clamped to 0..1; every other field keeps its default.

    e.g. makeSuggestion ("D", "min7", "ii7", "subdominant", "diatonic", 1.2) gives "Dm7" scored 1.0
*/
ChordSuggestion makeSuggestion (const juce::String& root,
                                const juce::String& quality,
                                const juce::String& numeral,
                                const juce::String& type,
                                const juce::String& category,
                                double score);

/** Turns a chosen suggestion into a new chord of the progression (with a fresh identity).

    The chord takes root, quality, display, inversion, bass, upper root and upper quality; its
    `type` is the suggestion's `category`; its numeral is the suggestion's, except that a pivot
    numeral "ii → vi" keeps only the text after the first " → " ("vi"). Score, section, variants
    and the insert-before flag stay with the suggestion.
*/
Chord suggestionToChord (const ChordSuggestion& suggestion);

/** Gives a suggestion another name for the same root and rewrites its display and its variants'
    displays to match; nothing else changes.

    e.g. renaming "C#" "7" (display "C#7") to "Db" gives display "Db7"
*/
void renameSuggestionRoot (ChordSuggestion& suggestion, const juce::String& newRoot);

/** Names each suggestion's root by its numeral in the key (`chordRootNameInKey`), rewriting the
    displays as `renameSuggestionRoot` does. A pivot is named by the numeral it keeps once chosen,
    so `key` is then the key it leads into; the upper chord of a polychord is named by its own
    numeral above the lower root (`polychordUpperRootName`). Pitch, numeral, score, order, bass
    and the upper chord's quality stay.
    A related ii7 keeps its name: its numeral counts from the chord it prepares, not from the key,
    and its name already follows that dominant's root.

    e.g. in G major an "A#" "maj7" numbered "♭IIImaj7" becomes "Bb", display "Bbmaj7"
*/
void nameSuggestionsInKey (std::vector<ChordSuggestion>& suggestions, const KeyInfo& key);

/** The strength bucket a fit score falls into: "strong" above 0.75, "medium" above 0.5 up to
    0.75, "distant" otherwise. The comparisons are strict: 0.75 is "medium", 0.5 is "distant".
*/
juce::String strengthBucketForScore (double score);

} // namespace harvane
