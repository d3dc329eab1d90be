#include "suggest/SuggestionOrchestrator.h"

#include "suggest/ChromaticFamily.h"
#include "suggest/ChromaticResolution.h"
#include "suggest/DeceptiveResolutions.h"
#include "suggest/DiatonicSuggestions.h"
#include "suggest/LeadingToneNeighbours.h"
#include "suggest/ModalInterchange.h"
#include "suggest/Polychords.h"
#include "suggest/ProgressionRules.h"
#include "suggest/SecondaryDominants.h"
#include "suggest/SecondaryResolution.h"
#include "suggest/TritoneSubstitutions.h"
#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/KeySignatures.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

#include <algorithm>
#include <array>

namespace harvane
{

namespace
{
    constexpr double openingSecondaryCap = 0.75;
    constexpr double repeatedChordCap = 0.45;

    bool isOneOf (const juce::String& text, std::initializer_list<const char*> options)
    {
        for (auto* option : options)
            if (text == option)
                return true;

        return false;
    }

    /** What the progression's key gives every step: tonic, naming direction, table, tonic numeral. */
    struct KeyContext
    {
        int tonic = 0;
        int direction = 0;
        bool isMajor = false;
        bool isMinor = false;
        const std::vector<DiatonicChord>* table = nullptr;
        juce::String tonicNumeral;
    };

    KeyContext readKey (const KeyInfo& key)
    {
        KeyContext k;
        k.tonic = pitchClassFromName (key.root);
        k.direction = keyAccidentalDirection (key);
        k.isMajor = key.mode == "major";
        k.isMinor = key.mode == "minor";
        k.table = k.isMajor ? &getMajorDiatonicTable() : &getMinorDiatonicTable();
        k.tonicNumeral = k.isMajor ? "I" : "i";
        return k;
    }

    /** The list of any tab but the diatonic one, whose list is the diatonic layer itself. */
    std::vector<ChordSuggestion> tabSuggestions (const std::vector<Chord>& progression, const KeyInfo& key,
                                                 const juce::String& filter)
    {
        if (filter == "secondary")
        {
            auto list = suggestSecondaryDominantsByDegree (key);

            // With nothing to resolve from, no secondary dominant is a strong continuation.
            if (progression.empty())
                for (auto& s : list)
                    s.score = std::min (s.score, openingSecondaryCap);

            return list;
        }

        if (filter == "modal")      return suggestModalInterchange (progression, key);
        if (filter == "chromatic")  return suggestChromaticFamily (key, progression);
        if (filter == "tritone")    return suggestTritoneSubs (progression, key);
        if (filter == "deceptive")  return suggestDeceptiveResolutions (progression, key);
        if (filter == "polychord")  return suggestPolychords (progression, key);

        jassertfalse;   // the diatonic tab takes its layer as it is
        return {};
    }

    /** Hybrid chords stand in for the dominant or the subdominant, so they fit exactly as well as
        the best diatonic V or IV does here.
    */
    void scoreHybridsLikeTheirFunctions (std::vector<ChordSuggestion>& result,
                                         const std::vector<ChordSuggestion>& diatonic)
    {
        double vMax = -1.0, ivMax = -1.0;

        for (const auto& s : diatonic)
        {
            if (s.numeral == "V" || s.numeral == "V7")
                vMax = std::max (vMax, s.score);
            else if (s.numeral == "IV" || s.numeral == "IVmaj7" || s.numeral == "iv" || s.numeral == "iv7")
                ivMax = std::max (ivMax, s.score);
        }

        for (auto& s : result)
        {
            if (s.type == "hybrid_v7" && vMax >= 0.0)
                s.score = vMax;
            else if (s.type == "hybrid_iv" && ivMax >= 0.0)
                s.score = ivMax;
        }
    }

    const DiatonicChord* findRowByStrippedNumeral (const std::vector<DiatonicChord>& table,
                                                   const juce::String& target, bool ignoreCase)
    {
        for (const auto& row : table)
        {
            const auto stripped = stripLeadingAccidental (row.numeral);

            if (ignoreCase ? stripped.equalsIgnoreCase (target) : stripped == target)
                return &row;
        }

        return nullptr;
    }

    /** A leading-tone seventh chosen as "vii°7/x" works as the dominant of x: read it as "V7/x". */
    void readAsSecondaryDominant (Chord& context, const Chord& last, const KeyContext& k)
    {
        const auto target = stripLeadingAccidental (last.numeral.fromLastOccurrenceOf ("/", false, false));
        const auto* row = findRowByStrippedNumeral (*k.table, target, false);

        if (row == nullptr && k.isMinor)
            row = findRowByStrippedNumeral (getMinorDiatonicTable(), target, true);

        if (row == nullptr)
            row = findRowByStrippedNumeral (getMajorDiatonicTable(), target, false);

        if (row == nullptr)
            return;

        context.root = noteNameForDirection (k.tonic + 7 + row->semitone, k.direction);
        context.quality = "7";
        context.numeral = "V7/" + row->numeral;
        context.type = "secondary_dominant";
    }

