/*
 * Tests the Roman numeral analysis of chords in a key. romanNumeralFor reads a bare chord from its
 * root interval and quality; analyzeChordInKey also weighs the chord's stored type, numeral and
 * inversion; two helpers give the interval above the tonic and the degree a numeral starts with.
 * Expected numerals are written in plain ASCII with percent tokens that withGlyphs expands before
 * comparing. expectAnalysis checks the numeral, the function label and both flags in one call.
 * Each table-driven test traces its key and chord, so a failing row can be identified.
 */
#include "theory/RomanNumerals.h"
#include "theory/KeyFixtures.h"

#include <gtest/gtest.h>

namespace harvane
{

namespace
{
    // Expected numerals are spelled with UTF-8 escapes, independently of the glyph constants:
    // "%b" flat, "%s" sharp, "%d" degree sign, "%h" half-diminished o.
    std::string withGlyphs (std::string text)
    {
        // Every token is exactly two characters, which the replace call below relies on.
        const std::pair<const char*, const char*> signs[] =
        {
            { "%b", "\xe2\x99\xad" }, { "%s", "\xe2\x99\xaf" },
            { "%d", "\xc2\xb0" },     { "%h", "\xc3\xb8" },
        };

        // Each search restarts from the front of the string, so every occurrence of every token is
        // replaced. A percent pair not in the table is left as written.
        for (const auto& [token, bytes] : signs)
            for (auto at = text.find (token); at != std::string::npos; at = text.find (token))
                text.replace (at, 2, bytes);

        return text;
    }

    // One expected analysis. Only the numeral goes through withGlyphs; the function label is
    // compared as written.
    struct Expected
    {
        const char* numeral;
        const char* function;
        bool isDiatonic;
        bool isAltered;
    };

    // EXPECT rather than ASSERT is used, so a row with several wrong fields reports all of them,
    // not just the first.
    void expectAnalysis (const NumeralAnalysis& analysis, const Expected& expected)
    {
        // The analysis numeral is converted to a std::string so it can be compared byte for byte
        // with the expanded UTF-8 text.
        EXPECT_EQ (analysis.numeral.toStdString(), withGlyphs (expected.numeral));
        EXPECT_EQ (analysis.function.toStdString(), expected.function);
        EXPECT_EQ (analysis.isDiatonic, expected.isDiatonic);
        EXPECT_EQ (analysis.isAltered, expected.isAltered);
    }

