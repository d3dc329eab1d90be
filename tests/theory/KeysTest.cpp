/*
 * Tests the key tables and helpers. numeralForDegree names each of twelve semitones as a Roman
 * numeral, and the diatonic tables list each key's seven triads with numeral, quality and
 * function. The mode table with findMode gives the seven church modes by exact name. degreeOffset
 * and neighborDirection find chromatic neighbours of scale degrees, and seventhQualityFor extends
 * a triad. countSharedModeSteps and compareSuggestionTypes order suggestion types by weight, then
 * by closeness to the key's reference mode.
 */
#include "theory/Keys.h"
#include "theory/Utf8Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace harvane
{

namespace
{
    // Expected texts are spelled out in UTF-8 bytes here, independently of the glyph constants
    // the code builds them from, so a wrong code point cannot hide on both sides.
    const char* const flatBytes = "\xe2\x99\xad";
    const char* const sharpBytes = "\xe2\x99\xaf";
    const char* const dimBytes = "\xc2\xb0";

    // Joins prefix, body and suffix bytes and decodes them through utf8, so expected numerals
    // carry their signs as literal bytes.
    std::string numeral (const char* prefix, const char* body, const char* suffix = "")
    {
        return utf8 ((std::string (prefix) + body + suffix).c_str()).toStdString();
    }
}

TEST (Keys, ChromaticDegreesAreNamedWithTheirSigns)
{
    struct Case { int semitones; std::string inMajor; std::string inMinor; };

    // Only 0 to 11 name a degree, so 12 and -1 give empty text. The minor column spells the
    // lowered third, sixth and seventh as flat major numerals and marks ii and vii diminished.
    const Case cases[] =
    {
        { 0,  "I",                         "i" },
        { 1,  numeral (flatBytes, "II"),        numeral (flatBytes, "II") },
        { 2,  "ii",                        numeral ("", "ii", dimBytes) },
        { 3,  numeral (flatBytes, "III"),       numeral (flatBytes, "III") },
        { 4,  "iii",                       numeral (sharpBytes, "iii") },
        { 5,  "IV",                        "iv" },
        { 6,  numeral (sharpBytes, "IV"),       numeral (sharpBytes, "iv") },
        { 7,  "V",                         "v" },
        { 8,  numeral (flatBytes, "VI"),        numeral (flatBytes, "VI") },
        { 9,  "vi",                        "vi" },
        { 10, numeral (flatBytes, "VII"),       numeral (flatBytes, "VII") },
        { 11, numeral ("", "vii", dimBytes),    numeral ("", "vii", dimBytes) },
        { 12, "",                          "" },
        { -1, "",                          "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.semitones);
        EXPECT_EQ (numeralForDegree (c.semitones, "major").toStdString(), c.inMajor);
        EXPECT_EQ (numeralForDegree (c.semitones, "minor").toStdString(), c.inMinor);
        // Every mode text other than exactly "major" names degrees as minor does.
        EXPECT_EQ (numeralForDegree (c.semitones, "dorian").toStdString(), c.inMinor);
        EXPECT_EQ (numeralForDegree (c.semitones, "Major").toStdString(), c.inMinor);
    }
}

TEST (Keys, DiatonicTablesListTheSevenTriadsOfEachKey)
{
    struct Row { int semitone; std::string numeral; const char* quality; const char* function; };

    const std::vector<Row> major
    {
        { 0,  "I",                    "maj", "tonic" },
        { 2,  "ii",                   "min", "subdominant" },
        { 4,  "iii",                  "min", "tonic" },
        { 5,  "IV",                   "maj", "subdominant" },
        { 7,  "V",                    "maj", "dominant" },
        { 9,  "vi",                   "min", "tonic" },
        { 11, numeral ("", "vii", dimBytes), "dim", "dominant" },
    };

    const std::vector<Row> minor
    {
        { 0,  "i",                    "min", "tonic" },
        { 2,  numeral ("", "ii", dimBytes), "dim", "subdominant" },
        { 3,  numeral (flatBytes, "III"),  "maj", "tonic" },
        { 5,  "iv",                   "min", "subdominant" },
        { 7,  "v",                    "min", "dominant" },
        { 8,  numeral (flatBytes, "VI"),   "maj", "subdominant" },
        { 10, numeral (flatBytes, "VII"),  "maj", "dominant" },
    };

    // ASSERT_EQ returns only from this lambda, so a size mismatch in the major table still lets
    // the minor table be checked, and the loop never reads past a shorter table.
    auto check = [] (const std::vector<DiatonicChord>& table, const std::vector<Row>& expected)
    {
        ASSERT_EQ (table.size(), expected.size());

        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE (expected[i].numeral);
            EXPECT_EQ (table[i].semitone, expected[i].semitone);
            EXPECT_EQ (table[i].numeral.toStdString(), expected[i].numeral);
            EXPECT_EQ (table[i].quality, expected[i].quality);
            EXPECT_EQ (table[i].function, expected[i].function);
        }
    };

    check (getMajorDiatonicTable(), major);
    check (getMinorDiatonicTable(), minor);

    // Comparing addresses shows that diatonicTableForMode returns the shared tables themselves,
    // and that "Major" gets the minor one.
    EXPECT_EQ (&diatonicTableForMode ("major"), &getMajorDiatonicTable());
    EXPECT_EQ (&diatonicTableForMode ("minor"), &getMinorDiatonicTable());
    EXPECT_EQ (&diatonicTableForMode ("Major"), &getMinorDiatonicTable());
}

TEST (Keys, ModesAreFoundOnlyByTheirExactLowerCaseName)
{
    const auto& modes = getModeTable();
    ASSERT_EQ (modes.size(), 7u);

    struct Row { const char* name; const char* displayName; std::vector<int> steps; };
    const Row rows[] =
    {
        { "ionian",     "Ionian",     { 0, 2, 4, 5, 7, 9, 11 } },
        { "dorian",     "Dorian",     { 0, 2, 3, 5, 7, 9, 10 } },
        { "phrygian",   "Phrygian",   { 0, 1, 3, 5, 7, 8, 10 } },
        { "lydian",     "Lydian",     { 0, 2, 4, 6, 7, 9, 11 } },
        { "mixolydian", "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } },
        { "aeolian",    "Aeolian",    { 0, 2, 3, 5, 7, 8, 10 } },
        { "locrian",    "Locrian",    { 0, 1, 3, 5, 6, 8, 10 } },
    };

    // The loop runs over the table's size, which the ASSERT has fixed at seven to match the rows.
    // findMode returns a pointer into this same table, and other text, including "major" and
    // capitalised names, gives nullptr.
    for (size_t i = 0; i < modes.size(); ++i)
    {
        SCOPED_TRACE (rows[i].name);
        EXPECT_EQ (modes[i].name, rows[i].name);
        EXPECT_EQ (modes[i].displayName, rows[i].displayName);
        EXPECT_EQ (modes[i].steps, rows[i].steps);
        EXPECT_EQ (findMode (rows[i].name), &modes[i]);
    }
    EXPECT_EQ (findMode ("major"), nullptr);
    EXPECT_EQ (findMode ("Dorian"), nullptr);
    EXPECT_EQ (findMode (""), nullptr);

    // "major" maps to ionian, while "minor" and "Major" both get aeolian.
    EXPECT_EQ (referenceModeFor (KeyInfo { "C", "major" }).name, "ionian");
    EXPECT_EQ (referenceModeFor (KeyInfo { "A", "minor" }).name, "aeolian");
    EXPECT_EQ (referenceModeFor (KeyInfo { "C", "Major" }).name, "aeolian");
}

TEST (Keys, ChromaticNeighboursOfScaleDegrees)
{
    struct Case { int degree; int pitchClass; int offset; int direction; };

    // The offset counts semitones up from the degree's step in the major scale to the pitch class,
    // mod 12. For example, degree 6 is step 11, and pitch class 0 gives (0 - 11) mod 12 = 1.
    // neighborDirection reads 1 as a neighbour above, 11 as below, and anything else as 0.
    const Case cases[] =
    {
        { 3, 6,  1,  1 },   // F# a semitone above F
        { 0, 11, 11, -1 },  // B a semitone below C
        { 0, 2,  2,  0 },
        { 6, 0,  1,  1 },   // C above B
        { 4, 6,  11, -1 },  // F# below G
        { 2, -8, 0,  0 },   // any integer pitch is reduced first
        { 7, 1,  1,  1 },   // a degree past the seventh wraps to the tonic
        { 1, std::numeric_limits<int>::min(), 2, 0 },   // far-out pitches reduce without overflowing
    };

    // For the last row, INT_MIN is 4 mod 12, two above degree 1's step of 2, so the offset is 2;
    // subtracting the step from INT_MIN before reducing would overflow.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.degree) + " " + std::to_string (c.pitchClass));
        EXPECT_EQ (degreeOffset (c.degree, c.pitchClass), c.offset);
        EXPECT_EQ (neighborDirection (degreeOffset (c.degree, c.pitchClass)), c.direction);
    }

    // Offsets outside 0 to 11 also give 0.
    EXPECT_EQ (neighborDirection (-1), 0);
    EXPECT_EQ (neighborDirection (13), 0);
}

TEST (Keys, TriadsBecomeSeventhChordsOnlyWhereTheSeventhFits)
{
    struct Case { const char* triad; int seventh; const char* quality; };

    // Only a major triad takes both sevenths: 11 for maj7 and 10 for a dominant 7. A minor triad
    // takes only 10. Any other pair, including a diminished triad or an empty quality, gives empty
    // text.
    const Case cases[] =
    {
        { "maj", 11, "maj7" },
        { "maj", 10, "7" },
        { "min", 10, "min7" },
        { "min", 11, "" },
        { "dim", 10, "" },
        { "dim", 9,  "" },
        { "maj", 9,  "" },
        { "",    10, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.triad) + " " + std::to_string (c.seventh));
        EXPECT_EQ (seventhQualityFor (c.triad, c.seventh), c.quality);
    }
}

