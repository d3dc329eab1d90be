#include "suggest/ChordSuggestion.h"

#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/KeySignatures.h"

namespace harvane
{

namespace
{
    /** A pivot names its chord in both keys; once chosen, the chord lives in the following key
        and keeps the numeral after the arrow. Other numerals are the chord's own. */
    juce::String chosenNumeral (const juce::String& numeral)
    {
        const auto arrowAt = numeral.indexOf (arrowSeparator);
        return arrowAt >= 0 ? numeral.substring (arrowAt + arrowSeparator.length()).trim() : numeral;
    }
}

ChordSuggestion makeSuggestion (const juce::String& root,
                                const juce::String& quality,
                                const juce::String& numeral,
                                const juce::String& type,
                                const juce::String& category,
                                double score)
{
    ChordSuggestion s;
    s.root = root;
    s.quality = quality;
    s.display = chordSymbol (root, quality, {});
    s.numeral = numeral;
    s.type = type;
    s.category = category;
    s.score = juce::jlimit (0.0, 1.0, score);
    return s;
}

Chord suggestionToChord (const ChordSuggestion& suggestion)
{
    Chord chord (suggestion.root, suggestion.quality, {}, suggestion.display);
    chord.type = suggestion.category;

    chord.numeral = chosenNumeral (suggestion.numeral);

    chord.inversion = suggestion.inversion;
    chord.bass = suggestion.bass;
    chord.upperRoot = suggestion.upperRoot;
    chord.upperQuality = suggestion.upperQuality;
    return chord;
}

void renameSuggestionRoot (ChordSuggestion& suggestion, const juce::String& newRoot)
{
    const auto renamed = [&] (const juce::String& display)
    {
        return display.startsWith (suggestion.root) ? newRoot + display.substring (suggestion.root.length()) : display;
    };

    // A polychord shows its upper chord first; every other display starts with the root.
    suggestion.display = suggestion.upperRoot.isNotEmpty()
                             ? chordSymbol (suggestion.upperRoot, suggestion.upperQuality, {}) + " | "
                                   + chordSymbol (newRoot, suggestion.quality, {})
                             : renamed (suggestion.display);

    for (auto& variant : suggestion.variants)
        variant.display = renamed (variant.display);

    suggestion.root = newRoot;
}

void nameSuggestionsInKey (std::vector<ChordSuggestion>& suggestions, const KeyInfo& key)
{
    for (auto& s : suggestions)
    {
        if (s.category == "related_ii7" || s.category == "sub_related_ii7")
            continue;

        const auto numeral = chosenNumeral (s.numeral);
        const auto name = chordRootNameInKey (s.root, numeral, key);

        // The upper chord of a polychord counts from the lower one, so it follows the lower name.
        if (s.upperRoot.isNotEmpty())
            s.upperRoot = polychordUpperRootName (s.upperRoot, numeral, name);

        renameSuggestionRoot (s, name);
    }
}

juce::String strengthBucketForScore (double score)
{
    if (score > 0.75)
        return "strong";

    if (score > 0.5)
        return "medium";

    return "distant";
}

} // namespace harvane
