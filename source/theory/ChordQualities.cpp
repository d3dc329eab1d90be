/*
 * Defines the chord vocabulary as constant static tables built on first use: quality intervals,
 * the picker's labels and suffixes, extension options and the groups of mutually exclusive
 * extensions. getChordIntervals combines them. It takes a quality's base intervals and appends
 * each known extension's semitones, found through a token-to-interval map derived from the
 * extension table. Every lookup compares strings exactly.
 */
#include "theory/ChordQualities.h"

#include "theory/Glyphs.h"

#include <algorithm>
#include <unordered_map>

namespace harvane
{

namespace
{
    /** Extension token to its interval, built from the extension table so the two never disagree. */
    const std::unordered_map<juce::String, int>& extensionIntervals()
    {
        // Derived from extensionOptions, so a row added there reaches this map too; emplace keeps
        // the first interval if two rows ever share a token.
        static const auto intervals = []
        {
            std::unordered_map<juce::String, int> map;

            for (const auto& option : extensionOptions())
                map.emplace (option.id, option.semitones);

            return map;
        }();

        return intervals;
    }
}

const std::vector<QualityIntervals>& qualityIntervalTable()
{
    // Lookups here and in lookUpChordIntervals take the first row whose id matches. "m9" and
    // "min9" are separate ids with the same intervals, 0 3 7 10 14.
    static const std::vector<QualityIntervals> table
    {
        { "maj",     { 0, 4, 7 } },
        { "min",     { 0, 3, 7 } },
        { "7",       { 0, 4, 7, 10 } },
        { "maj7",    { 0, 4, 7, 11 } },
        { "min7",    { 0, 3, 7, 10 } },
        { "sus4",    { 0, 5, 7 } },
        { "sus2",    { 0, 2, 7 } },
        { "dim",     { 0, 3, 6 } },
        { "aug",     { 0, 4, 8 } },
        { "6",       { 0, 4, 7, 9 } },
        { "min6",    { 0, 3, 7, 9 } },
        { "minmaj7", { 0, 3, 7, 11 } },
        { "augmaj7", { 0, 4, 8, 11 } },
        { "add9",    { 0, 4, 7, 14 } },
        { "m9",      { 0, 3, 7, 10, 14 } },
        { "min9",    { 0, 3, 7, 10, 14 } },
        { "it6",     { 0, 4, 10 } },
        { "fr6",     { 0, 4, 6, 10 } },
        { "ger6",    { 0, 4, 7, 10 } },
        { "m7b5",    { 0, 3, 6, 10 } },
        { "7b5",     { 0, 4, 6, 10 } },
        { "dim7",    { 0, 3, 6, 9 } },
    };

    return table;
}

const std::vector<QualityInfo>& qualityTable()
{
    // "maj" has an empty suffix, so a C major chord shows as just its root. The three
    // augmented-sixth rows share one suffix and differ only in their label.
    static const std::vector<QualityInfo> table
    {
        { "maj",  "maj",   "" },
        { "min",  "min",   "m" },
        { "7",    "7",     "7" },
        { "maj7", "maj7",  "maj7" },
        { "min7", "min7",  "m7" },
        { "sus4", "sus4",  "sus4" },
        { "sus2", "sus2",  "sus2" },
        { "6",    "6",     "6" },
        { "aug",  "aug",   "+" },
        { "dim",  "dim",   diminishedSign },
        { "m7b5", "m7b5",  "m7" + flatSign + "5" },
        { "dim7", "dim7",  diminishedSign + "7" },
        { "it6",  "It+6",  superscriptPlus + superscriptSix },
        { "fr6",  "Fr+6",  superscriptPlus + superscriptSix },
        { "ger6", "Ger+6", superscriptPlus + superscriptSix },
    };

    return table;
}

const std::vector<ExtensionOption>& extensionOptions()
{
    // Semitones are counted past the octave: 9 is 14 (2 + 12), 11 is 17 and 13 is 21, while each
    // altered token sits one semitone from its plain form.
    static const std::vector<ExtensionOption> options
    {
        { "9",   "9",               "9",               14 },
        { "b9",  flatSign + "9",    flatSign + "9",    13 },
        { "#9",  sharpSign + "9",   sharpSign + "9",   15 },
        { "11",  "11",              "11",              17 },
        { "#11", sharpSign + "11",  sharpSign + "11",  18 },
        { "13",  "13",              "13",              21 },
        { "b13", flatSign + "13",   flatSign + "13",   20 },
    };

    return options;
}

juce::String extensionSymbolText (const juce::String& token)
{
    for (const auto& option : extensionOptions())
        if (option.id == token)
            return option.symbolText;

    return token;
}

const std::vector<juce::StringArray>& extensionIds()
{
    static const std::vector<juce::StringArray> groups
    {
        juce::StringArray { "9", "b9", "#9" },
        juce::StringArray { "11", "#11" },
        juce::StringArray { "13", "b13" },
    };

    return groups;
}

std::vector<int> getChordIntervals (const juce::String& quality, const juce::StringArray& extensions)
{
    // The fallback for an unknown or empty quality; it is static so the reference taken below
    // stays valid after return.
    static const std::vector<int> majorTriad { 0, 4, 7 };

    const auto& bases = qualityIntervalTable();
    const auto base = std::find_if (bases.begin(), bases.end(),
                                    [&quality] (const QualityIntervals& row) { return row.id == quality; });

    std::vector<int> intervals;
    intervals.reserve (8);

    const auto& baseIntervals = base != bases.end() ? base->intervals : majorTriad;
    intervals.assign (baseIntervals.begin(), baseIntervals.end());

    const auto& extensionMap = extensionIntervals();

    for (const auto& token : extensions)
    {
        const auto extension = extensionMap.find (token);

        if (extension == extensionMap.end())
            continue;

        // A linear membership test keeps the first occurrence and the existing order rather than
        // sorting, since callers index by chord-tone position. Example: "add9" with "9" stays 0 4
        // 7 14, as 14 is already present.
        if (std::find (intervals.begin(), intervals.end(), extension->second) == intervals.end())
            intervals.push_back (extension->second);
    }

    return intervals;
}

} // namespace harvane
