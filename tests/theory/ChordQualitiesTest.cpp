/*
 * Pins the chord-quality data: getChordIntervals for every quality id, alone and with extension
 * tokens, the ordered picker table of ids, labels and suffixes, the extension options with their
 * text and semitones, and the three exclusive extension groups. Unknown or wrongly cased ids and
 * tokens are expected to fall back silently, not fail. Expected display strings are written as
 * UTF-8 byte escapes and passed through utf8 before comparison.
 */
#include "theory/ChordQualities.h"

#include "Utf8Text.h"

#include <gtest/gtest.h>

using namespace harvane;

TEST (ChordQualities, EveryQualitySpellsItsTonesAboveTheRoot)
{
    struct Row { juce::String quality; std::vector<int> expected; };

    // Intervals are semitones above the root, root first. min9 and m9 are two ids with the same
    // result.
    const Row rows[] {
        { "maj", { 0, 4, 7 } },          { "min", { 0, 3, 7 } },
        { "7", { 0, 4, 7, 10 } },        { "maj7", { 0, 4, 7, 11 } },
        { "min7", { 0, 3, 7, 10 } },     { "sus4", { 0, 5, 7 } },
        { "sus2", { 0, 2, 7 } },         { "6", { 0, 4, 7, 9 } },
        { "aug", { 0, 4, 8 } },          { "dim", { 0, 3, 6 } },
        { "m7b5", { 0, 3, 6, 10 } },     { "dim7", { 0, 3, 6, 9 } },
        { "it6", { 0, 4, 10 } },         { "fr6", { 0, 4, 6, 10 } },
        { "ger6", { 0, 4, 7, 10 } },     { "minmaj7", { 0, 3, 7, 11 } },
        { "min6", { 0, 3, 7, 9 } },      { "augmaj7", { 0, 4, 8, 11 } },
        { "7b5", { 0, 4, 6, 10 } },      { "min9", { 0, 3, 7, 10, 14 } },
        { "m9", { 0, 3, 7, 10, 14 } },   { "add9", { 0, 4, 7, 14 } },
        { "xyz", { 0, 4, 7 } },          { "", { 0, 4, 7 } },       // unknown reads as a major triad
        { "Min7", { 0, 4, 7 } },                                     // ids are case-sensitive
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.quality);
        // An empty extension list isolates the quality's own tones.
        EXPECT_EQ (getChordIntervals (row.quality, {}), row.expected);
    }
}

TEST (ChordQualities, ExtensionsStackInTheOrderChosenWithoutDoublingATone)
{
    struct Row { juce::String quality; juce::StringArray extensions; std::vector<int> expected; };

    // Extensions are appended in the order given, each as its interval: 9 is 14, b9 13, #9 15, 11
    // 17, #11 18, b13 20 and 13 21, as the first two rows show.
    const Row rows[] {
        { "7", { "b9", "#11" }, { 0, 4, 7, 10, 13, 18 } },
        { "7", { "9", "#9", "b13", "13", "11" }, { 0, 4, 7, 10, 14, 15, 20, 21, 17 } },
        { "maj", { "13", "9" }, { 0, 4, 7, 21, 14 } },        // kept unsorted: indexed by tone position
        { "add9", { "9" }, { 0, 4, 7, 14 } },                 // the ninth is already there
        { "min9", { "9", "9" }, { 0, 3, 7, 10, 14 } },
        { "7", { "b5", "sus", "" }, { 0, 4, 7, 10 } },        // unknown tokens add nothing
        { "7", { "B9" }, { 0, 4, 7, 10 } },                   // tokens are case-sensitive
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.quality + " " + row.extensions.joinIntoString (","));
        EXPECT_EQ (getChordIntervals (row.quality, row.extensions), row.expected);
    }
}

