/*
 * Scores what follows a secondary dominant. The one scoring pass caps rival secondary dominants on
 * their tab and sets the target's diatonic chord to 0.98. It lifts or appends the chain's next
 * dominant, lifts a borrowed minor seventh and, in major keys, lifts the fixed follow-ups. A
 * second entry point builds the related ii for such a dominant, choosing minor or half-diminished
 * from the target's diatonic row. Both read the target as everything after the numeral's first
 * three characters, so they need a "V7/" prefix.
 */
#include "suggest/SecondaryResolution.h"

#include "suggest/ChromaticResolution.h"
#include "suggest/TargetDegree.h"
#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/KeySignatures.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"

#include <algorithm>

namespace harvane
{

namespace
{
    // Shared by appended chain dominants and the follow-up lifts, just under the 0.98 of the
    // resolution itself.
    constexpr double chainScore = 0.92;

    /** The numeral after "V7/": the degree the secondary dominant points to. */
    juce::String secondaryTarget (const Chord& dominant)
    {
        // Assumes the "V7/" prefix: "V7/vi" gives "vi".
        return dominant.numeral.substring (3);
    }

    const DiatonicChord* findTargetRow (const juce::String& target, const KeyInfo& key)
    {
        return findDiatonicRowForNumeral (diatonicTableForMode (key.mode), target);
    }

    ChordSuggestion makeChainDominant (const juce::String& root, const juce::String& numeral,
                                       const juce::String& type, const juce::String& category)
    {
        return makeSuggestion (root, "7", numeral, type, category, chainScore);
    }

    template <typename Predicate>
    ChordSuggestion* findFirst (std::vector<ChordSuggestion>& suggestions, Predicate&& matches)
    {
        const auto found = std::find_if (suggestions.begin(), suggestions.end(), matches);
        // The pointer is valid only until the vector grows.
        return found != suggestions.end() ? &*found : nullptr;
    }

