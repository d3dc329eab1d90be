/*
 * Adds two chromatic refinements around a context chord. applyLeadingToneBoosts lifts a dominant
 * and its leading-tone diminished counterpart after each other, matching numerals purely as text.
 * For a dominant-seventh context, suggestChromaticNeighbors spells the four roots given by
 * neighborSteps and raises the suggestions that match them. Under the "chromatic" filter it also
 * appends the dominant and minor sevenths built on those roots.
 */
#include "suggest/LeadingToneNeighbours.h"

#include "suggest/ChromaticResolution.h"
#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

#include <algorithm>

namespace harvane
{

namespace
{
    constexpr double leadingToneScore = 0.85;
    constexpr double neighbourScore = 0.7;

    /** The numeral of a dominant or minor seventh on a chromatic degree. The diminished sign of
        the degree's own triad is dropped: a seventh chord on the leading tone is B7 "VII7" or
        Bm7 "vii7", never a diminished seventh.
    */
    juce::String neighbourNumeral (const juce::String& degreeNumeral, const juce::String& quality)
    {
        // Every diminished sign goes, then the case follows the quality, so "vii°" becomes "VII7"
        // for "7" and "vii7" for "min7".
        const auto degree = degreeNumeral.removeCharacters (juce::String (diminishedSign));
        return (quality == "7" ? degree.toUpperCase() : degree.toLowerCase()) + "7";
    }

    ChordSuggestion makeNeighbour (const juce::String& root, const juce::String& quality,
                                   const juce::String& numeral)
    {
        return makeSuggestion (root, quality, numeral, "chromatic_neighbor", "chromatic", neighbourScore);
    }
} // namespace

const std::vector<NeighborStep>& neighborSteps()
{
    static const std::vector<NeighborStep> steps { { -2, -1 }, { 2, 1 }, { -1, -1 }, { 1, 1 } };
    return steps;
}

void applyLeadingToneBoosts (std::vector<ChordSuggestion>& suggestions, const Chord& contextChord)
{
    const auto& ctx = contextChord.numeral;

    if (ctx.isEmpty())
        return;

    const auto leadingTone = "vii" + juce::String (diminishedSign);
    const auto leadingToneSeventh = leadingTone + "7";
    const auto secondaryLeadingTonePrefix = leadingToneSeventh + "/";

    // The exact pairs and the secondary forms are tested separately. Only "V7/" secondaries take
    // part, and the target after the slash is copied unchanged. e.g. context "vii°7/V" lifts
    // "V7/V" to 0.85.
    if (ctx == "V" || ctx == "V7")
        raiseByNumerals (suggestions, { leadingTone, leadingToneSeventh }, leadingToneScore);
    else if (ctx == leadingTone || ctx == leadingToneSeventh)
        raiseByNumerals (suggestions, { "V", "V7" }, leadingToneScore);

    if (ctx.startsWith ("V7/"))
        raiseByNumerals (suggestions, { secondaryLeadingTonePrefix + ctx.substring (3) }, leadingToneScore);
    else if (ctx.startsWith (secondaryLeadingTonePrefix))
        raiseByNumerals (suggestions, { "V7/" + ctx.substring (secondaryLeadingTonePrefix.length()) },
                         leadingToneScore);
}

void suggestChromaticNeighbors (std::vector<ChordSuggestion>& suggestions, const Chord& contextChord,
                                const KeyInfo& key, const juce::String& filter)
{
    if (contextChord.quality != "7" || contextChord.root.isEmpty())
        return;

    const auto rootPc = pitchClassFromName (contextChord.root);
    const auto tonicPc = pitchClassFromName (key.root);
    const auto appendNeighbours = filter == "chromatic";

    for (const auto& step : neighborSteps())
    {
        const auto pc = pitchClassOf (rootPc + step.offset);
        const auto degreeNumeral = numeralForDegree (pitchClassOf (pc - tonicPc), key.mode);

        // A degree that is itself chromatic in the key keeps its own accidental.
        auto useFlats = step.direction < 0;

        // Spelling defaults to the step's side, flats below and sharps above, but a degree numeral
        // with a leading accidental overrides it. e.g. in C major with context G7, the half step
        // below is pitch class 6, whose numeral "♯IV" turns the default flat into "F#".
        if (degreeNumeral.startsWith (juce::String (sharpSign)))
            useFlats = false;
        else if (degreeNumeral.startsWith (juce::String (flatSign)))
            useFlats = true;

        const auto name = noteNameForPitchClass (pc, useFlats);

        for (const auto* quality : { "7", "min7" })
        {
            const auto numeral = neighbourNumeral (degreeNumeral, quality);

            // Raise before appending, because push_back can reallocate and invalidate `existing`.
            // The four steps land on four different pitch classes, so an appended neighbour never
            // matches a later search.
            const auto existing = std::find_if (suggestions.begin(), suggestions.end(), [&] (const ChordSuggestion& s)
                                                { return s.root == name && s.quality == quality; });

            if (existing != suggestions.end())
                existing->score = std::max (existing->score, neighbourScore);

            if (appendNeighbours)
                suggestions.push_back (makeNeighbour (name, quality, numeral));
        }
    }
}

} // namespace harvane
