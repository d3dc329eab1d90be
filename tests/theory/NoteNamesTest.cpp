/*
 * Tests note naming in both directions. pitchClassFromName reads a root from text.
 * noteNameForPitchClass, noteNameForDirection and noteNameAbove name a pitch class with sharps or
 * flats. noteNameToMidiNumber reads typed keyboard notes with middle C as C3, and
 * stripLeadingAccidental drops a numeral's first sign. Pitch classes are reduced mod 12, so any
 * integer gets a name.
 */
#include "theory/NoteNames.h"

#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace harvane;

TEST (NoteNames, ReadingANameGivesItsPitchClassWhateverTheSpelling)
{
    struct Row { juce::String name; int expected; };

    // The letter may be lower case. The accidentals after it add up and wrap, with x raising by
    // two: Fx is 7, Cb is 11 and Bbb is 9. Text that does not start with a note letter gives 0.
    const Row rows[] {
        { "C", 0 }, { "D", 2 }, { "E", 4 }, { "F", 5 }, { "G", 7 }, { "A", 9 }, { "B", 11 },
        { "F#", 6 }, { "Bb", 10 }, { "e", 4 },
        { utf8 ("C\xe2\x99\xaf"), 1 }, { utf8 ("E\xe2\x99\xad"), 3 },
        { "Fx", 7 }, { "Cx", 2 }, { "C##", 2 }, { "Bbb", 9 },
        { "Cb", 11 }, { "B#", 0 },                          // accidentals wrap round the octave
        { "Ebm7", 3 }, { "F#maj7", 6 },                     // chord text after the root is ignored
        { "", 0 }, { "H", 0 }, { "#", 0 },                  // not a note at all
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (pitchClassFromName (row.name), row.expected);
    }
}

TEST (NoteNames, PitchClassesAreNamedWithSharpsOrFlatsAndWrapAnyInteger)
{
    struct Row { int pitchClass; bool flats; juce::String expected; };

    // Names wrap any integer: -13 reduces to 11, which is B, and 13 to 1, which is Db with flats.
    const Row rows[] {
        { 6, false, "F#" }, { 6, true, "Gb" },
        { 10, false, "A#" }, { 10, true, "Bb" },
        { 0, true, "C" }, { 11, false, "B" },
        { -1, false, "B" }, { 13, true, "Db" }, { -13, true, "B" }, { 24, false, "C" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.pitchClass) + (row.flats ? " flats" : " sharps"));
        EXPECT_EQ (noteNameForPitchClass (row.pitchClass, row.flats), row.expected);
    }
}

TEST (NoteNames, EveryNameReadsBackToTheSamePitchClass)
{
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        SCOPED_TRACE (pitchClass);
        EXPECT_EQ (pitchClassFromName (noteNameForPitchClass (pitchClass, false)), pitchClass);
        EXPECT_EQ (pitchClassFromName (noteNameForPitchClass (pitchClass, true)), pitchClass);
        // noteNames() is the sharp spelling in pitch-class order.
        EXPECT_EQ (noteNames()[(size_t) pitchClass], noteNameForPitchClass (pitchClass, false));
    }

    EXPECT_EQ (noteNames().size(), 12u);
}

TEST (NoteNames, AKeysDirectionChoosesFlatsOnlyWhenNegative)
{
    EXPECT_EQ (noteNameForDirection (10, -1), "Bb");
    EXPECT_EQ (noteNameForDirection (10, 0), "A#");
    EXPECT_EQ (noteNameForDirection (10, 1), "A#");
    EXPECT_EQ (noteNameForDirection (3, -2), "Eb");
    EXPECT_EQ (noteNameForDirection (15, -1), "Eb");  // out of range still names a note, never reads past the table
}

TEST (NoteNames, ANoteAboveARootIsNamedByDirectionFromAnyDistance)
{
    EXPECT_EQ (noteNameAbove ("G", 3, -1), "Bb");
    EXPECT_EQ (noteNameAbove ("G", 3, 0), "A#");
    EXPECT_EQ (noteNameAbove ("Bb", 14, 1), "C");
    EXPECT_EQ (noteNameAbove ("C", -1, -1), "B");
    // The interval is taken mod 12. INT_MAX is 7 mod 12, and B (11) plus 7 is 18, which wraps to
    // 6, F#.
    EXPECT_EQ (noteNameAbove ("B", std::numeric_limits<int>::max(), 1), "F#");
}

TEST (NoteNames, KeyboardTriggerNotesReadWithMiddleCAsC3)
{
    struct Row { juce::String text; int expected; };

    // The number is (octave + 2) × 12 + pitch class, and accidentals do not wrap. So C3 is 60, Cb3
    // is 59, B#3 is 72, C-2 is 0 and G8 is 127. G#8 (128) and A-3 (-3) fall outside 0 to 127 and
    // give -1. Spaces around the text are trimmed and letters may be lower case; any other text
    // gives -1.
    const Row rows[] {
        { "C3", 60 }, { "A3", 69 }, { "C-2", 0 }, { "G8", 127 }, { "Cb3", 59 }, { "B#3", 72 },
        { " c#4 ", 73 }, { "eb2", 51 }, { "C--1", 24 },    // a second minus ends the octave: reads as 0
        { "C-", 24 },                                       // a lone minus sign reads as octave 0
        { "G#8", -1 }, { "A-3", -1 },                       // outside the MIDI range
        { "", -1 }, { "   ", -1 }, { "C", -1 }, { "C#", -1 }, { "Cb", -1 },   // no octave
        { utf8 ("C\xe2\x99\xaf" "3"), -1 },                 // Unicode sharp is not typed on a keyboard field
        { "C3.5", -1 }, { "C 3", -1 }, { "CB3", -1 }, { "H3", -1 }, { "3C", -1 },
        { "C99999999999999999999", -1 }, { "C-99999999999999999999", -1 },   // no overflow
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ("\"" + row.text + "\"");
        EXPECT_EQ (noteNameToMidiNumber (row.text), row.expected);
    }
}

TEST (NoteNames, NumeralsCompareWithoutTheirChromaticPrefix)
{
    struct Row { juce::String text; juce::String expected; };

    // Only the first sign is removed, whether ASCII or Unicode, so a doubled sign keeps one.
    const Row rows[] {
        { utf8 ("\xe2\x99\xadVII"), "VII" }, { utf8 ("\xe2\x99\xafiv"), "iv" },
        { "bII", "II" }, { "#IV", "IV" },
        { "VII", "VII" }, { "", "" }, { utf8 ("\xe2\x99\xad\xe2\x99\xadVI"), utf8 ("\xe2\x99\xadVI") },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        EXPECT_EQ (stripLeadingAccidental (row.text), row.expected);
    }
}
