/*
 * Decides which tensions a seventh chord may take in a key. getAvailableTensions measures the
 * chord's root in semitones above the tonic. It then consults, in order, the fixed rules, the
 * secondary-dominant rows (for "7" chords only) and the key's chord-scale rows, and the first
 * match returns its levels. The row tables are written as numerals, which parseNumeralChord and
 * secondaryDominantRoot turn into an interval and a quality for comparison. Every table is a
 * function-local static built on first use.
 */
#include "theory/Tensions.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "theory/NoteNames.h"
#include "theory/PitchClass.h"

namespace harvane
{

namespace
{
    using IdList = std::vector<const char*>;

    /** A fixed chord-scale judgement that wins over the numeral tables. `avoidOnlyInMinorAt`,
        when not empty, limits the avoid tensions to a minor key and those scale degrees. */
    struct TensionRule
    {
        const char* quality;
        // Root positions in semitones above the tonic that the rule applies to.
        std::vector<int> degrees;
        bool minorKeyOnly;
        IdList available;
        IdList avoid;
        std::vector<int> avoidOnlyInMinorAt;
    };

    struct ChordScaleRow
    {
        const char* numeral;
        IdList available;
        IdList avoid;
    };

    const std::vector<TensionRule>& tensionRules()
    {
        // The first rule whose quality, degree and key condition fit is used; the two "min7" rules
        // and the two "7" rules are told apart by their degrees and minorKeyOnly.
        static const std::vector<TensionRule> rules {
            { "minmaj7", { 0, 5 },        true,  { "9", "11", "13" },    {},        {} },
            { "min7",    { 0, 5, 7 },     false, { "9", "11", "13" },    { "b9" },  { 7 } },
            { "min7",    { 2 },           true,  { "9", "11", "13" },    { "b9" },  {} },
            { "7",       { 2, 5, 8, 10 }, false, { "9", "#11", "13" },   { "11" },  { 5, 10 } },
            { "maj7",    { 1, 3, 8, 10 }, false, { "9", "#11", "13" },   {},        {} },
            { "m7b5",    { 2, 6, 9 },     false, { "11", "b13" },        { "b9" },  { 2 } },
            { "7",       { 7 },           true,  { "b9", "#9", "b13" },  { "11" },  {} },
        };
        return rules;
    }

    const std::vector<ChordScaleRow>& majorSecondaryDominantRows()
    {
        // Matched by the root secondaryDominantRoot derives: 9, 11, 0 and 4, none of which a "7"
        // rule claims in a major key, so these rows are reached.
        static const std::vector<ChordScaleRow> rows {
            { "V7/ii",  { "9", "b9", "b13" }, { "11" } },
            { "V7/iii", { "b9", "b13" },      { "11" } },
            { "V7/IV",  { "9", "13" },        { "11" } },
            { "V7/vi",  { "b9", "b13" },      { "11" } },
        };
        return rows;
    }

    const std::vector<ChordScaleRow>& minorSecondaryDominantRows()
    {
        // Roots here are 9, 0 and 3 ("bVI" is 8, plus 7 folds to 3).
        static const std::vector<ChordScaleRow> rows {
            { "V7/ii",  { "b9", "#9", "b13" }, { "11" } },
            { "V7/iv",  { "b9", "#9", "b13" }, { "11" } },
            { "V7/bVI", { "9", "13" },         { "11" } },
        };
        return rows;
    }

    const std::vector<ChordScaleRow>& majorChordScaleRows()
    {
        // Matched by parseNumeralChord's interval and quality; e.g. "vii-7(b5)" reads as 11 with
        // "m7b5", and "iii-7" as 4 with "min7".
        static const std::vector<ChordScaleRow> rows {
            { "Imaj7",     { "9", "13" },       { "11" } },
            { "ii-7",      { "9", "11" },       { "13" } },
            { "iii-7",     { "11" },            { "9", "13" } },
            { "IVmaj7",    { "9", "11", "13" }, {} },
            { "V7",        { "9", "13" },       { "11" } },
            { "vi-7",      { "9", "11" },       { "13" } },
            { "vii-7(b5)", { "11", "13" },      { "9" } },
        };
        return rows;
    }

    const std::vector<ChordScaleRow>& minorChordScaleRows()
    {
        // A suffix-less "IV" reads as 5 with "maj7".
        static const std::vector<ChordScaleRow> rows {
            { "I-maj7", { "9", "11" },        { "13" } },
            { "IV",     { "9", "#11", "13" }, {} },
            { "V7",     { "b9", "#9", "b13" }, { "11" } },
        };
        return rows;
    }

    bool contains (const std::vector<int>& values, int value)
    {
        return std::find (values.begin(), values.end(), value) != values.end();
    }

    void putAtLevel (TensionLevels& levels, const IdList& ids, int level)
    {
        for (auto* id : ids)
            levels[id] = level;
    }

