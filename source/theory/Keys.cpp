/*
 * Holds the read-only tables behind key analysis: the church modes, the chromatic and diatonic
 * Roman numerals, and a few seventh qualities. Each table is a function-local static, built on its
 * first call and returned by reference. The diatonic tables take their numerals from the chromatic
 * degree table, so both always spell a degree the same way. The helpers measure pitches against
 * major-scale steps and order suggestion types by score counts, breaking ties by how many steps
 * their mode shares with the key's reference mode.
 */
#include "theory/Keys.h"

#include "theory/Glyphs.h"
#include "theory/PitchClass.h"

#include <algorithm>
#include <array>

namespace harvane
{

namespace
{
    // Matches the ionian row of the mode table; degreeOffset indexes it by degree 0 to 6.
    constexpr std::array<int, 7> majorScaleSteps { 0, 2, 4, 5, 7, 9, 11 };

    // inMajor is read only when the mode text is exactly "major"; every other mode text reads
    // inOtherModes.
    struct DegreeNumerals
    {
        juce::String inMajor;
        juce::String inOtherModes;
    };

    /** The numerals of the twelve chromatic degrees, by semitones above the tonic. The minor
        column keeps the leading-tone triad diminished and raises the mediant to ♯iii, so the
        diatonic tables and every chromatic label agree on one spelling.
    */
    const std::array<DegreeNumerals, 12>& getDegreeNumerals()
    {
        // Indexed by semitones above the tonic, so row 8 is the sixth degree lowered in both
        // columns.
        static const std::array<DegreeNumerals, 12> table
        {{
            { "I",                         "i" },
            { flatSign + "II",             flatSign + "II" },
            { "ii",                        "ii" + diminishedSign },
            { flatSign + "III",            flatSign + "III" },
            { "iii",                       sharpSign + "iii" },
            { "IV",                        "iv" },
            { sharpSign + "IV",            sharpSign + "iv" },
            { "V",                         "v" },
            { flatSign + "VI",             flatSign + "VI" },
            { "vi",                        "vi" },
            { flatSign + "VII",            flatSign + "VII" },
            { "vii" + diminishedSign,      "vii" + diminishedSign },
        }};

        return table;
    }

    // Text fields stay C strings here and become juce::String when copied into a DiatonicChord.
    struct DiatonicDegree
    {
        int semitone;
        const char* quality;
        const char* function;
    };

