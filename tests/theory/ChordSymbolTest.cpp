/*
 * Checks chordSymbol against a table of root, quality and extension list paired with the expected
 * text, one row per case under a shared expectation. A second test checks that leaving out the
 * extension list and passing an empty one give the same plain symbol. Expected strings hold
 * escaped UTF-8 bytes and go through utf8 before they are compared with the juce::String result.
 */
#include "theory/ChordSymbol.h"

#include "Utf8Text.h"

#include <gtest/gtest.h>

using namespace harvane;

TEST (ChordSymbol, ChordsAreNamedAsMusiciansWriteThem)
{
    // The expected text stays a raw const char* so it can hold escaped UTF-8 bytes; it is
    // converted only at comparison.
    struct Row { juce::String root; juce::String quality; juce::StringArray extensions; const char* expected; };

    // Each escaped literal ends and a new one starts before a following digit because a C++ hex
    // escape keeps consuming hex digits, so a 5 or 9 written straight after the last byte would
    // become part of that escape.
    const Row rows[] {
        // plain qualities
        { "C", "maj", {}, "C" },
        { "A", "min", {}, "Am" },
        { "D", "min7", {}, "Dm7" },
        { "Bb", "m7b5", {}, "Bbm7\xe2\x99\xad" "5" },
        { "B", "m7b5", {}, "Bm7\xe2\x99\xad" "5" },
        { "E", "dim7", {}, "E\xc2\xb0" "7" },
        { "F#", "dim", {}, "F#\xc2\xb0" },
        { "Ab", "ger6", {}, "Ab\xe2\x81\xba\xe2\x81\xb6" },
        { "Ab", "it6", {}, "Ab\xe2\x81\xba\xe2\x81\xb6" },
        { "C", "aug", {}, "C+" },
        { "F", "minmaj7", {}, "Fm(maj7)" },
        { "C", "augmaj7", {}, "C+(maj7)" },
        { "E", "min6", {}, "Em6" },
        { "G", "7b5", {}, "G7\xe2\x99\xad" "5" },
        { "D", "min9", {}, "Dm9" },            // a minor ninth keeps its name
        { "D", "m9", {}, "Dm9" },
        { "C", "add9", {}, "Cadd9" },
        { "C", "xyz", {}, "C" },               // unknown quality: root alone
        { "C", "", {}, "C" },
        { "", "min7", {}, "m7" },              // no root: the suffix alone

        // a lone natural tension on a seventh chord names the stack
        { "G", "7", { "9" }, "G9" },
        { "G", "7", { "13" }, "G13" },
        { "C", "maj7", { "9" }, "Cmaj9" },
        { "D", "min7", { "11" }, "Dm11" },

        // everything else goes in parentheses, in the order chosen
        { "G", "7", { "b9" }, "G7(\xe2\x99\xad" "9)" },
        { "F", "7", { "b9", "#11" }, "F7(\xe2\x99\xad" "9,\xe2\x99\xaf" "11)" },
        { "G", "7", { "9", "13" }, "G7(9,13)" },
        { "G", "7", { "13", "9" }, "G7(13,9)" },
        { "C", "maj7", { "#11" }, "Cmaj7(\xe2\x99\xaf" "11)" },
        { "C", "maj", { "9" }, "C(9)" },
        { "C", "sus4", { "9" }, "Csus4(9)" },
        { "C", "6", { "9" }, "C6(9)" },
        { "D", "min9", { "11" }, "Dm9(11)" },
        { "G", "7", { "b5" }, "G7(b5)" },      // unknown token written as given
    };

    for (const auto& row : rows)
    {
        // Every row reaches the same EXPECT_EQ, so the trace labels a failure with that row's
        // inputs.
        SCOPED_TRACE (row.root + " " + row.quality + " " + row.extensions.joinIntoString (","));
        EXPECT_EQ (chordSymbol (row.root, row.quality, row.extensions), utf8 (row.expected));
    }
}

TEST (ChordSymbol, WithoutExtensionListTheSymbolHasNoParentheses)
{
    // Calls without the extension list rely on the default argument.
    EXPECT_EQ (chordSymbol ("G", "7"), "G7");
    // Passing an explicit empty list must match the defaulted call exactly, with no empty
    // parentheses.
    EXPECT_EQ (chordSymbol ("G", "7", {}), "G7");
}
