/*
 * Finds chords that can carry a modulation from key A to key B. It offers three kinds: chords
 * diatonic to both keys, triads borrowed into A from the other modes on its tonic, and chromatic
 * chords of A (Neapolitan, German sixth, chromatic mediants, passing diminished chords) that B
 * holds. Each candidate is reduced to a pitch class and a triad quality and looked up in B's
 * diatonic table through diatonicRowFor, whose row gives the numeral after the arrow. Roots are
 * first named from key A's side or a fixed flat or sharp choice. Every function then hands its
 * list to nameSuggestionsInKey with key B before returning.
 */
#include "suggest/PivotSuggestions.h"

#include "suggest/ChromaticFamily.h"
#include "suggest/DegreeArithmetic.h"
#include "suggest/ModalInterchange.h"
#include "theory/Glyphs.h"
#include "theory/KeySignatures.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"

#include <algorithm>
#include <utility>

namespace harvane
{

namespace
{

/** The diatonic triad of a key on a pitch class with a given quality, or nullptr when the key
    has none.
*/
const DiatonicChord* diatonicRowFor (const KeyInfo& key, int pitchClass, const juce::String& quality)
{
    // The pitch class's distance above the key's tonic, e.g. Db in C major gives 1, which is then
    // compared with each row's semitone.
    const auto degree = semitonesAbove (pitchClass, pitchClassFromName (key.root));

    // A row matches only on both semitone and quality, so the right root with another quality (a
    // "7" against a "maj") finds nothing.
    for (const auto& row : diatonicTableForMode (key.mode))
        if (row.semitone == degree && row.quality == quality)
            return &row;

    return nullptr;
}

bool isDiatonicIn (const KeyInfo& key, int pitchClass, const juce::String& quality)
{
    return diatonicRowFor (key, pitchClass, quality) != nullptr;
}

} // namespace

ChordSuggestion makeChromaticPivot (int rootPitchClass, const juce::String& quality, int direction,
                                    const juce::String& numeral, const juce::String& type)
{
    return makeSuggestion (noteNameForDirection (rootPitchClass, direction), quality, numeral, type, "chromatic", 0.6);
}

std::vector<ChordSuggestion> suggestPivotChords (const KeyInfo& keyA, const KeyInfo& keyB)
{
    // Key A's accidental direction names the shared roots before nameSuggestionsInKey renames them
    // for key B.
    const auto direction = keyAccidentalDirection (keyA);
    const auto tonicA = pitchClassFromName (keyA.root);

    std::vector<ChordSuggestion> out;

    // Walking key A's table keeps the output in A's degree order. For C major to G major, row iii
    // (4 semitones) gives E, which lies 9 above G with quality "min", matching B's vi: "iii → vi".
    for (const auto& a : diatonicTableForMode (keyA.mode))
    {
        const auto pitchClass = (tonicA + a.semitone) % 12;

        if (const auto* b = diatonicRowFor (keyB, pitchClass, a.quality))
            out.push_back (makeSuggestion (noteNameForDirection (pitchClass, direction), a.quality,
                                           a.numeral + arrowSeparator + b->numeral,
                                           "pivot_chord", "diatonic", 0.8));
    }

    nameSuggestionsInKey (out, keyB);
    return out;
}

std::vector<ChordSuggestion> suggestModalPivots (const KeyInfo& keyA, const KeyInfo& keyB)
{
    // Any mode other than "major" counts as aeolian, so a minor key skips its own natural-minor
    // chords here.
    const juce::String ownMode = keyA.mode == "major" ? "ionian" : "aeolian";
    const auto tonicA = pitchClassFromName (keyA.root);

    // Holds the (pitch class, quality) pairs already offered. It is filled only after a suggestion
    // is pushed, so a chord found in several modes keeps the first mode's name in the numeral.
    std::vector<std::pair<int, juce::String>> emitted;
    std::vector<ChordSuggestion> out;

    for (const auto& mode : getModeTable())
    {
        if (mode.name == ownMode)
            continue;

        for (int i = 0; i < 7; ++i)
        {
            // The degree's root in semitones above the tonic. The loop reads seven entries of each
            // mode's steps.
            const auto rootSemitones = mode.steps[(size_t) i];
            const auto pitchClass = (tonicA + rootSemitones) % 12;
            const auto quality = modalTriadQuality (mode.steps, i);
            const auto chord = std::make_pair (pitchClass, quality);

            // A chord already diatonic in key A is no borrowing, and a repeated chord would
            // duplicate a suggestion; both are skipped before key B is consulted.
            if (isDiatonicIn (keyA, pitchClass, quality)
                || std::find (emitted.begin(), emitted.end(), chord) != emitted.end())
                continue;

            const auto* b = diatonicRowFor (keyB, pitchClass, quality);

            if (b == nullptr)
                continue;

            // modalRootName spells a lowered degree with a flat. For example, Ab in C major
            // heading to Eb major lies 8 above C, reads ♭VI with its mode's name, and lies 5 above
            // Eb, so the numeral ends in " → IV".
            out.push_back (makeSuggestion (modalRootName (tonicA, i, rootSemitones), quality,
                                           modalDegreeNumeral (i, rootSemitones, quality)
                                               + " (" + mode.displayName + ")" + arrowSeparator + b->numeral,
                                           "modal_pivot", "modal", 0.65));
            emitted.push_back (chord);
        }
    }

    nameSuggestionsInKey (out, keyB);
    return out;
}

std::vector<PivotGroup> suggestChromaticPivots (const KeyInfo& keyA, const KeyInfo& keyB)
{
    const auto tonicA = pitchClassFromName (keyA.root);
    const auto tonicB = pitchClassFromName (keyB.root);
    const auto keyAIsMajor = keyA.mode == "major";

    std::vector<PivotGroup> groups;

    // Renames in key B and drops empty groups, so groups appear in the order of the blocks below
    // but only when they hold something.
    auto addGroup = [&groups, &keyB] (const juce::String& title, std::vector<ChordSuggestion> suggestions)
    {
        nameSuggestionsInKey (suggestions, keyB);

        if (! suggestions.empty())
            groups.push_back ({ title, std::move (suggestions) });
    };

    // The Neapolitan of key A heard as a major chord of key B.
    {
        std::vector<ChordSuggestion> found;
        // The root one semitone above key A's tonic, e.g. Db in C. It is named with flats, and for
        // C to Ab major it reads "N → IV".
        const auto n = (tonicA + 1) % 12;

        // Only a major chord that is chromatic in key A counts as its Neapolitan.
        if (! isDiatonicIn (keyA, n, "maj"))
            if (const auto* b = diatonicRowFor (keyB, n, "maj"))
                found.push_back (makeChromaticPivot (n, "maj", flatNames, "N" + arrowSeparator + b->numeral, "neapolitan"));

        addGroup ("Neapolitan", std::move (found));
    }

    // The German sixth on ♭VI sounds like the dominant seventh of a major key B a semitone above.
    {
        std::vector<ChordSuggestion> found;
        // The ♭VI root, e.g. Ab in C. Key B must be major with this root as its dominant, so for C
        // the only key B that qualifies is Db major (Ab = Db + 7). The chord is then spelled as
        // Ab7 with the numeral "Ger+6 → V7".
        const auto g = (tonicA + 8) % 12;

        if (! isDiatonicIn (keyA, g, "7") && keyB.mode == "major" && g == (tonicB + 7) % 12)
            found.push_back (makeChromaticPivot (g, "7", flatNames,
                                                 "Ger" + superscriptPlus + superscriptSix + arrowSeparator + "V7",
                                                 "augmented_sixth"));

        addGroup ("Ger+6", std::move (found));
    }

    // Third-related chords of key A's own colour that key B holds.
    {
        // Mediants are taken with key A's own tonic quality: major triads from a major key, minor
        // triads otherwise.
        const juce::String quality = keyAIsMajor ? "maj" : "min";

        std::vector<ChordSuggestion> found;

        for (const auto& row : chromaticMediantRows())
        {
            const auto pc = (tonicA + row.semitones) % 12;
            // The row's numeral is picked by key A's mode.
            const auto& numeral = keyAIsMajor ? row.otherKeyNumeral : row.minorKeyNumeral;

            if (! isDiatonicIn (keyA, pc, quality))
                if (const auto* b = diatonicRowFor (keyB, pc, quality))
                    found.push_back (makeChromaticPivot (pc, quality, row.direction,
                                                         numeral + arrowSeparator + b->numeral,
                                                         "chromatic_mediant"));
        }

        addGroup ("Chromatic Mediant", std::move (found));
    }

    // Passing diminished chords exist as pivots only from a major key.
    if (keyAIsMajor)
    {
        // Each pair is a semitone distance above key A's tonic and its numeral. None is checked
        // against key A, and all are named with sharps. For C major, 1 gives C♯ dim, which is vii°
        // of D major.
        const std::vector<std::pair<int, juce::String>> ascending {
            { 1, sharpSign + "i" + diminishedSign },
            { 3, sharpSign + "ii" + diminishedSign },
            { 6, sharpSign + "iv" + diminishedSign },
            { 8, sharpSign + "v" + diminishedSign },
        };

        std::vector<ChordSuggestion> found;

        for (const auto& [semitones, numeral] : ascending)
        {
            const auto pc = (tonicA + semitones) % 12;

            if (const auto* b = diatonicRowFor (keyB, pc, "dim"))
                found.push_back (makeChromaticPivot (pc, "dim", sharpNames, numeral + arrowSeparator + b->numeral,
                                                     "diminished_ascending"));
        }

        addGroup ("Ascending Dim", std::move (found));

        std::vector<ChordSuggestion> descending;
        // The same pitch class as ♯ii° above, spelled with flats as ♭iii° (Eb dim in C). When key
        // B holds it, it appears in both the ascending and the descending group.
        const auto pc = (tonicA + 3) % 12;

        if (const auto* b = diatonicRowFor (keyB, pc, "dim"))
            descending.push_back (makeChromaticPivot (pc, "dim", flatNames,
                                                      flatSign + "iii" + diminishedSign + arrowSeparator + b->numeral,
                                                      "diminished_descending"));

        addGroup ("Descending Dim", std::move (descending));
    }

    return groups;
}

} // namespace harvane