    /** A polychord over a dominant seventh acts as that dominant. */
    void readPolychordAsDominant (Chord& context, const Chord& last, const KeyContext& k)
    {
        const auto degree = pitchClassOf (pitchClassFromName (last.root) - k.tonic - 7);

        if (degree == 0)
        {
            context.numeral = "V7";
            context.type = "diatonic";
            return;
        }

        for (const auto& row : *k.table)
        {
            if (row.semitone == degree)
            {
                context.numeral = "V7/" + row.numeral;
                context.type = "secondary_dominant";
                return;
            }
        }
    }

    /** A tritone substitute leads where the dominant a tritone away would: read it as that one. */
    void readSubstituteAsDominant (Chord& context, const Chord& last, const KeyContext& k)
    {
        context.root = noteNameForDirection (pitchClassFromName (last.root) + 6, k.direction);
        context.quality = "7";
        context.numeral = last.numeral.startsWith ("Sub") ? last.numeral.substring (3) : last.numeral;
        context.type = context.numeral.startsWith ("V7/") ? "secondary_dominant" : "diatonic";
    }

    Chord contextChordFor (const std::vector<Chord>& progression, const KeyInfo& key, const KeyContext& k)
    {
        if (progression.empty())
            return {};

        const auto& last = progression.back();
        auto context = last;

        if (isSecondaryDominantInKey (last, key) && ! last.numeral.startsWith ("V7/")
            && last.numeral.containsChar ('/'))
            readAsSecondaryDominant (context, last, k);
        else if (last.type == "polychord" && last.quality == "7")
            readPolychordAsDominant (context, last, k);
        else if (last.type == "tritone_sub")
            readSubstituteAsDominant (context, last, k);

        return context;
    }

    /** After a plain SubV7 the tonic is as expected as after the V7 it replaces. */
    void resolveTonicAfterSubstitute (std::vector<ChordSuggestion>& result, const Chord& last,
                                      const KeyContext& k)
    {
        if (last.type != "tritone_sub" || last.numeral != "SubV7")
            return;

        const auto tonic = stripLeadingAccidental (k.tonicNumeral);

        for (auto& s : result)
            if (s.category == "diatonic" && stripLeadingAccidental (s.numeral) == tonic)
                s.score = std::max (s.score, 0.95);
    }

    /** ♭VI in minor moves on to the predominants, and back to the tonic less often. */
    void continueAfterFlatSix (std::vector<ChordSuggestion>& result, const Chord& last, const KeyContext& k)
    {
        if (! k.isMinor || (last.quality != "maj" && last.quality != "maj7")
            || pitchClassOf (pitchClassFromName (last.root) - k.tonic) != 8)
            return;

        static const std::vector<juce::String> predominants { "iv", "ii" + diminishedSign, "ii" + diminishedSign + "7",
                                                             "ii" + halfDiminishedSign + "7" };
        static const std::vector<juce::String> tonics { "i", "i7" };

        raiseDiatonicByNumerals (result, predominants, 0.8);
        raiseDiatonicByNumerals (result, tonics, 0.65);
    }

    /** Diminished chords on the leading tone are spelled on the seventh letter (E#° in F# major). */
    void spellLeadingToneChords (std::vector<ChordSuggestion>& result, const KeyInfo& key, const KeyContext& k)
    {
        const auto leadingTone = leadingToneName (key.root);

        if (leadingTone.isEmpty())
            return;

        const auto leadingPc = pitchClassOf (k.tonic + 11);

        for (auto& s : result)
        {
            if ((s.quality == "dim" || s.quality == "dim7") && s.root != leadingTone
                && pitchClassFromName (s.root) == leadingPc)
                renameSuggestionRoot (s, leadingTone);
        }
    }

    /** Offering the chord just played as its own continuation is rarely what the musician wants. */
    void capRepeatsOfLastChord (std::vector<ChordSuggestion>& result, const Chord& last)
    {
        if (last.root.isEmpty())
            return;

        const auto lastPc = pitchClassFromName (last.root);

        // Roots are compared by pitch: the last chord carries the names settled for the key,
        // the suggestions here still the names their generators gave them.
        const auto samePitch = [] (const juce::String& a, const juce::String& b)
        {
            return a.isEmpty() == b.isEmpty() && (a.isEmpty() || pitchClassFromName (a) == pitchClassFromName (b));
        };

        for (auto& s : result)
            if (s.quality == last.quality && s.numeral == last.numeral && s.bass == last.bass
                && samePitch (s.upperRoot, last.upperRoot) && pitchClassFromName (s.root) == lastPc)
                s.score = std::min (s.score, repeatedChordCap);
    }

