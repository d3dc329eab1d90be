#pragma once

#include <juce_core/juce_core.h>

// suffixes and labels carry these glyphs; including them here also orders their start-up
// initialisation before any file-scope constant built from these tables
#include "theory/Glyphs.h"

#include <vector>

namespace harvane
{

/*  The chord vocabulary: quality ids ("maj", "min7", "m7b5", "7b5", "ger6" ...) and extension
    tokens ("9", "b9", "#9", "11", "#11", "13", "b13"), both ASCII and compared exactly.

    The tables below are constant, built once on first use with thread-safe initialisation and
    never changed, so they may be read from any thread, the audio thread included.
*/

/** One quality the chord picker offers: its id, the text of its button and the suffix a chord
    symbol writes after the root (glyphs included: "m7♭5", "°7", "⁺⁶").
*/
struct QualityInfo
{
    juce::String id;
    juce::String label;
    juce::String suffix;
};

/** One quality id the system knows with the semitone intervals of its tones above the root,
    root (0) first, then the other tones from low to high.
*/
struct QualityIntervals
{
    juce::String id;
    std::vector<int> intervals;
};

/** One extension the chord picker offers: its token, the text of its button, the text written
    inside a chord symbol's parentheses (the same as the label, "♭9" for "b9"), and its interval
    in semitones above the root.
*/
struct ExtensionOption
{
    juce::String id;
    juce::String label;
    juce::String symbolText;
    int semitones = 0;
};

/** The fifteen qualities the chord picker shows, in button order: maj, min, 7, maj7, min7, sus4,
    sus2, 6, aug, dim, m7b5, dim7, it6, fr6, ger6. Qualities that other parts of the system
    produce ("minmaj7", "min6", "augmaj7", "7b5", "min9", "m9", "add9") have no row.
*/
const std::vector<QualityInfo>& qualityTable();

/** Every quality id of the chord vocabulary with its intervals, the picker's fifteen and those
    other parts of the system produce alike: the one place a quality is defined. Anything that
    needs a quality's tones reads them from here (through `getChordIntervals` or directly).
*/
const std::vector<QualityIntervals>& qualityIntervalTable();

/** The seven extension tokens in button order: 9, b9, #9, 11, #11, 13, b13. */
const std::vector<ExtensionOption>& extensionOptions();

/** The text a chord symbol writes for an extension token ("♭9" for "b9"), or the token itself
    when no extension row knows it. */
juce::String extensionSymbolText (const juce::String& token);

/** Groups of extension tokens of which a chord carries at most one: {9, b9, #9}, {11, #11},
    {13, b13}.
*/
const std::vector<juce::StringArray>& extensionIds();

/** The semitone intervals of a chord's tones above its root, root (0) first, then the
    quality's other tones from low to high, then one interval per extension in the order given.

    An unknown or empty quality reads as a major triad. Unknown extension tokens, and
    extensions whose interval the chord already holds, add nothing. The result is deliberately
    not sorted: callers index it by chord-tone position.

    Example: getChordIntervals ("7", { "b9", "#11" }) gives { 0, 4, 7, 10, 13, 18 }.
*/
std::vector<int> getChordIntervals (const juce::String& quality,
                                    const juce::StringArray& extensions = {});

} // namespace harvane