    /** Lifts the next dominant of the chain, or offers it on the tab it belongs to when no
        generator listed it.
    */
    void raiseOrAppendChainDominant (std::vector<ChordSuggestion>& suggestions, const juce::String& root,
                                     const juce::String& numeral, bool goesHome, const juce::String& filter)
    {
        // Going home, the key's V is found by root and quality "7" among diatonic suggestions,
        // whatever its numeral; otherwise the link is found by its "V7/x" numeral.
        auto* existing = goesHome
            ? findFirst (suggestions, [&] (const ChordSuggestion& s)
                         { return s.root == root && s.quality == "7" && s.category == "diatonic"; })
            : findFirst (suggestions, [&] (const ChordSuggestion& s)
                         { return s.category == "secondary_dominant" && s.numeral == numeral; });

        // Taking the max never lowers a link; a missing one is appended only when the current tab
        // is the one it belongs to, and on any other tab nothing is added.
        if (existing != nullptr)
            existing->score = std::max (existing->score, chainScore);
        else if (goesHome && filter == "diatonic")
            suggestions.push_back (makeChainDominant (root, numeral, "dominant", "diatonic"));
        else if (! goesHome && filter == "secondary")
            suggestions.push_back (makeChainDominant (root, numeral, "secondary", "secondary_dominant"));
    }
} // namespace

const std::vector<SecondaryFollowUp>& secondaryFollowUps()
{
    // Built once; several rows may share a context numeral, and every matching row is applied.
    static const std::vector<SecondaryFollowUp> rows = []
    {
        const juce::String flat { flatSign };
        return std::vector<SecondaryFollowUp> {
            { "V7/vi", { "IV", "IVmaj7" } },
            { "V7/vi", { "ii7" } },
            { "V7/vi", { flat + "III", flat + "IIImaj7" } },
            { "V7/V", { "N", flat + "II", flat + "IImaj7" } },
            { "V7/iii", { flat + "VII", flat + "VIImaj7", flat + "VII7" } },
            { "V7/IV", { "iv7" } },
            { "V7/IV", { flat + "VI", flat + "VImaj7" } },
            { "V7/IV", { flat + "VII", flat + "VIImaj7" } },
        };
    }();
    return rows;
}

ChordSuggestion makeRelatedII (const juce::String& dominantRoot, bool targetIsMinor,
                               const juce::String& typeAndCategory)
{
    // Case-sensitive, so "Bb" turns flats on while "B" keeps sharps.
    const auto useFlats = dominantRoot.containsChar ('b');
    // A fifth above the dominant: E gives B.
    const auto root = noteNameForPitchClass (pitchClassFromName (dominantRoot) + 7, useFlats);

    const juce::String triadQuality = targetIsMinor ? "dim" : "min";
    const juce::String triadNumeral = targetIsMinor ? "ii" + juce::String (diminishedSign) : "ii";

    ChordSuggestion s;
    s.root = root;
    s.quality = targetIsMinor ? "m7b5" : "min7";
    s.display = chordSymbol (root, s.quality, {});
    s.numeral = targetIsMinor ? "ii" + juce::String (halfDiminishedSign) + "7" : "ii7";
    s.type = typeAndCategory;
    s.category = typeAndCategory;
    s.score = 0.8;
    s.insertBefore = true;
    // The triad variant comes first, the seventh chord second.
    s.variants.push_back ({ triadQuality, chordSymbol (root, triadQuality, {}), triadNumeral });
    s.variants.push_back ({ s.quality, s.display, s.numeral });
    return s;
}

ChordSuggestion suggestRelatedIIs (const Chord& contextChord, const KeyInfo& key)
{
    const auto target = secondaryTarget (contextChord);
    // "N" and targets with no row keep this default and count as major.
    juce::String targetQuality { "maj" };

    if (target != "N")
        if (const auto* row = findTargetRow (target, key))
            targetQuality = row->quality;

    // In C major, E7 "V7/vi" finds the minor vi row, so the ii is Bm7b5 on B.
    return makeRelatedII (contextChord.root, isMinorOrDiminishedTriad (targetQuality), "related_ii7");
}

void applySecondaryResolution (std::vector<ChordSuggestion>& suggestions, const Chord& contextChord,
                               const KeyInfo& key, const juce::String& filter)
{
    if (contextChord.type != "secondary_dominant" || ! contextChord.numeral.startsWith ("V7/"))
        return;

    // On the Secondary tab the other secondary dominants make way for the chain's next link.
    if (filter == "secondary")
        for (auto& s : suggestions)
            if (s.category == "secondary_dominant")
                s.score = std::min (s.score, 0.4);

    const auto target = secondaryTarget (contextChord);
    const auto* row = findTargetRow (target, key);

    // Without a row only the cap above has taken effect.
    if (row == nullptr)
        return;

    const auto tonic = pitchClassFromName (key.root);
    const auto semis = row->semitone;
    const auto targetIsMinor = isMinorOrDiminishedTriad (row->quality);
    const auto targetBase = stripLeadingAccidental (target);
    // A flat target such as "♭VI" names its root with flats.
    const auto targetRootName = noteNameForPitchClass (tonic + semis, target.startsWith (juce::String (flatSign)));

    // The target dominates the degree a fourth above it: vi (9) gives 14 mod 12 = 2, so ii is
    // next; V (7) gives 0, the tonic, so the chain goes home.
    const auto nextNumeral = numeralForDegree ((semis + 5) % 12, key.mode);
    const auto goesHome = nextNumeral == "I" || nextNumeral == "i";

    // Set rather than raised, so this chord's score becomes 0.98 even if it was higher.
    if (auto* resolution = findFirst (suggestions, [&] (const ChordSuggestion& s)
                                      { return s.category == "diatonic" && stripLeadingAccidental (s.numeral) == targetBase; }))
        resolution->score = 0.98;

    if (goesHome)
    {
        // When going home the target is the key's V, so its root is named by the key's direction.
        const auto dominantName = noteNameForPitchClass (tonic + semis, keyAccidentalDirection (key) < 0);
        raiseOrAppendChainDominant (suggestions, dominantName, "V", true, filter);
    }
    else
    {
        raiseOrAppendChainDominant (suggestions, targetRootName, "V7/" + nextNumeral, false, filter);
    }

    // For a major target, e.g. IV (F) in C major, a borrowed Fm7 rises to 0.8.
    if (! targetIsMinor)
        if (auto* borrowed = findFirst (suggestions, [&] (const ChordSuggestion& s)
                                        { return s.root == targetRootName && s.quality == "min7" && s.category == "modal"; }))
            borrowed->score = std::max (borrowed->score, 0.8);

    if (key.mode == "major")
        for (const auto& followUp : secondaryFollowUps())
            if (followUp.contextNumeral == contextChord.numeral)
                raiseByNumerals (suggestions, followUp.numerals, chainScore);
}

} // namespace harvane
