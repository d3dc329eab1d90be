/*
 * Builds the chord-symbol text for a root, a quality id and extension tokens, and the display text
 * of a whole chord. chordSymbol takes the quality's suffix from the picker's quality table, then
 * from a local map of further qualities, unless a lone natural 9, 11 or 13 replaces a seventh.
 * chordDisplayText builds on chordSymbol to form polychord and slash-chord text.
 */
#include "theory/ChordSymbol.h"

#include "theory/ChordQualities.h"
#include "theory/Glyphs.h"

#include <unordered_map>

namespace harvane
{

namespace
{
    /** Suffixes of the qualities that the picker does not offer but that suggestions, detection
        and saved progressions bring in.
    */
    const std::unordered_map<juce::String, juce::String>& suffixesBeyondPicker()
    {
        // A function-local static is built on the first call, so flatSign is read then and not
        // during start-up; "min9" and "m9" both give "m9".
        static const std::unordered_map<juce::String, juce::String> suffixes
        {
            { "min6",    "m6" },
            { "minmaj7", "m(maj7)" },
            { "augmaj7", "+(maj7)" },
            { "7b5",     "7" + flatSign + "5" },
            { "min9",    "m9" },
            { "m9",      "m9" },
            { "add9",    "add9" },
        };

        return suffixes;
    }

    juce::String suffixFor (const juce::String& quality)
    {
        // The picker table is searched first, so an id present in both keeps the picker's suffix;
        // an id found nowhere gives an empty suffix, leaving the root alone.
        for (const auto& row : qualityTable())
            if (row.id == quality)
                return row.suffix;

        const auto& others = suffixesBeyondPicker();
        const auto other = others.find (quality);
        return other != others.end() ? other->second : juce::String();
    }

    /** A lone natural 9, 11 or 13 on a seventh chord names the whole stack: G7 + 9 is "G9". */
    bool extensionReplacesSeventh (const juce::String& quality, const juce::StringArray& extensions)
    {
        if (extensions.size() != 1)
            return false;

        const auto& token = extensions[0];
        return (token == "9" || token == "11" || token == "13")
            && (quality == "7" || quality == "maj7" || quality == "min7");
    }
}

juce::String chordSymbol (const juce::String& root,
                          const juce::String& quality,
                          const juce::StringArray& extensions)
{
    if (extensionReplacesSeventh (quality, extensions))
    {
        // The quality's suffix is dropped for the extension: "C" "maj7" {"11"} gives "Cmaj11", "D"
        // "min7" {"9"} gives "Dm9".
        const auto& extension = extensions[0];

        if (quality == "maj7")
            return root + "maj" + extension;

        if (quality == "min7")
            return root + "m" + extension;

        return root + extension;
    }

    const auto symbol = root + suffixFor (quality);

    if (extensions.isEmpty())
        return symbol;

    // Reached with two or more extensions, or with any extension on another quality: "C" "7"
    // {"9","13"} keeps suffix "7" and lists both tokens in parentheses.
    juce::StringArray texts;

    for (const auto& token : extensions)
        texts.add (extensionSymbolText (token));

    return symbol + "(" + texts.joinIntoString (",") + ")";
}

juce::String chordDisplayText (const Chord& chord)
{
    const auto lowerSymbol = chordSymbol (chord.root, chord.quality, chord.extensions);

    // The upper chord wins over a bass, so a chord holding both shows only the polychord form.
    if (chord.upperRoot.isNotEmpty())
        return chordSymbol (chord.upperRoot, chord.upperQuality, {}) + " | " + lowerSymbol;

    if (chord.bass.isNotEmpty())
        return lowerSymbol + "/" + chord.bass;

    return lowerSymbol;
}

} // namespace harvane