    using harvane::testing::cMajor;
    using harvane::testing::cMinor;
}

TEST (RomanNumerals, ChordsReadAgainstTheKeysDiatonicDegrees)
{
    struct Case { KeyInfo key; const char* root; const char* quality; Expected expected; };

    // Read the flags together. A diatonic chord is true/false. Mixture that only changes the
    // numeral's case, and every chromatic root, are false/false. A diatonic root with a quality
    // that is not the key's own is false/true. In that last case the numeral keeps the diatonic
    // case and symbol, so B major in C still reads vii with the degree sign.
    const Case cases[] =
    {
        // C major: the key's own chords and their sevenths and sixths
        { cMajor, "C",  "maj",     { "I",        "tonic",       true,  false } },
        { cMajor, "G",  "7",       { "V7",       "dominant",    true,  false } },
        { cMajor, "D",  "min7",    { "ii7",      "subdominant", true,  false } },
        { cMajor, "C",  "maj7",    { "Imaj7",    "tonic",       true,  false } },
        { cMajor, "C",  "6",       { "I6",       "tonic",       true,  false } },
        { cMajor, "A",  "minmaj7", { "vi(maj7)", "tonic",       true,  false } },
        { cMajor, "B",  "dim",     { "vii%d",    "dominant",    true,  false } },
        { cMajor, "B",  "m7b5",    { "vii%h7",   "dominant",    true,  false } },
        { cMajor, "B",  "dim7",    { "vii%d7",   "dominant",    true,  false } },
        // C major: mixture that only changes the numeral's case
        { cMajor, "D",  "7",       { "II7",      "subdominant", false, false } },
        { cMajor, "E",  "maj",     { "III",      "tonic",       false, false } },
        { cMajor, "F",  "min",     { "iv",       "subdominant", false, false } },
        { cMajor, "C",  "m7b5",    { "i%h7",     "tonic",       false, false } },
        // C major: altered qualities on diatonic roots
        { cMajor, "B",  "min",     { "vii",      "dominant",    false, true } },
        { cMajor, "B",  "min7",    { "vii7",     "dominant",    false, true } },
        { cMajor, "E",  "aug",     { "iii",      "tonic",       false, true } },
        { cMajor, "C",  "sus4",    { "I",        "tonic",       false, true } },
        { cMajor, "B",  "maj",     { "vii%d",    "dominant",    false, true } },
        { cMajor, "D",  "m7b5",    { "ii%h7",    "subdominant", false, true } },
        { cMajor, "",   "",        { "I",        "tonic",       false, true } },  // a rest reads as C with no quality
        // C major: chromatic roots
        { cMajor, "Ab", "maj",     { "%bVI",     "chromatic",   false, false } },
        { cMajor, "Ab", "min",     { "%bvi",     "chromatic",   false, false } },
        { cMajor, "Bb", "7",       { "%bVII7",   "chromatic",   false, false } },
        { cMajor, "Eb", "maj",     { "%bIII",    "chromatic",   false, false } },
        { cMajor, "Db", "maj",     { "%bII",     "chromatic",   false, false } },
        { cMajor, "F#", "dim",     { "%siv%d",   "chromatic",   false, false } },
        { cMajor, "F#", "m7b5",    { "%siv%h7",  "chromatic",   false, false } },
        { cMajor, "F#", "dim7",    { "%siv%d7",  "chromatic",   false, false } },
        // C minor
        { cMinor, "G",  "maj",     { "V",        "dominant",    true,  false } },
        { cMinor, "G",  "7",       { "V7",       "dominant",    true,  false } },
        { cMinor, "G",  "min",     { "v",        "dominant",    true,  false } },
        { cMinor, "Eb", "maj",     { "%bIII",    "tonic",       true,  false } },
        { cMinor, "Ab", "maj7",    { "%bVImaj7", "subdominant", true,  false } },
        { cMinor, "D",  "m7b5",    { "ii%h7",    "subdominant", true,  false } },
        { cMinor, "D",  "min",     { "ii",       "subdominant", false, true } },
        { cMinor, "B",  "dim",     { "vii%d",    "chromatic",   false, false } },
        { cMinor, "E",  "maj",     { "%sIII",    "chromatic",   false, false } },
        { cMinor, "A",  "maj",     { "VI",       "chromatic",   false, false } },
        // Any tonic, any spelling: only the interval matters
        { KeyInfo { "Eb", "major" }, "G",  "min7", { "iii7",   "tonic",       true,  false } },
        { KeyInfo { "Eb", "major" }, "D#", "maj7", { "Imaj7",  "tonic",       true,  false } },
        { KeyInfo { "F#", "minor" }, "C#", "7",    { "V7",     "dominant",    true,  false } },
        { KeyInfo { "H",  "major" }, "G",  "maj",  { "V",      "dominant",    true,  false } },  // unreadable tonic counts as C
        // A mode that is not exactly "major" is read as minor, but only exactly "minor" earns the major V
        { KeyInfo { "C", "Major" },  "C",  "maj",  { "I",      "tonic",       false, false } },
        { KeyInfo { "C", "Minor" },  "G",  "maj",  { "V",      "dominant",    false, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getDisplayName() + ": " + c.root + " " + c.quality);
        // The Chord is built from root and quality alone, so its type, stored numeral and
        // inversion keep their defaults and do not affect the result.
        expectAnalysis (romanNumeralFor (Chord (c.root, c.quality), c.key), c.expected);
    }
}

// The type decides how far the stored numeral is believed. Chromatic, tritone-sub, polychord and
// modal numerals are kept when present, and an empty one falls back to the computed reading. A
// secondary dominant is renamed from its target, and a dominant aimed at the tonic is plain V7 or
// vii7.
TEST (RomanNumerals, ChosenChordsKeepTheMeaningOfWhereTheyCameFrom)
{
    struct Case
    {
        KeyInfo key;
        const char* root;
        const char* quality;
        const char* type;
        const char* storedNumeral;
        int inversion;
        Expected expected;
    };

    // Worked rows: A7 in C sits a fifth above D, so it is V7/ii whatever was stored. A major with
    // no seventh is not read as a dominant and falls back to VI. The cadential 6-4 holds only with
    // inversion 2, a stored "(6-4)" numeral and a tonic triad. Inversion 1, a C7 or a G root each
    // lose it.
    const Case cases[] =
    {
        { cMajor, "Db", "maj",  "chromatic",          "N6",      0, { "N6",         "chromatic",   false, false } },
        { cMajor, "Db", "maj",  "chromatic",          "",        0, { "%bII",       "chromatic",   false, false } },
        { cMajor, "Db", "7",    "tritone_sub",        "SubV7",   0, { "SubV7",      "dominant",    false, false } },
        { cMajor, "C",  "maj",  "polychord",          "I/V",     0, { "I/V",        "polychord",   false, false } },
        { cMajor, "C",  "maj",  "polychord",          "",        0, { "I",          "tonic",       true,  false } },
        { cMajor, "Bb", "maj",  "modal",              "%bVII",   0, { "%bVII",      "modal",       false, false } },
        // Secondary dominants are named by their target; the stored numeral is not trusted
        { cMajor, "A",  "7",    "secondary_dominant", "V7/IV",   0, { "V7/ii",      "secondary",   false, false } },
        { cMajor, "D",  "7",    "secondary_dominant", "",        0, { "V7/V",       "secondary",   false, false } },
        { cMajor, "E",  "7",    "secondary_dominant", "",        0, { "V7/vi",      "secondary",   false, false } },
        { cMajor, "G",  "7",    "secondary_dominant", "",        0, { "V7",         "dominant",    true,  false } },
        { cMinor, "C",  "7",    "secondary_dominant", "",        0, { "V7/iv",      "secondary",   false, false } },
        { cMinor, "Eb", "7",    "secondary_dominant", "",        0, { "V7/%bVI",    "secondary",   false, false } },
        { cMajor, "C#", "dim7", "secondary_dominant", "",        0, { "vii%d7/ii",  "secondary",   false, false } },
        { cMajor, "F#", "dim7", "secondary_dominant", "",        0, { "vii%d7/V",   "secondary",   false, false } },
        { cMajor, "B",  "dim7", "secondary_dominant", "",        0, { "vii%d7",     "dominant",    true,  false } },
        { cMajor, "A",  "maj",  "secondary_dominant", "V/ii",    0, { "VI",         "tonic",       false, false } },
        // Related ii7 chords stand only where they are diatonic
        { cMajor, "E",  "min7", "related_ii7",        "ii7/ii",  0, { "iii7",       "tonic",       true,  false } },
        { cMajor, "Db", "min7", "sub_related_ii7",    "ii7",     0, { "",           "subdominant", false, false } },
        { cMajor, "A",  "min7", "sub_related_ii7",    "",        0, { "vi7",        "tonic",       true,  false } },
        // The cadential 6-4 is a dominant function
        { cMajor, "C",  "maj",  "",                   "I(6-4)",  2, { "I(6-4)",     "dominant",    true,  false } },
        { cMinor, "C",  "min",  "diatonic",           "i(6-4)",  2, { "i(6-4)",     "dominant",    true,  false } },
        { cMajor, "C",  "maj",  "",                   "I(6-4)",  1, { "I",          "tonic",       true,  false } },
        { cMajor, "C",  "maj",  "",                   "I",       2, { "I",          "tonic",       true,  false } },
        { cMajor, "C",  "7",    "",                   "I(6-4)",  2, { "I7",         "tonic",       true,  false } },
        { cMajor, "G",  "maj",  "",                   "I(6-4)",  2, { "V",          "dominant",    true,  false } },
    };

    for (const auto& c : cases)
    {
        Chord chord (c.root, c.quality);
        chord.type = c.type;
        // The expanded numeral is passed as UTF-8 so the glyphs reach juce::String as characters
        // rather than single bytes.
        chord.numeral = juce::String (juce::CharPointer_UTF8 (withGlyphs (c.storedNumeral).c_str()));
        chord.inversion = c.inversion;

        // The trace uses chord.display, the name the Chord constructor built from root and
        // quality.
        SCOPED_TRACE (c.key.getDisplayName() + ": " + chord.display + " " + c.type + " " + c.storedNumeral);
        expectAnalysis (analyzeChordInKey (chord, c.key), c.expected);
    }
}

// The interval is the root's distance above the tonic, wrapped into 0 to 11. C above D is 10, and
// Gb against F# is 0 because spelling is ignored. The EXPECT_NE line shows equality compares the
// quality too.
TEST (RomanNumerals, DegreeOfAChordAboveTheTonic)
{
    EXPECT_EQ (rootIntervalAndQuality ("A", "min7", cMajor), (DegreeQuality { 9, "min7" }));
    EXPECT_EQ (rootIntervalAndQuality ("C", "maj", KeyInfo { "D", "major" }), (DegreeQuality { 10, "maj" }));
    EXPECT_EQ (rootIntervalAndQuality ("Gb", "7", KeyInfo { "F#", "minor" }), (DegreeQuality { 0, "7" }));
    EXPECT_EQ (chordIntervalFromKey (Chord ("E", "min"), KeyInfo { "A", "minor" }), (DegreeQuality { 7, "min" }));
    EXPECT_NE ((DegreeQuality { 7, "min" }), (DegreeQuality { 7, "min7" }));
}

TEST (RomanNumerals, ANumeralNamesTheDegreeItStartsWith)
{
    // Accidentals, whether glyphs or ASCII b and #, even doubled, are skipped before the degree is
    // read. Case is ignored. A secondary numeral gives the degree of its first part. N6 counts as
    // degree 1 and the augmented sixths as 5. SubV7, Hyb, an empty string and a lone accidental
    // give -1.
    const struct { const char* numeral; int degree; } cases[] {
        { "I", 0 },          { "ii7", 1 },          { "%biiimaj7", 2 },  { "IV", 3 },
        { "V7/ii", 4 },      { "%bVI", 5 },         { "vii%d7", 6 },     { "%s%siv", 3 },
        { "bVII", 6 },       { "#iv%h7", 3 },       { "N6", 1 },         { "It+6", 5 },
        { "Fr", 5 },         { "Ger", 5 },          { "SubV7", -1 },     { "Hyb V7", -1 },
        { "", -1 },          { "%b", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.numeral);
        EXPECT_EQ (romanNumeralDegree (juce::String::fromUTF8 (withGlyphs (c.numeral).c_str())), c.degree);
    }
}

} // namespace harvane
