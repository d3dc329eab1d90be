#include "suggest/ChordSuggestion.h"

#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"

namespace harvane
{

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

    // A pivot names its chord in both keys; once chosen, the chord lives in the following key.
    const auto arrowAt = suggestion.numeral.indexOf (arrowSeparator);
    chord.numeral = arrowAt >= 0
                        ? suggestion.numeral.substring (arrowAt + arrowSeparator.length()).trim()
                        : suggestion.numeral;

    chord.inversion = suggestion.inversion;
    chord.bass = suggestion.bass;
    chord.upperRoot = suggestion.upperRoot;
    chord.upperQuality = suggestion.upperQuality;
    return chord;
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