    /** Sorts best first, then keeps each "V7/x" directly followed by its "vii°7/x": the two are
        interchangeable dominants of the same degree and read best side by side.
    */
    std::vector<ChordSuggestion> sortAndPairDominants (std::vector<ChordSuggestion> result)
    {
        // Suggestions are heavy records; ranking their positions moves each of them only once.
        std::vector<size_t> ranked (result.size());

        for (size_t i = 0; i < ranked.size(); ++i)
            ranked[i] = i;

        std::stable_sort (ranked.begin(), ranked.end(),
                          [&] (size_t a, size_t b) { return result[a].score > result[b].score; });

        static const juce::String leadingTonePrefix = "vii" + diminishedSign + "7/";

        std::vector<ChordSuggestion> ordered;
        ordered.reserve (result.size());
        std::vector<bool> taken (ranked.size(), false);

        for (size_t i = 0; i < ranked.size(); ++i)
        {
            if (taken[i])
                continue;

            taken[i] = true;
            ordered.push_back (std::move (result[ranked[i]]));
            const auto& dominant = ordered.back();

            if (dominant.category != "secondary_dominant" || ! dominant.numeral.startsWith ("V7/"))
                continue;

            const auto partner = leadingTonePrefix + dominant.numeral.substring (3);

            for (size_t j = i + 1; j < ranked.size(); ++j)
            {
                const auto& candidate = result[ranked[j]];

                if (! taken[j] && candidate.numeral == partner && candidate.category == "secondary_dominant")
                {
                    taken[j] = true;
                    ordered.push_back (std::move (result[ranked[j]]));
                    break;
                }
            }
        }

        return ordered;
    }
} // namespace

juce::String leadingToneName (const juce::String& noteName)
{
    static constexpr std::array<int, 7> naturalPitchClasses { 0, 2, 4, 5, 7, 9, 11 };
    static const juce::String letters ("CDEFGAB");

    const auto letterIndex = letters.indexOfChar (noteName[0]);

    if (noteName.isEmpty() || letterIndex < 0)
        return {};

    auto pitchClass = naturalPitchClasses[(size_t) letterIndex];

    for (auto p = noteName.getCharPointer() + 1; ! p.isEmpty(); ++p)
    {
        if (*p == '#')
            ++pitchClass;
        else if (*p == 'b')
            --pitchClass;
    }

    const auto letterBelow = (letterIndex + 6) % 7;
    const auto offset = pitchClassOf (pitchClass + 11 - naturalPitchClasses[(size_t) letterBelow]);

    return juce::String::charToString (letters[letterBelow])
         + (offset <= 6 ? juce::String::repeatedString ("#", offset)
                        : juce::String::repeatedString ("b", 12 - offset));
}

std::vector<ChordSuggestion> generateSuggestions (const std::vector<Chord>& progression,
                                                  const KeyInfo& key,
                                                  const juce::String& filter)
{
    const auto k = readKey (key);

    // The diatonic layer is the list itself on the diatonic tab and sets the hybrids' scores on the
    // chromatic tab; the other tabs never read it, so they skip building it.
    const auto needsDiatonic = ! isOneOf (filter, { "secondary", "modal", "tritone", "deceptive", "polychord" });
    const auto onDiatonicTab = needsDiatonic && filter != "chromatic";
    auto diatonic = needsDiatonic ? scoredDiatonicSuggestions (progression, key)
                                  : std::vector<ChordSuggestion>();

    // On the diatonic tab the layer becomes the list without a copy; the hybrids' scores are then
    // read from the list itself, whose V and IV rows are the layer's own.
    auto result = onDiatonicTab ? std::move (diatonic) : tabSuggestions (progression, key, filter);
    scoreHybridsLikeTheirFunctions (result, onDiatonicTab ? result : diatonic);

    const Chord emptyChord;
    const auto& last = progression.empty() ? emptyChord : progression.back();
    const auto context = contextChordFor (progression, key, k);

    if (! progression.empty() && filter == "secondary" && context.type == "secondary_dominant"
        && context.numeral.startsWith ("V7/"))
        result.push_back (suggestRelatedIIs (context, key));

    applySecondaryResolution (result, context, key, filter);

    if (progression.empty())
    {
        applyChromaticBoosts (result, last, key);
    }
    else
    {
        suggestChromaticNeighbors (result, context, key, filter);
        applyLeadingToneBoosts (result, context);
        applyChromaticBoosts (result, last, key);
        resolveTonicAfterSubstitute (result, last, k);
        continueAfterFlatSix (result, last, k);
    }

    spellLeadingToneChords (result, key, k);
    applyProgressionBoosts (result, context, key);

    if (! progression.empty())
        capRepeatsOfLastChord (result, last);

    // Every rule above matches roots by the names the generators gave them, so the names the
    // musician reads are settled last.
    auto ordered = sortAndPairDominants (std::move (result));
    nameSuggestionsInKey (ordered, key);
    return ordered;
}

} // namespace harvane
