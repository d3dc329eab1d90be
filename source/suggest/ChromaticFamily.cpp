/*
 * Builds the chromatic part of a key's suggestions: a Neapolitan, three augmented sixths,
 * chromatic mediants, three sets of diminished sevenths, planing moves from the progression's last
 * chord, and hybrid chords. Most come from chromaticOnDegree, which counts semitones above the
 * tonic, spells the root in a sharp or flat direction and tags the suggestion "chromatic". The
 * diminished and mediant builders also attach triad and seventh variants. The row tables are
 * function-local statics, built on first use.
 */
#include "suggest/ChromaticFamily.h"

#include "suggest/DegreeArithmetic.h"
#include "suggest/HybridChords.h"
#include "theory/ChordSymbol.h"
#include "theory/Glyphs.h"
#include "theory/KeySignatures.h"
#include "theory/NoteNames.h"

namespace harvane
{

namespace
{

bool isMinorKey (const KeyInfo& key)
{
    return key.mode == "minor";
}

/** A chromatic suggestion on the degree `semitones` above the key's tonic. */
ChordSuggestion chromaticOnDegree (const KeyInfo& key, int semitones, int direction,
                                   const juce::String& quality, const juce::String& numeral,
                                   const juce::String& type, double score)
{
    // Adds the offset to the tonic's pitch class and wraps it to 0..11: tonic D (2) plus 8 gives
    // pitch class 10, which is then spelled in the given direction.
    const auto pitchClass = (pitchClassFromName (key.root) + semitones) % 12;
    return makeSuggestion (noteNameForDirection (pitchClass, direction), quality, numeral, type, "chromatic", score);
}

/** One diminished seventh of a row table, with its triad and seventh variants. */
struct DiminishedRow
{
    int semitones;
    juce::String numeral;
};

std::vector<ChordSuggestion> diminishedSevenths (const KeyInfo& key, const std::vector<DiminishedRow>& rows,
                                                 int direction, const juce::String& type)
{
    std::vector<ChordSuggestion> out;

    for (const auto& row : rows)
    {
        // Every diminished row gets quality dim7 and score 0.45. Rows differ only in degree,
        // numeral and the spelling direction passed in.
        auto s = chromaticOnDegree (key, row.semitones, direction, "dim7", row.numeral, type, 0.45);
        addDiminishedVariants (s);
        out.push_back (std::move (s));
    }

    return out;
}

/** The major chord on the lowered second degree, in first inversion (the "Neapolitan sixth"); a
    stock predominant of minor keys, rarer in major.
*/
ChordSuggestion neapolitanOf (const KeyInfo& key)
{
    // Any mode other than "minor" scores 0.5.
    auto neapolitan = chromaticOnDegree (key, 1, flatNames, "maj", "N", "neapolitan", isMinorKey (key) ? 0.75 : 0.5);
    neapolitan.inversion = 1;
    return neapolitan;
}

/** The Italian, French and German sixths on the lowered sixth degree, whose augmented sixth
    opens out onto the dominant's octave; at home in minor keys.
*/
std::vector<ChordSuggestion> augmentedSixthsOf (const KeyInfo& key)
{
    // All three share the degree 8 semitones above the tonic, flat spelling and one score. Only
    // the quality and the numeral differ: the name followed by the superscript plus and six.
    const auto score = isMinorKey (key) ? 0.7 : 0.45;
    const auto suffix = superscriptPlus + superscriptSix;
    std::vector<ChordSuggestion> out;

    for (const auto& [quality, name] : { std::pair<const char*, const char*> { "it6", "It" },
                                         { "fr6", "Fr" },
                                         { "ger6", "Ger" } })
    {
        out.push_back (chromaticOnDegree (key, 8, flatNames, quality, name + suffix, "augmented_sixth", score));
    }

    return out;
}

void append (std::vector<ChordSuggestion>& out, std::vector<ChordSuggestion> more)
{
    for (auto& s : more)
        out.push_back (std::move (s));
}

} // namespace

void addDiminishedVariants (ChordSuggestion& suggestion)
{
    // The triad variant drops a trailing "7" from the numeral and keeps any other numeral whole.
    // The dim7 variant reuses the suggestion's own display and numeral.
    const auto triadNumeral = suggestion.numeral.endsWith ("7") ? suggestion.numeral.dropLastCharacters (1)
                                                                : suggestion.numeral;

    suggestion.variants.push_back ({ "dim", chordSymbol (suggestion.root, "dim", {}), triadNumeral });
    suggestion.variants.push_back ({ "dim7", suggestion.display, suggestion.numeral });
}

const std::vector<ChromaticMediantRow>& chromaticMediantRows()
{
    // Mediants 3, 4, 8 and 9 semitones above the tonic. The lowered ones (3 and 8) are spelled
    // with flats and the others with sharps.
    static const std::vector<ChromaticMediantRow> rows {
        { 3, flatSign + "iii", flatSign + "III", flatNames },
        { 4, "iii",            "III",            sharpNames },
        { 8, flatSign + "vi",  flatSign + "VI",  flatNames },
        { 9, "vi",             "VI",             sharpNames },
    };
    return rows;
}

std::vector<ChordSuggestion> suggestChromaticMediants (const KeyInfo& key)
{
    const auto minor = isMinorKey (key);
    // Minor keys get minor triads with a min7 variant numbered with a plain "7". Other keys get
    // major triads with a maj7 variant, so the numeral ♭VI becomes ♭VImaj7.
    const juce::String quality = minor ? "min" : "maj";
    const juce::String seventhQuality = minor ? "min7" : "maj7";
    const juce::String seventhSuffix = minor ? "7" : "maj7";

    std::vector<ChordSuggestion> out;

    for (const auto& row : chromaticMediantRows())
    {
        const auto& numeral = minor ? row.minorKeyNumeral : row.otherKeyNumeral;
        auto s = chromaticOnDegree (key, row.semitones, row.direction, quality, numeral, "chromatic_mediant", 0.45);

        s.variants.push_back ({ quality, s.display, numeral });
        s.variants.push_back ({ seventhQuality, chordSymbol (s.root, seventhQuality, {}), numeral + seventhSuffix });
        out.push_back (std::move (s));
    }

    return out;
}

std::vector<ChordSuggestion> suggestAscendingDiminished (const KeyInfo& key)
{
    static const std::vector<DiminishedRow> rows {
        { 1, sharpSign + "i" + diminishedSign + "7" },
        { 3, sharpSign + "ii" + diminishedSign + "7" },
        { 6, sharpSign + "iv" + diminishedSign + "7" },
        { 8, sharpSign + "v" + diminishedSign + "7" },
    };
    return diminishedSevenths (key, rows, sharpNames, "diminished_ascending");
}

std::vector<ChordSuggestion> suggestDescendingDiminished (const KeyInfo& key)
{
    static const std::vector<DiminishedRow> rows {
        { 3, flatSign + "iii" + diminishedSign + "7" },
    };
    return diminishedSevenths (key, rows, flatNames, "diminished_descending");
}

std::vector<ChordSuggestion> suggestEmbellishingDiminished (const KeyInfo& key)
{
    static const std::vector<DiminishedRow> rows {
        { 0, "i" + diminishedSign + "7" },
        { 7, "v" + diminishedSign + "7" },
    };
    // Spelled in the key's own accidental direction, unlike the fixed sharps and flats of the
    // other two sets.
    return diminishedSevenths (key, rows, keyAccidentalDirection (key), "diminished_embellishing");
}

std::vector<ChordSuggestion> suggestPlaning (const Chord& lastChord, const KeyInfo& key)
{
    // Without a root there is nothing to shift, so no planing moves are offered.
    if (lastChord.root.isEmpty())
        return {};

    const auto direction = keyAccidentalDirection (key);
    std::vector<ChordSuggestion> out;

    // Adding 11 semitones lands one semitone below in pitch class, so the last chord's quality
    // slides a half step each way: after D minor, the roots lie a semitone above and below D.
    for (const auto step : { 1, 11 })
        out.push_back (makeSuggestion (noteNameAbove (lastChord.root, step, direction), lastChord.quality,
                                       {}, "planing", "chromatic", 0.5));

    return out;
}

// Fixed order: 15 suggestions (1+3+4+4+1+2) come before planing, then 0 or 2 planing moves follow,
// then the hybrid chords.
std::vector<ChordSuggestion> suggestChromaticFamily (const KeyInfo& key, const std::vector<Chord>& progression)
{
    std::vector<ChordSuggestion> out;

    out.push_back (neapolitanOf (key));
    append (out, augmentedSixthsOf (key));
    append (out, suggestChromaticMediants (key));
    append (out, suggestAscendingDiminished (key));
    append (out, suggestDescendingDiminished (key));
    append (out, suggestEmbellishingDiminished (key));

    if (! progression.empty())
        append (out, suggestPlaning (progression.back(), key));

    append (out, suggestHybridChords (key));
    return out;
}

} // namespace harvane
