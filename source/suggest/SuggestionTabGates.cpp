/*
 * Decides from the progression's last chord whether the "tritone", "deceptive" and "polychord"
 * tabs have anything to offer, and orders the section types of a suggestion list. The three gates
 * share `actsAsDominant`: a chord resolves when it is stored as a secondary dominant or when
 * `romanNumeralFor` reads it as the key's "V7". The deceptive gate also builds the full deceptive
 * list, so it costs as much as generating it. `distinctSuggestionTypes` tallies types in
 * first-appearance order and stable-sorts them with `compareSuggestionTypes`, so equal types keep
 * that order.
 */
#include "suggest/SuggestionTabGates.h"

#include "suggest/DeceptiveResolutions.h"
#include "theory/Keys.h"
#include "theory/RomanNumerals.h"

#include <algorithm>

namespace harvane
{

namespace
{
    bool isStoredSecondaryDominant (const Chord& chord)
    {
        // Both the stored type and the "V7/" prefix must match; a "secondary_dominant" chord with
        // another numeral does not count here.
        return chord.type == "secondary_dominant" && chord.numeral.startsWith ("V7/");
    }

    /** A dominant seventh that resolves: a secondary dominant or the key's own V7. */
    bool actsAsDominant (const Chord& chord, const KeyInfo& key)
    {
        return isStoredSecondaryDominant (chord) || romanNumeralFor (chord, key).numeral == "V7";
    }

    bool readsAsTonicOrPredominant (const juce::String& numeral, const KeyInfo& key)
    {
        static const juce::StringArray inMajor { "I", "Imaj7", "I6", "IV", "IVmaj7", "ii", "ii7" };
        static const juce::StringArray inOtherModes { "i", "i7", "iv", "iv7" };

        // Every mode other than "major" uses the lowercase list, and matching is exact, so "I7" or
        // "IV7" in a major key gives false.
        return (key.mode == "major" ? inMajor : inOtherModes).contains (numeral);
    }
} // namespace

bool canSuggestTritoneSub (const std::vector<Chord>& progression, const KeyInfo& key)
{
    if (progression.empty())
        return false;

    const auto& last = progression.back();

    if (last.type == "tritone_sub")
        return true;

    return last.quality == "7" && actsAsDominant (last, key);
}

bool canSuggestDeceptive (const std::vector<Chord>& progression, const KeyInfo& key)
{
    if (progression.empty())
        return false;

    const auto& last = progression.back();

    if (last.quality != "7")
        return false;

    // A stored substitute skips the dominant test, but it still needs quality "7" to reach this
    // point.
    if (last.type != "tritone_sub" && ! actsAsDominant (last, key))
        return false;

    // Builds the whole deceptive list only to test it for emptiness.
    return ! suggestDeceptiveResolutions (progression, key).empty();
}

bool canSuggestPolychords (const std::vector<Chord>& progression, const KeyInfo& key)
{
    if (progression.empty())
        return false;

    const auto& last = progression.back();

    // A rest or placeholder would read as the tonic, but there is no chord to stack on.
    if (last.root.isEmpty())
        return false;

    const auto numeral = romanNumeralFor (last, key).numeral;

    // A chord typed "polychord" passes this branch only as a seventh; otherwise it must read as
    // tonic or predominant.
    if (last.quality == "7"
        && (isStoredSecondaryDominant (last) || numeral == "V7" || last.type == "polychord"))
        return true;

    return readsAsTonicOrPredominant (numeral, key);
}

juce::StringArray distinctSuggestionTypes (const std::vector<ChordSuggestion>& suggestions,
                                           const KeyInfo& key)
{
    struct TypeTally
    {
        juce::String type;
        SuggestionTypeCounts counts;
    };

    std::vector<TypeTally> tallies;

    for (const auto& s : suggestions)
    {
        // The linear search appends each new type at the end, which gives the first-appearance
        // order that the stable sort keeps for ties.
        auto it = std::find_if (tallies.begin(), tallies.end(),
                                [&] (const TypeTally& t) { return t.type == s.type; });

        if (it == tallies.end())
            it = tallies.insert (tallies.end(), { s.type, {} });

        // Both bounds are strict: 0.8 counts as strong, 0.75 as medium, and 0.5 or below as
        // distant.
        if (s.score > 0.75)
            ++it->counts.strong;
        else if (s.score > 0.5)
            ++it->counts.medium;
        else
            ++it->counts.distant;
    }

    const auto& reference = referenceModeFor (key);

    std::stable_sort (tallies.begin(), tallies.end(), [&] (const TypeTally& a, const TypeTally& b)
    {
        return compareSuggestionTypes (a.type, a.counts, b.type, b.counts, reference);
    });

    juce::StringArray types;

    for (const auto& t : tallies)
        types.add (t.type);

    return types;
}

} // namespace harvane
