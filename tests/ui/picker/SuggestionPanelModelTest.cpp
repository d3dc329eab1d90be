/*
 * Checks the two model functions behind the suggestion panel against a test state: the three-part
 * caption naming what the suggestions are relative to, and the pivot groups offered when a key
 * change follows the last chord. Each case seeds the state with startWith, sets a C major key
 * override, and ties key changes to a chord through its id text before calling the function.
 */
#include "ui/picker/PickerTestSupport.h"

#include "state/EffectiveKey.h"
#include "theory/Utf8Text.h"
#include "ui/picker/SuggestionPanelModel.h"
#include "theory/KeyFixtures.h"

namespace harvane::test
{
namespace
{
class SuggestionPanelModelTest  : public PickerTest {};

TEST_F (SuggestionPanelModelTest, TheCaptionSaysWhatTheSuggestionsAreRelativeTo)
{
    const std::vector<Chord> cfg { Chord ("C", "maj"), Chord ("F", "maj"), Chord ("G", "maj") };
    const std::vector<Chord> cfRest { Chord ("C", "maj"), Chord ("F", "maj"), Chord ("", "") };
    // A default chord carrying only a melody note; the rows show the caption naming such a slot by
    // that note, or by the word "placeholder" when the note is empty.
    const auto placeholder = [] (const char* melodyNote)
    {
        Chord chord;
        chord.melodyNote = melodyNote;
        return chord;
    };
    const std::vector<Chord> melodyE { Chord ("C", "maj"), placeholder ("E"), Chord ("G", "maj") };
    const std::vector<Chord> silentSlot { Chord ("C", "maj"), placeholder (""), Chord ("G", "maj") };
    // Marks rows that leave selectedChordIndex unset; it is only compared against, never written
    // to the state.
    constexpr int none = -10;

    struct Row
    {
        const char* what;
        std::vector<Chord> chords;
        int selected;
        bool pivotRoute;
        juce::String expected;   // prefix|chord|suffix
    };

    // Each expected string is prefix, chord and suffix joined by '|': "from |C| (replacing F)"
    // splits into "from ", "C" and " (replacing F)", while with nothing selected the chord field
    // stays empty and the name sits in the suffix.
    const Row rows[] = {
        { "nothing selected: after the last chord", cfg,    none, false, "from ||G" },
        { "a later chord selected",                 cfg,    1,    false, "from |C| (replacing F)" },
        { "the first chord selected",               cfg,    0,    false, "replacing ||C" },
        { "a selected rest",                        cfRest, 2,    false, "from |F| (replacing rest)" },
        { "after a placeholder: its melody note",   melodyE, 2,   false, "from |E| (replacing G)" },
        { "a selected placeholder: its note",       melodyE, 1,   false, "from |C| (replacing E)" },
        { "after a placeholder without a note",     silentSlot, 2, false, "from |placeholder| (replacing G)" },
        { "a placeholder last",                     { Chord ("C", "maj"), placeholder ("Bb") }, none, false, "from ||Bb" },
        { "a noteless placeholder last",            cfRest, none, false, "from ||placeholder" },
        { "the pivot route",                        cfg,    none, true,  utf8 ("C major \xe2\x86\x92 A minor||") },
        { "a selection wins over the pivot route",  cfg,    1,    true,  "from |C| (replacing F)" },
        { "empty",                                  {},     none, false, "add a chord to get started||" },
        { "empty with a stale selection",           {},     3,    false, "add a chord to get started||" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        startWith (row.chords);
        state.keyOverride = KeyInfo { "C", "major", 1.0 };

        // The key change is tied to the last chord so that a pivot route to A minor exists; the
        // guard is needed because back() on an empty progression has no element to read.
        if (! row.chords.empty())
            state.addKeyChange (chordIdText (state.progression.back()), { "A", "minor", 1.0 });

        if (row.selected != none)
            state.selectedChordIndex = row.selected;

        const auto caption = suggestionCaptionFor (state, row.pivotRoute);
        EXPECT_EQ (caption.prefix + "|" + caption.chord + "|" + caption.suffix, row.expected);
    }
}

TEST_F (SuggestionPanelModelTest, PivotsRunFromTheKeyInForceBeforeTheLastKeyChange)
{
    using harvane::testing::aMinor;
    const KeyInfo dMajor { "D", "major", 1.0 };

    // One chord: from the effective key.
    startWith ({ Chord ("C", "maj") });
    state.keyOverride = KeyInfo { "C", "major", 1.0 };
    // Without a key change after the last chord there is no route, so no groups at all.
    EXPECT_TRUE (pivotGroupsFor (state).empty()) << "no key change after the last chord";
    state.addKeyChange (chordIdText (state.progression[0]), aMinor);
    auto groups = pivotGroupsFor (state);
    ASSERT_FALSE (groups.empty());
    EXPECT_EQ (groups[0].title, "Diatonic");
    // The diatonic group holds exactly as many cards as suggestPivotChords gives from the override
    // key to A minor.
    EXPECT_EQ (groups[0].suggestions.size(), suggestPivotChords (KeyInfo { "C", "major", 1.0 }, aMinor).size());

    // Three chords with an earlier change to D major: the route starts in D major, not C major.
    startWith ({ Chord ("C", "maj"), Chord ("D", "maj"), Chord ("A", "7") });
    // The change at chord 0 puts D major in force before the change at chord 2, so the route must
    // begin in D major although the override still says C major.
    state.addKeyChange (chordIdText (state.progression[0]), dMajor);
    state.addKeyChange (chordIdText (state.progression[2]), aMinor);
    groups = pivotGroupsFor (state);
    ASSERT_FALSE (groups.empty());

    juce::StringArray expected, actual;

    for (const auto& s : suggestPivotChords (dMajor, aMinor))
        expected.add (s.display);

    for (const auto& s : groups[0].suggestions)
        actual.add (s.display);

    // Comparing display names as arrays checks order as well as content.
    EXPECT_EQ (actual, expected);
}

} // namespace
} // namespace harvane::test
