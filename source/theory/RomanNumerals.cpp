/*
 * Names a chord's Roman numeral and harmonic function in a key. analyzeChordInKey first keeps the
 * numerals that chords of some special types already carry, reads secondary dominants by where
 * they resolve, and checks for the cadential six-four. Every other chord goes through
 * romanNumeralFor, which measures the root above the tonic and splits the quality into a base
 * triad and a suffix. It then reads the numeral from the mode's diatonic row at that semitone or,
 * when there is none, from the chromatic degree's name. romanNumeralDegree goes the other way,
 * from written numeral to a zero-based scale degree.
 */
#include "theory/RomanNumerals.h"

#include "theory/Glyphs.h"
#include "theory/Keys.h"
#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

#include <array>
#include <vector>

namespace harvane
{

namespace
{
    /** Chords named by their function rather than a Roman numeral, with the degree they sit on:
        the Neapolitan on ♭II, the augmented sixths on ♭VI. */
    struct NamedChordDegree
    {
        const char* prefix;
        int degree;
    };

    // Degrees are zero-based, as romanNumeralDegree returns them: 1 is the second degree, 5 the
    // sixth.
    constexpr std::array<NamedChordDegree, 4> namedChordDegrees {{
        { "N", 1 }, { "It", 5 }, { "Fr", 5 }, { "Ger", 5 },
    }};

    /** A quality read as the triad it is built on plus the sign written after the numeral. */
    struct QualitySplit
    {
        juce::String baseTriad;
        juce::String suffix;
    };

    struct QualitySplitRow
    {
        juce::String quality;
        QualitySplit split;
    };

    // Built once on the first call; qualities not listed here are handled by splitQuality's
    // fallback.
    const std::vector<QualitySplitRow>& getQualitySplits()
    {
        static const std::vector<QualitySplitRow> table
        {
            { "maj7",    { "maj", "maj7" } },
            { "min7",    { "min", "7" } },
            { "minmaj7", { "min", "(maj7)" } },
            { "augmaj7", { "aug", "(maj7)" } },
            { "7",       { "maj", "7" } },
            { "m7b5",    { "dim", halfDiminishedSign + "7" } },
            { "dim7",    { "dim", diminishedSign + "7" } },
            { "min6",    { "min", "6" } },
            { "6",       { "maj", "6" } },
        };

        return table;
    }

    // A quality not in the table becomes its own base triad with no suffix, e.g. "min" gives {
    // "min", "" }, so plain triads compare directly with a diatonic row's quality.
    QualitySplit splitQuality (const juce::String& quality)
    {
        for (const auto& row : getQualitySplits())
            if (row.quality == quality)
                return row.split;

        return { quality, {} };
    }

    /** Changes the case of the Roman letters only, so the sign glyphs are never touched whatever
        the character tables of the running system say about them.
    */
    juce::String withRomanCase (const juce::String& numeral, bool upperCase)
    {
        juce::String result;

        for (auto p = numeral.getCharPointer(); ! p.isEmpty(); ++p)
        {
            auto c = *p;

            // Code points at or above 128 (the degree, half-diminished and accidental signs) are
            // copied unchanged.
            if (c < 128)
                c = upperCase ? juce::CharacterFunctions::toUpperCase (c)
                              : juce::CharacterFunctions::toLowerCase (c);

            result += juce::String::charToString (c);
        }

        return result;
    }

    juce::String withoutDiminishedSign (const juce::String& numeral)
    {
        return numeral.replace (diminishedSign, {});
    }

    const DiatonicChord* findRow (const std::vector<DiatonicChord>& table, int semitone)
    {
        for (const auto& row : table)
            if (row.semitone == semitone)
                return &row;

        return nullptr;
    }

