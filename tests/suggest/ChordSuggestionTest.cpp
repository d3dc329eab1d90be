/*
 * Checks the suggestion record and the functions around it. makeSuggestion takes root, quality,
 * numeral, type, category and a score clamped to 0..1, derives the display symbol from root and
 * quality, and leaves inversion, bass, upper chord and variants at their defaults.
 * suggestionToChord turns a chosen suggestion into a Chord whose type is the suggestion's
 * category. strengthBucketForScore sorts scores into strong, medium and distant.
 */
#include <gtest/gtest.h>

#include "suggest/ChordSuggestion.h"
#include "theory/Glyphs.h"

namespace harvane
{

TEST (ChordSuggestion, FitScoresAreHeldWithinZeroToOne)
{
    const struct { double given, kept; } cases[] {
        { -0.1, 0.0 }, { 1.2, 1.0 }, { 0.75, 0.75 }, { 0.0, 0.0 }, { 1.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.given);
        // Scores below 0 become 0 and scores above 1 become 1; values at or between the ends are
        // kept as given.
        EXPECT_DOUBLE_EQ (makeSuggestion ("C", "maj", "I", "tonic", "diatonic", c.given).score, c.kept);
    }
}

TEST (ChordSuggestion, MadeSuggestionShowsItsChordSymbolAndDefaultsTheRest)
{
    const auto s = makeSuggestion ("B", "m7b5", "vii" + halfDiminishedSign + "7", "dominant", "diatonic", 0.6);

    EXPECT_EQ (s.root, "B");
    EXPECT_EQ (s.quality, "m7b5");
    EXPECT_EQ (s.display, "Bm7" + flatSign + "5");
    EXPECT_EQ (s.numeral, "vii" + halfDiminishedSign + "7");
    EXPECT_EQ (s.type, "dominant");
    EXPECT_EQ (s.category, "diatonic");
    EXPECT_EQ (s.inversion, 0);
    EXPECT_FALSE (s.insertBefore);
    EXPECT_TRUE (s.bass.isEmpty());
    EXPECT_TRUE (s.upperRoot.isEmpty());
    EXPECT_TRUE (s.upperQuality.isEmpty());
    EXPECT_TRUE (s.variants.empty());
    EXPECT_FALSE (s.id.isNull());
}

TEST (ChordSuggestion, EverySuggestionHasItsOwnIdentity)
{
    const auto a = makeSuggestion ("G", "7", "V7", "dominant", "diatonic", 0.9);
    const auto b = makeSuggestion ("G", "7", "V7", "dominant", "diatonic", 0.9);

    EXPECT_NE (a.id, b.id);
    EXPECT_EQ (a.display, b.display);
    // Even a default-constructed suggestion gets its own id.
    EXPECT_NE (ChordSuggestion().id, ChordSuggestion().id);
}

TEST (ChordSuggestion, MovingASuggestionTakesItsTextsAndVariants)
{
    auto source = makeSuggestion ("E", "min", "iii", "tonic", "diatonic", 0.5);
    source.variants.push_back ({ "min7", "Em7", "iii7" });
    const auto id = source.id;

    ChordSuggestion target (std::move (source));
    EXPECT_EQ (target.id, id);
    EXPECT_EQ (target.display, "Em");
    ASSERT_EQ (target.variants.size(), 1u);
    // The test relies on a move leaving the source with empty variants and an empty root.
    EXPECT_TRUE (source.variants.empty());
    EXPECT_TRUE (source.root.isEmpty());
}

TEST (ChordSuggestion, ChosenSuggestionBecomesAChordOfItsCategory)
{
    // Type hybrid_v7 with category chromatic: the chord takes the category as its type, and the
    // hand-set display, bass, inversion, upper chord and numeral carry across.
    auto s = makeSuggestion ("G", "maj", "", "hybrid_v7", "chromatic", 0.55);
    s.display = "F/G";
    s.bass = "G";
    s.inversion = 1;
    s.upperRoot = "D";
    s.upperQuality = "min";
    s.insertBefore = true;
    s.numeral = "Hyb V7";

    const auto chord = suggestionToChord (s);

    EXPECT_EQ (chord.root, "G");
    EXPECT_EQ (chord.quality, "maj");
    EXPECT_TRUE (chord.extensions.isEmpty());
    EXPECT_EQ (chord.display, "F/G");
    EXPECT_EQ (chord.type, "chromatic");
    EXPECT_EQ (chord.numeral, "Hyb V7");
    EXPECT_EQ (chord.inversion, 1);
    EXPECT_EQ (chord.bass, "G");
    EXPECT_EQ (chord.upperRoot, "D");
    EXPECT_EQ (chord.upperQuality, "min");
    // The chord gets an id distinct from the suggestion's and a duration of 4.0.
    EXPECT_NE (chord.id, s.id);
    EXPECT_FLOAT_EQ (chord.duration, 4.0f);
}

TEST (ChordSuggestion, ChosenPivotKeepsOnlyItsNumeralInTheFollowingKey)
{
    // For pivot_chord suggestions the numeral is cut after the first arrowSeparator only: ii +
    // arrow + vi keeps vi, and N + arrow + IV + arrow + x keeps IV + arrow + x. A numeral with no
    // arrow, the empty one included, stays as it is.
    const struct { juce::String numeral, kept; } cases[] {
        { "ii" + arrowSeparator + "vi", "vi" },
        { "N" + arrowSeparator + "IV" + arrowSeparator + "x", "IV" + arrowSeparator + "x" },
        { "V7/ii", "V7/ii" },
        { "", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.numeral);
        auto s = makeSuggestion ("A", "min", c.numeral, "pivot_chord", "diatonic", 0.8);
        EXPECT_EQ (suggestionToChord (s).numeral, c.kept);
    }
}

TEST (ChordSuggestion, StrengthBucketsSplitStrictlyAboveTheirBounds)
{
    // Bounds are strict: 0.75 is still medium and 0.7501 is strong; 0.5 is distant and 0.51 is
    // medium.
    const struct { double score; const char* bucket; } cases[] {
        { 0.9, "strong" }, { 0.7501, "strong" }, { 0.75, "medium" }, { 0.51, "medium" },
        { 0.5, "distant" }, { 0.0, "distant" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.score);
        EXPECT_EQ (strengthBucketForScore (c.score), c.bucket);
    }
}

} // namespace harvane
