#pragma once

#include <gtest/gtest.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Chord.h"
#include "theory/KeyInfo.h"

#include <vector>

namespace harvane::testing
{

/** What a musician sees of one suggestion: the chord, its numeral, its section, its category and
    its fit score.
*/
struct ExpectedSuggestion
{
    juce::String root, quality, numeral, type, category;
    double score;
};

inline KeyInfo key (const juce::String& root, const juce::String& mode)
{
    KeyInfo k;
    k.root = root;
    k.mode = mode;
    return k;
}

/** A progression of plain chords, e.g. progression ({ { "C", "maj" }, { "G", "7" } }). */
inline std::vector<Chord> progression (std::initializer_list<std::pair<const char*, const char*>> chords)
{
    std::vector<Chord> out;

    for (const auto& [root, quality] : chords)
        out.emplace_back (root, quality);

    return out;
}

inline juce::String describe (const ChordSuggestion& s)
{
    return s.root + " " + s.quality + " \"" + s.numeral + "\" " + s.type + " " + s.category + " "
           + juce::String (s.score);
}

/** The first suggestion with the numeral, or nullptr when the list has none. */
inline const ChordSuggestion* findByNumeral (const std::vector<ChordSuggestion>& list, const juce::String& numeral)
{
    for (const auto& s : list)
        if (s.numeral == numeral)
            return &s;

    return nullptr;
}

/** Compares a generated list with the expected one row by row, order included. */
inline void expectSuggestions (const std::vector<ChordSuggestion>& actual,
                               const std::vector<ExpectedSuggestion>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& a = actual[i];
        const auto& e = expected[i];
        SCOPED_TRACE (("row " + juce::String ((int) i) + ": " + describe (a)).toStdString());

        EXPECT_EQ (a.root, e.root);
        EXPECT_EQ (a.quality, e.quality);
        EXPECT_EQ (a.numeral, e.numeral);
        EXPECT_EQ (a.type, e.type);
        EXPECT_EQ (a.category, e.category);
        EXPECT_DOUBLE_EQ (a.score, e.score);
    }
}

} // namespace harvane::testing