    NumeralAnalysis readOnDiatonicDegree (const DiatonicChord& row, const juce::String& quality,
                                          const QualitySplit& split, int interval, const KeyInfo& key)
    {
        // Example: in C major, Dmin7 splits into { "min", "7" }, finds the ii row and reads "ii7",
        // diatonic.
        if (split.baseTriad == row.quality)
        {
            // The degree's own chord: a diminished seventh extends the degree sign ("vii°7"); a
            // half-diminished one replaces it ("viiø7").
            if (quality == "dim7")
                return { row.numeral + "7", row.function, true, false };

            if (quality == "m7b5")
                return { withoutDiminishedSign (row.numeral) + split.suffix, row.function, true, false };

            return { row.numeral + split.suffix, row.function, true, false };
        }

        // The raised leading tone of harmonic minor makes a major dominant part of the key.
        if (key.mode == "minor" && interval == 7 && split.baseTriad == "maj")
            return { "V" + split.suffix, "dominant", true, false };

        // A major chord on a minor degree is written in upper case and marked non-diatonic: E
        // major in C major reads "III".
        if (split.baseTriad == "maj" && row.quality == "min")
            return { withRomanCase (row.numeral, true) + split.suffix, row.function, false, false };

        // Minor or diminished chords on a major degree are written in lower case; the fourth flag
        // stays false, as in the case above.
        if ((split.baseTriad == "min" || split.baseTriad == "dim") && row.quality == "maj")
            return { withRomanCase (row.numeral, false) + split.suffix, row.function, false, false };

        // A minor chord on the diminished degree keeps the degree's letters but loses the degree
        // sign, and sets the fourth flag.
        if (split.baseTriad == "min" && row.quality == "dim")
            return { withoutDiminishedSign (row.numeral) + split.suffix, row.function, false, true };

        // Every other mismatch, such as an augmented chord on a major degree or a quality
        // splitQuality could not split, keeps the row's numeral as it is and sets the fourth flag.
        return { row.numeral + split.suffix, row.function, false, true };
    }

    NumeralAnalysis readOnChromaticDegree (const juce::String& quality, const QualitySplit& split,
                                           int interval, const KeyInfo& key)
    {
        // The degree name may carry leading accidentals and a trailing degree sign. Both are taken
        // off so that the case of the letters follows the chord's quality rather than the
        // degree's, and the accidentals are then put back in front.
        auto degree = numeralForDegree (interval, key.mode);
        juce::String signs;

        while (degree.startsWith (flatSign) || degree.startsWith (sharpSign))
        {
            signs += degree.substring (0, 1);
            degree = degree.substring (1);
        }

        if (degree.endsWith (diminishedSign))
            degree = degree.dropLastCharacters (1);

        const auto isMinorFamily = split.baseTriad == "min" || split.baseTriad == "dim";
        // Only a diminished triad gets the sign back; dim7 and m7b5 already carry theirs in
        // split.suffix.
        const auto diminishedMark = quality == "dim" ? diminishedSign : juce::String();

        return { signs + withRomanCase (degree, ! isMinorFamily) + diminishedMark + split.suffix,
                 "chromatic", false, false };
    }

