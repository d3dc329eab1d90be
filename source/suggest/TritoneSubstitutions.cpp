/*
 * Builds the tritone tab's list from the progression's last chord. Two independent checks run in a
 * fixed order. A seventh gets a substitute numeral from `substituteNumeralFor`, and a chord stored
 * as a substitute gets its related ii. The form of that ii depends on reading the substitute's
 * stored numeral back to a target degree and looking up the triad quality of that degree in the
 * key's diatonic table.
 */
#include "suggest/TritoneSubstitutions.h"

#include "suggest/DeceptiveResolutions.h"
#include "suggest/SecondaryResolution.h"
#include "suggest/TargetDegree.h"
#include "theory/ChordSymbol.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/RomanNumerals.h"

namespace harvane
{

namespace
{
    const juce::String substituteCategory { "tritone_sub" };
    const juce::String relatedIICategory { "sub_related_ii7" };

    /** The numeral of the tritone substitute for a resolving dominant seventh, or empty when the
        chord resolves nowhere the key knows of.
    */
    juce::String substituteNumeralFor (const Chord& last, const KeyInfo& key)
    {
        // `substring (3)` drops "V7/", so "V7/ii" becomes "SubV7/ii" and keeps the same target.
        if (isSecondaryDominantInKey (last, key) && last.numeral.startsWith ("V7/"))
            return "SubV7/" + last.numeral.substring (3);

        if (romanNumeralFor (last, key).numeral == "V7")
            return "SubV7";

        return {};
    }

    /** The degree a substitute resolves to, read from its stored numeral. */
    juce::String substituteTarget (const Chord& last, const KeyInfo& key)
    {
        const juce::String prefix { "SubV7/" };

        // A bare "SubV7" resolves to the tonic; any mode other than "major" reads it as lowercase
        // "i".
        if (last.numeral == "SubV7")
            return key.mode == "major" ? "I" : "i";

        if (last.numeral.startsWith (prefix))
            return last.numeral.substring (prefix.length());

        // Any other numeral gives an empty target. `targetIsMinorInKey` treats that as not minor,
        // so the related ii takes its "min7" form.
        return {};
    }

    bool targetIsMinorInKey (const juce::String& target, const KeyInfo& key)
    {
        if (target.isEmpty())
            return false;

        const auto* row = findDiatonicRowForNumeral (diatonicTableForMode (key.mode), target);
        return row != nullptr && isMinorOrDiminishedTriad (row->quality);
    }

    ChordSuggestion makeSubstitute (const Chord& last, const juce::String& numeral)
    {
        ChordSuggestion s;
        // Six semitones is the tritone. The `true` argument asks for flat spelling, so G7 gives
        // Db7 rather than C#7.
        s.root = noteNameForPitchClass (pitchClassFromName (last.root) + 6, true);
        s.quality = "7";
        s.display = chordSymbol (s.root, s.quality, {});
        s.numeral = numeral;
        s.type = substituteCategory;
        s.category = substituteCategory;
        s.score = 0.85;
        return s;
    }

    ChordSuggestion makeSubstituteRelatedII (const Chord& last, const KeyInfo& key)
    {
        // For example, in C major "SubV7/ii" targets "ii", whose row is "min", so the
        // half-diminished form is chosen.
        const auto minorTarget = targetIsMinorInKey (substituteTarget (last, key), key);
        return makeRelatedII (last.root, minorTarget, relatedIICategory);
    }
} // namespace

std::vector<ChordSuggestion> suggestTritoneSubs (const std::vector<Chord>& progression,
                                                 const KeyInfo& key)
{
    std::vector<ChordSuggestion> result;

    if (progression.empty())
        return result;

    const auto& last = progression.back();

    // This check and the type check below are independent, so one chord can yield both entries,
    // with the substitute first.
    if (last.quality == "7")
    {
        const auto numeral = substituteNumeralFor (last, key);

        if (numeral.isNotEmpty())
            result.push_back (makeSubstitute (last, numeral));
    }

    if (last.type == substituteCategory)
        result.push_back (makeSubstituteRelatedII (last, key));

    return result;
}

} // namespace harvane
