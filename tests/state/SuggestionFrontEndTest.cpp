/*
 * Tests the helpers that prepare chord suggestions for display, each from a table of cases with
 * SCOPED_TRACE naming the one that fails. strengthLabelForScore turns a score into one of three
 * labels. suggestionContextFor picks the sounding chords before a selected place, together with an
 * anchor index into the progression. containsChordTones filters candidates by the notes they must
 * contain, and mergeByStrength gathers several category lists into a single strength tab.
 */
#include "state/StateTestSupport.h"

#include "state/SuggestionFrontEnd.h"

namespace harvane::test
{

namespace
{
    // The fourth argument of makeSuggestion is what the type field holds, as the merge test's
    // expected types show; callers that need another category overwrite type.
    ChordSuggestion suggestion (const juce::String& root, const juce::String& quality,
                                double score = 0.9, const juce::String& numeral = {})
    {
        return makeSuggestion (root, quality, numeral, "tonic", "diatonic", score);
    }
}

TEST (SuggestionFrontEnd, ScoresFallIntoThreeStrengths)
{
    // Above 0.75 is strong and above 0.5 is medium, so 0.75 itself is medium and 0.5 itself is
    // distant.
    const std::vector<std::pair<double, const char*>> cases {
        { 1.0, "strong" }, { 0.7501, "strong" }, { 0.75, "medium" }, { 0.5001, "medium" },
        { 0.5, "distant" }, { 0.0, "distant" },
    };

    for (const auto& [score, strength] : cases)
    {
        SCOPED_TRACE (score);
        EXPECT_EQ (strengthLabelForScore (score), strength);
    }
}

TEST (SuggestionFrontEnd, TheContextIsWhatComesBeforeTheSelectedPlace)
{
    auto aRest = Chord();
    // Indexes: C 0, Am 1, F 2, the rest 3, G 4.
    const std::vector<Chord> progression { chord ("C"), chord ("A", "min"), chord ("F"), aRest, chord ("G") };

    struct Case { const char* name; std::optional<int> selected; const char* filter; juce::StringArray chords; int anchor; };

    // With no usable selection the whole progression is used, without its rest, and the anchor is
    // G's index in the progression, 4, not its place in the list. At index 1 the diatonic tab
    // stops before Am, while tritone, secondary and polychord include Am and anchor on it. A
    // selected rest, or a chord just after one, drops the rest and anchors on F at 2. The first
    // chord leaves an empty context with anchor -1.
    const std::vector<Case> cases {
        { "no selection",                      std::nullopt, "diatonic",  { "C", "Am", "F", "G" }, 4 },
        { "negative selection",                -2,           "diatonic",  { "C", "Am", "F", "G" }, 4 },
        { "second chord, diatonic",            1,            "diatonic",  { "C" },                 0 },
        { "second chord, tritone",             1,            "tritone",   { "C", "Am" },           1 },
        { "second chord, secondary",           1,            "secondary", { "C", "Am" },           1 },
        { "second chord, polychord",           1,            "polychord", { "C", "Am" },           1 },
        { "first chord",                       0,            "modal",     {},                      -1 },
        { "a rest on the secondary tab",       3,            "secondary", { "C", "Am", "F" },      2 },
        { "the chord after a rest",            4,            "deceptive", { "C", "Am", "F" },      2 },
        { "beyond the end",                    9,            "tritone",   { "C", "Am", "F", "G" }, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto context = suggestionContextFor (progression, c.selected, c.filter);
        EXPECT_EQ (displaysOf (context.chords), c.chords);
        EXPECT_EQ (context.anchorIndex, c.anchor);
    }
}

TEST (SuggestionFrontEnd, ATrailingRestIsLeftOutAndTheAnchorIsTheLastSoundingChord)
{
    // The anchor 1 is G's index, the last chord that sounds.
    const auto context = suggestionContextFor ({ chord ("C"), chord ("G"), Chord() }, std::nullopt, "diatonic");

    EXPECT_EQ (displaysOf (context.chords), juce::StringArray ("C", "G"));
    EXPECT_EQ (context.anchorIndex, 1);
}

TEST (SuggestionFrontEnd, TheChordToneFilterKeepsChordsThatContainEveryNote)
{
    auto slashOverE = suggestion ("F", "maj");
    slashOverE.bass = "E";

    auto polyWithE = suggestion ("D", "maj");
    polyWithE.upperRoot = "E";
    polyWithE.upperQuality = "min";

    struct Case { const char* name; ChordSuggestion candidate; juce::StringArray notes; bool kept; };

    // A candidate is kept when every note is in its triad, its bass or its upper chord. Flat and
    // sharp spellings count as one pitch, and an empty note list keeps everything.
    const std::vector<Case> cases {
        { "C with E",          suggestion ("C", "maj"), { "E" },      true },
        { "Am with E",         suggestion ("A", "min"), { "E" },      true },
        { "F with E",          suggestion ("F", "maj"), { "E" },      false },
        { "G with E",          suggestion ("G", "maj"), { "E" },      false },
        { "bass E",            slashOverE,              { "E" },      true },
        { "upper chord has E", polyWithE,               { "E" },      true },
        { "C with E and G",    suggestion ("C", "maj"), { "E", "G" }, true },
        { "Am with E and G",   suggestion ("A", "min"), { "E", "G" }, false },
        { "Em with E and G",   suggestion ("E", "min"), { "E", "G" }, true },
        { "flat spelling",     suggestion ("Eb", "maj"), { "D#" },    true },
        { "no notes",          suggestion ("F", "maj"), {},           true },
        { "extensions ignored", suggestion ("G", "7"),  { "A" },      false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (containsChordTones (c.candidate, c.notes), c.kept);
    }
}

TEST (SuggestionFrontEnd, TheStrengthViewListsEachChordOnceBestFirst)
{
    auto diatonicG = suggestion ("G", "maj", 0.8, "V");
    // This G scores higher than the diatonic G, yet the merged list keeps the diatonic entry from
    // the earlier list.
    auto modalG = suggestion ("G", "maj", 0.95, "V");
    modalG.type = "mixolydian";
    auto modalBb = suggestion ("Bb", "maj", 0.8, "bVII");
    modalBb.type = "mixolydian";
    auto secondaryA7 = suggestion ("A", "7", 0.9, "V7/ii");
    secondaryA7.type = "secondary";

    const std::vector<std::vector<ChordSuggestion>> lists {
        { suggestion ("F", "maj", 0.85, "IV"), diatonicG, suggestion ("E", "min", 0.6, "iii") },
        { secondaryA7 },
        { modalG, modalBb },
    };

    // Strong means above 0.75: A7 0.9, F 0.85, G 0.8 and Bb 0.8, in that order, while Em at 0.6 is
    // medium.
    const auto strong = mergeByStrength (lists, "strong");
    EXPECT_EQ (namesOf (strong, &ChordSuggestion::display), juce::StringArray ("A7", "F", "G", "Bb"));
    EXPECT_EQ (namesOf (strong, &ChordSuggestion::type), juce::StringArray ("secondary", "tonic", "tonic", "mixolydian"))
        << "G keeps its diatonic entry; G and Bb tie at 0.8 and keep their category order";

    EXPECT_EQ (namesOf (mergeByStrength (lists, "medium"), &ChordSuggestion::display), juce::StringArray ("Em"));
    EXPECT_TRUE (mergeByStrength (lists, "diatonic").empty()) << "a tab that is no strength keeps nothing";
}

} // namespace harvane::test