    /** The degree a secondary dominant resolves to, named in the key: "V7/" + "ii". The tonic
        itself as target makes it the key's own dominant.
    */
    NumeralAnalysis readSecondary (const juce::String& ownNumeral, int target, const KeyInfo& key)
    {
        // target is the resolution's interval above the tonic, so 0 means the chord resolves to
        // the tonic.
        if (target == 0)
            return { ownNumeral, "dominant", true, false };

        return { ownNumeral + "/" + numeralForDegree (target, key.mode), "secondary", false, false };
    }
}

bool operator== (const DegreeQuality& a, const DegreeQuality& b)
{
    return a.semitones == b.semitones && a.quality == b.quality;
}

bool operator!= (const DegreeQuality& a, const DegreeQuality& b)
{
    return ! (a == b);
}

DegreeQuality rootIntervalAndQuality (const juce::String& root, const juce::String& quality,
                                      const KeyInfo& key)
{
    // The interval from the key's root up to the chord's root, wrapped into 0..11: C in the key of
    // A gives 0 - 9 = -9, which wraps to 3.
    return { pitchClassOf (pitchClassFromName (root) - pitchClassFromName (key.root)), quality };
}

DegreeQuality chordIntervalFromKey (const Chord& chord, const KeyInfo& key)
{
    return rootIntervalAndQuality (chord.root, chord.quality, key);
}

int romanNumeralDegree (juce::String numeral)
{
    // ASCII and glyph accidentals are both skipped, so "bVII", "♭VII" and "VII" all give degree 6.
    while (numeral.startsWith (flatSign) || numeral.startsWith (sharpSign)
           || numeral.startsWithChar ('b') || numeral.startsWithChar ('#'))
        numeral = numeral.substring (1);

    // "It" must not be read as "I".
    for (const auto& named : namedChordDegrees)
        if (numeral.startsWith (named.prefix))
            return named.degree;

    // Longer numerals first, so that "VII" is not read as "V".
    static constexpr std::array<const char*, 7> romans { "VII", "III", "VI", "IV", "II", "V", "I" };
    static constexpr std::array<int, 7> degrees { 6, 2, 5, 3, 1, 4, 0 };

    // Matched ignoring case, so "iv" and "IV" both give 3; any text after the numeral, such as "7"
    // or "/V", is ignored.
    for (size_t i = 0; i < romans.size(); ++i)
        if (numeral.startsWithIgnoreCase (romans[i]))
            return degrees[i];

    // -1 for text that begins with neither a numeral nor a named chord.
    return -1;
}

NumeralAnalysis romanNumeralFor (const Chord& chord, const KeyInfo& key)
{
    const auto interval = chordIntervalFromKey (chord, key).semitones;
    const auto split = splitQuality (chord.quality);

    // An interval with no row in the mode's diatonic table is read as a chromatic degree.
    if (const auto* row = findRow (diatonicTableForMode (key.mode), interval))
        return readOnDiatonicDegree (*row, chord.quality, split, interval, key);

    return readOnChromaticDegree (chord.quality, split, interval, key);
}

NumeralAnalysis analyzeChordInKey (const Chord& chord, const KeyInfo& key)
{
    const auto hasOwnNumeral = chord.numeral.isNotEmpty();

    // These three types return the numeral the chord carries only when it has one; without one
    // they fall through to the general reading below.
    if (chord.type == "chromatic" && hasOwnNumeral)
        return { chord.numeral, "chromatic", false, false };

    if (chord.type == "tritone_sub" && hasOwnNumeral)
        return { chord.numeral, "dominant", false, false };

    if (chord.type == "polychord" && hasOwnNumeral)
        return { chord.numeral, "polychord", false, false };

    const auto rootPc = pitchClassFromName (chord.root);
    const auto tonicPc = pitchClassFromName (key.root);

    // A dominant seventh resolves a fifth down, which is five semitones up: D7 in C gives target
    // 7, so the result is "V7/" plus the mode's name for degree 7.
    if (chord.type == "secondary_dominant" && chord.quality == "7")
        return readSecondary ("V7", pitchClassOf (pitchClassOf (rootPc + 5) - tonicPc), key);

    // A diminished seventh resolves a semitone up: C#dim7 in C gives target 2, so it is read as
    // vii°7 of degree 2.
    if (chord.type == "secondary_dominant" && chord.quality == "dim7")
        return readSecondary ("vii" + diminishedSign + "7", pitchClassOf (rootPc - tonicPc + 1), key);

    // Related ii7 chords keep their numeral only when it is diatonic; otherwise they come back
    // with no numeral and a subdominant function.
    if (chord.type == "related_ii7" || chord.type == "sub_related_ii7")
    {
        auto analysis = romanNumeralFor (chord, key);

        if (analysis.isDiatonic)
            return analysis;

        return { {}, "subdominant", false, false };
    }

    if (chord.type == "modal" && hasOwnNumeral)
        return { chord.numeral, "modal", false, false };

    // A tonic triad in second inversion whose numeral already contains "(6-4)" is read as the
    // cadential six-four with a dominant function, not as a tonic chord; the numeral's case
    // follows the key's mode.
    const auto isCadentialSixFour = chord.inversion == 2
                                 && chord.numeral.contains ("(6-4)")
                                 && rootPc == tonicPc
                                 && (chord.quality == "maj" || chord.quality == "min");

    if (isCadentialSixFour)
        return { key.mode == "major" ? "I(6-4)" : "i(6-4)", "dominant", true, false };

    return romanNumeralFor (chord, key);
}

} // namespace harvane