    /** A key's seven triads take their numerals from the chromatic degree names, so a numeral
        in a diatonic row always matches the numeral of the same degree elsewhere.
    */
    std::vector<DiatonicChord> buildDiatonicTable (const juce::String& mode,
                                                   std::initializer_list<DiatonicDegree> degrees)
    {
        // A semitone outside 0 to 11 would get an empty numeral from numeralForDegree.
        std::vector<DiatonicChord> table;

        for (const auto& degree : degrees)
            table.push_back ({ degree.semitone, numeralForDegree (degree.semitone, mode),
                               degree.quality, degree.function });

        return table;
    }
}

const std::vector<ModeDefinition>& getModeTable()
{
    static const std::vector<ModeDefinition> table
    {
        { "ionian",     "Ionian",     { 0, 2, 4, 5, 7, 9, 11 } },
        { "dorian",     "Dorian",     { 0, 2, 3, 5, 7, 9, 10 } },
        { "phrygian",   "Phrygian",   { 0, 1, 3, 5, 7, 8, 10 } },
        { "lydian",     "Lydian",     { 0, 2, 4, 6, 7, 9, 11 } },
        { "mixolydian", "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } },
        { "aeolian",    "Aeolian",    { 0, 2, 3, 5, 7, 8, 10 } },
        { "locrian",    "Locrian",    { 0, 1, 3, 5, 6, 8, 10 } },
    };

    return table;
}

// The comparison is exact and case-sensitive. The returned pointer points into the static table
// and stays valid for the whole run.
const ModeDefinition* findMode (const juce::String& name)
{
    for (const auto& mode : getModeTable())
        if (mode.name == name)
            return &mode;

    return nullptr;
}

const ModeDefinition& referenceModeFor (const KeyInfo& key)
{
    // Both names are rows of the mode table, so the lookup cannot fail.
    return *findMode (key.mode == "major" ? "ionian" : "aeolian");
}

juce::String numeralForDegree (int semitones, const juce::String& mode)
{
    // Checked before indexing, so an out-of-range value gives the empty text and never reads past
    // the twelve rows.
    if (semitones < 0 || semitones > 11)
        return {};

    const auto& degree = getDegreeNumerals()[(size_t) semitones];
    return mode == "major" ? degree.inMajor : degree.inOtherModes;
}

const std::vector<DiatonicChord>& getMajorDiatonicTable()
{
    // Numerals come from the major column; for example, semitone 11 becomes "vii°" and semitone 4
    // becomes "iii".
    static const std::vector<DiatonicChord> table = buildDiatonicTable ("major",
    {
        { 0,  "maj", "tonic" },
        { 2,  "min", "subdominant" },
        { 4,  "min", "tonic" },
        { 5,  "maj", "subdominant" },
        { 7,  "maj", "dominant" },
        { 9,  "min", "tonic" },
        { 11, "dim", "dominant" },
    });

    return table;
}

const std::vector<DiatonicChord>& getMinorDiatonicTable()
{
    // Numerals come from the minor column; semitone 2 becomes "ii°" and 10 becomes "♭VII". Row 4
    // (♯iii) is not a diatonic degree here.
    static const std::vector<DiatonicChord> table = buildDiatonicTable ("minor",
    {
        { 0,  "min", "tonic" },
        { 2,  "dim", "subdominant" },
        { 3,  "maj", "tonic" },
        { 5,  "min", "subdominant" },
        { 7,  "min", "dominant" },
        { 8,  "maj", "subdominant" },
        { 10, "maj", "dominant" },
    });

    return table;
}

const std::vector<DiatonicChord>& diatonicTableForMode (const juce::String& mode)
{
    // Any text other than exactly "major" (such as "dorian" or "Major") gets the minor table.
    return mode == "major" ? getMajorDiatonicTable() : getMinorDiatonicTable();
}

int degreeOffset (int degreeIndex, int pitchClass)
{
    // Reduce before subtracting: a pitch near the int limits must not overflow.
    const auto wrappedIndex = ((degreeIndex % 7) + 7) % 7;
    // With degreeOffset (-1, 0), the index wraps to 6 (step 11), and 0 − 11 reduces to 1: C lies a
    // semitone above the seventh degree.
    return pitchClassOf (pitchClassOf (pitchClass) - majorScaleSteps[(size_t) wrappedIndex]);
}

int neighborDirection (int semitoneOffset)
{
    // Offsets come reduced to 0..11, so only 1 and 11 are neighbours; a pitch on the degree (0) or
    // further away gives 0.
    if (semitoneOffset == 1)
        return 1;

    if (semitoneOffset == 11)
        return -1;

    return 0;
}

juce::String seventhQualityFor (const juce::String& triadQuality, int seventhSemitones)
{
    struct SeventhRow
    {
        const char* triad;
        int seventh;
        const char* quality;
    };

    // A row matches only when both the triad text and the interval match; for example, "min" with
    // 11 or "dim" with 9 falls through to the empty text.
    static constexpr std::array<SeventhRow, 3> rows
    {{
        { "maj", 11, "maj7" },
        { "maj", 10, "7" },
        { "min", 10, "min7" },
    }};

    for (const auto& row : rows)
        if (triadQuality == row.triad && seventhSemitones == row.seventh)
            return row.quality;

    return {};
}

int countSharedModeSteps (const juce::String& type, const ModeDefinition& referenceMode)
{
    // Only exact mode-row names are found, so "major", "minor" or "diatonic" count 0.
    const auto* mode = findMode (type);

    if (mode == nullptr)
        return 0;

    // Counts each step of the suggestion's mode that appears anywhere in the reference steps; for
    // example, dorian against aeolian shares 6, since only 9 is missing.
    return (int) std::count_if (mode->steps.begin(), mode->steps.end(), [&] (int step)
    {
        return std::find (referenceMode.steps.begin(), referenceMode.steps.end(), step)
                   != referenceMode.steps.end();
    });
}

bool compareSuggestionTypes (const juce::String& a, const SuggestionTypeCounts& countsOfA,
                             const juce::String& b, const SuggestionTypeCounts& countsOfB,
                             const ModeDefinition& referenceMode)
{
    // Strong counts weigh three times as much as medium ones: 1 strong (weight 3) beats 2 medium
    // (weight 2). Distant counts never enter.
    const auto weightOfA = countsOfA.strong * 3 + countsOfA.medium;
    const auto weightOfB = countsOfB.strong * 3 + countsOfB.medium;

    if (weightOfA != weightOfB)
        return weightOfA > weightOfB;

    // Equal weights and equal shared steps return false both ways, which keeps this a strict
    // ordering.
    return countSharedModeSteps (a, referenceMode) > countSharedModeSteps (b, referenceMode);
}

} // namespace harvane