TEST (Keys, SuggestionTypesOrderByStrengthThenByClosenessToTheKey)
{
    const auto& ionian = referenceModeFor (KeyInfo { "C", "major" });

    // Lydian and mixolydian each differ from ionian in one step, dorian in two and phrygian in
    // four. A name not in the mode table shares nothing.
    EXPECT_EQ (countSharedModeSteps ("lydian", ionian), 6);
    EXPECT_EQ (countSharedModeSteps ("mixolydian", ionian), 6);
    EXPECT_EQ (countSharedModeSteps ("dorian", ionian), 5);
    EXPECT_EQ (countSharedModeSteps ("phrygian", ionian), 3);
    EXPECT_EQ (countSharedModeSteps ("ionian", ionian), 7);
    EXPECT_EQ (countSharedModeSteps ("diatonic", ionian), 0);

    const SuggestionTypeCounts threeStrong { 3, 0, 0 };
    const SuggestionTypeCounts twoStrong { 2, 0, 0 };
    const SuggestionTypeCounts oneStrongThreeMedium { 1, 3, 0 };
    const SuggestionTypeCounts oneStrongManyDistant { 1, 0, 9 };
    const SuggestionTypeCounts twoMedium { 0, 2, 0 };

    // Equal weight: the mode closer to the key comes first.
    EXPECT_TRUE (compareSuggestionTypes ("lydian", threeStrong, "phrygian", threeStrong, ionian));
    EXPECT_FALSE (compareSuggestionTypes ("phrygian", threeStrong, "lydian", threeStrong, ionian));
    // Lydian leads dorian because it shares 6 steps with ionian to dorian's 5, while one strong
    // plus three medium weighs the same as two strong.
    EXPECT_TRUE (compareSuggestionTypes ("lydian", oneStrongThreeMedium, "dorian", twoStrong, ionian));

    // Distant suggestions add no weight.
    EXPECT_TRUE (compareSuggestionTypes ("diatonic", oneStrongManyDistant, "lydian", twoMedium, ionian));

    // A full tie leaves neither first, so a stable sort keeps the order of appearance.
    EXPECT_FALSE (compareSuggestionTypes ("lydian", twoStrong, "mixolydian", twoStrong, ionian));
    EXPECT_FALSE (compareSuggestionTypes ("mixolydian", twoStrong, "lydian", twoStrong, ionian));

    // In a minor key closeness is measured against aeolian.
    const auto& aeolian = referenceModeFor (KeyInfo { "A", "minor" });
    // Against aeolian, dorian shares six steps and lydian only three, so dorian comes first.
    EXPECT_TRUE (compareSuggestionTypes ("dorian", twoStrong, "lydian", twoStrong, aeolian));
}

} // namespace harvane