TEST (ChordQualities, PickerOffersFifteenQualitiesInButtonOrder)
{
    // The table is checked slot by slot, so adding or moving a quality fails here until the
    // expected lists change.
    const auto& table = qualityTable();
    const juce::StringArray ids { "maj", "min", "7", "maj7", "min7", "sus4", "sus2", "6", "aug",
                                  "dim", "m7b5", "dim7", "it6", "fr6", "ger6" };
    // Labels equal the ids except for the last three entries.
    const juce::StringArray labels { "maj", "min", "7", "maj7", "min7", "sus4", "sus2", "6", "aug",
                                     "dim", "m7b5", "dim7", "It+6", "Fr+6", "Ger+6" };
    // Major's suffix is empty, and the last three entries share one suffix.
    const juce::StringArray suffixes { "", "m", "7", "maj7", "m7", "sus4", "sus2", "6", "+",
                                       utf8 ("\xc2\xb0"), utf8 ("m7\xe2\x99\xad" "5"), utf8 ("\xc2\xb0" "7"),
                                       utf8 ("\xe2\x81\xba\xe2\x81\xb6"), utf8 ("\xe2\x81\xba\xe2\x81\xb6"),
                                       utf8 ("\xe2\x81\xba\xe2\x81\xb6") };

    // ASSERT stops the test before indexing if the table does not hold exactly the 15 expected
    // entries.
    ASSERT_EQ (table.size(), (size_t) ids.size());

    for (size_t i = 0; i < table.size(); ++i)
    {
        SCOPED_TRACE (ids[(int) i]);
        EXPECT_EQ (table[i].id, ids[(int) i]);
        EXPECT_EQ (table[i].label, labels[(int) i]);
        EXPECT_EQ (table[i].suffix, suffixes[(int) i]);
    }
}

TEST (ChordQualities, ExtensionButtonsShowAccidentalGlyphsAndKnowTheirIntervals)
{
    struct Row { const char* id; const char* text; int semitones; };

    // label and symbolText are expected to be the same string for every option.
    const Row rows[] {
        { "9", "9", 14 },                  { "b9", "\xe2\x99\xad" "9", 13 },
        { "#9", "\xe2\x99\xaf" "9", 15 },  { "11", "11", 17 },
        { "#11", "\xe2\x99\xaf" "11", 18 }, { "13", "13", 21 },
        { "b13", "\xe2\x99\xad" "13", 20 },
    };

    const auto& options = extensionOptions();
    ASSERT_EQ (options.size(), std::size (rows));

    for (size_t i = 0; i < options.size(); ++i)
    {
        SCOPED_TRACE (rows[i].id);
        EXPECT_EQ (options[i].id, rows[i].id);
        EXPECT_EQ (options[i].label, utf8 (rows[i].text));
        EXPECT_EQ (options[i].symbolText, utf8 (rows[i].text));
        EXPECT_EQ (options[i].semitones, rows[i].semitones);
        // Applying one option to a major triad must append exactly its semitones as the last
        // interval, which ties the option table to getChordIntervals.
        EXPECT_EQ (getChordIntervals ("maj", { options[i].id }).back(), rows[i].semitones);
    }
}

TEST (ChordQualities, MutuallyExclusiveExtensionsFormThreeGroupsCoveringEveryToken)
{
    const auto& groups = extensionIds();

    ASSERT_EQ (groups.size(), 3u);
    EXPECT_EQ (groups[0], juce::StringArray ({ "9", "b9", "#9" }));
    EXPECT_EQ (groups[1], juce::StringArray ({ "11", "#11" }));
    EXPECT_EQ (groups[2], juce::StringArray ({ "13", "b13" }));

    for (const auto& option : extensionOptions())
    {
        SCOPED_TRACE (option.id);
        // Counting membership across groups catches a token left out, a count of 0, or listed
        // twice, a count of 2.
        const auto inGroups = std::count_if (groups.begin(), groups.end(),
                                             [&] (const auto& group) { return group.contains (option.id); });
        EXPECT_EQ (inGroups, 1);
    }
}
