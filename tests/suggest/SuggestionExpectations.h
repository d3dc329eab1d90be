#pragma once

#include <gtest/gtest.h>

#include "suggest/ChordSuggestion.h"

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

inline juce::String describe (const ChordSuggestion& s)
{
    return s.root + " " + s.quality + " \"" + s.numeral + "\" " + s.type + " " + s.category + " "
           + juce::String (s.score);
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