    TensionLevels levelsOf (const ChordScaleRow& row)
    {
        TensionLevels levels;
        putAtLevel (levels, row.available, 1);
        // Avoid is written after available, so an id in both lists would end at level 2.
        putAtLevel (levels, row.avoid, 2);
        return levels;
    }

    bool isSeventhQuality (const juce::String& quality)
    {
        // Any quality id outside these five gets an empty map.
        return quality == "7" || quality == "maj7" || quality == "min7"
            || quality == "m7b5" || quality == "minmaj7";
    }

    struct NumeralDegree
    {
        const char* text;
        int semitones;
        bool lowerCase;
    };

    /** Longer numerals first, so "VII" is not read as "V". */
    constexpr NumeralDegree numeralDegrees[] = {
        { "VII", 11, false }, { "vii", 11, true }, { "VI", 9, false }, { "vi", 9, true },
        { "V", 7, false },    { "v", 7, true },    { "IV", 5, false }, { "iv", 5, true },
        { "III", 4, false },  { "iii", 4, true },  { "II", 2, false }, { "ii", 2, true },
        { "I", 0, false },    { "i", 0, true },
    };
}

NumeralChord parseNumeralChord (const juce::String& numeral)
{
    auto offset = 0;
    auto rest = numeral;

    // Only an ASCII 'b' or '#' as the very first character is read; "bVI" becomes offset -1 on
    // "VI".
    if (rest.startsWithChar ('b'))       { offset = -1; rest = rest.substring (1); }
    else if (rest.startsWithChar ('#'))  { offset = 1;  rest = rest.substring (1); }

    auto semitones = 0;
    auto lowerCase = false;

    for (const auto& degree : numeralDegrees)
    {
        // Without a matching degree, semitones stays 0 and the case upper, so the text reads as on
        // the tonic.
        if (rest.startsWith (degree.text))
        {
            semitones = degree.semitones;
            lowerCase = degree.lowerCase;
            rest = rest.substring ((int) std::strlen (degree.text));
            break;
        }
    }

    NumeralChord result;
    // Sums past 11 fold back: "#VII" gives 1 + 11 = 12, stored as 0.
    result.interval = pitchClassOf (offset + semitones);

    // "-7(b5)" is tested before "-7", which would otherwise match it as "min7".
    if (rest.startsWith ("-maj7") || rest.startsWith ("maj7"))  result.quality = "maj7";
    else if (rest.startsWith ("-7(b5)"))                         result.quality = "m7b5";
    else if (rest.startsWith ("-7"))                             result.quality = "min7";
    else if (rest.startsWith ("7"))                              result.quality = "7";
    else if (rest.startsWith ("+"))                              result.quality = "aug";
    else                                                          result.quality = lowerCase ? "min7" : "maj7";

    return result;
}

int secondaryDominantRoot (const juce::String& numeral)
{
    if (! numeral.startsWith ("V7/"))
        return -1;

    // The target after "V7/" keeps its own accidental; "V7/vi" gives (9 + 7) % 12 = 4.
    return (parseNumeralChord (numeral.substring (3)).interval + 7) % 12;
}

TensionLevels getAvailableTensions (const Chord& chord, const KeyInfo& key)
{
    if (! isSeventhQuality (chord.quality))
        return {};

    // G in C major gives 7.
    const auto e = pitchClassOf (pitchClassFromName (chord.root) - pitchClassFromName (key.root));
    const auto isMajorKey = key.mode == "major";
    // Only "major" selects the major tables, so any other mode uses the minor ones, while rules
    // marked minorKeyOnly need "minor" exactly.
    const auto isMinorKey = key.mode == "minor";

    for (const auto& rule : tensionRules())
    {
        if (chord.quality != rule.quality || ! contains (rule.degrees, e)
            || (rule.minorKeyOnly && ! isMinorKey))
            continue;

        TensionLevels levels;
        putAtLevel (levels, rule.available, 1);

        // Example: "min7" on degree 7 in a major key gets 9, 11 and 13 but no avoid "b9"; in a
        // minor key "b9" is added at level 2.
        if (rule.avoidOnlyInMinorAt.empty() || (isMinorKey && contains (rule.avoidOnlyInMinorAt, e)))
            putAtLevel (levels, rule.avoid, 2);

        return levels;
    }

    if (chord.quality == "7")
    {
        // Secondary rows are matched by root alone.
        for (const auto& row : isMajorKey ? majorSecondaryDominantRows() : minorSecondaryDominantRows())
            if (secondaryDominantRoot (row.numeral) == e)
                return levelsOf (row);
    }

    for (const auto& row : isMajorKey ? majorChordScaleRows() : minorChordScaleRows())
    {
        const auto parsed = parseNumeralChord (row.numeral);
        // Both interval and quality must match; e.g. G "7" in C major reaches the "V7" row, with 9
        // and 13 at 1 and 11 at 2.
        if (parsed.interval == e && parsed.quality == chord.quality)
            return levelsOf (row);
    }

    return {};
}

} // namespace harvane
