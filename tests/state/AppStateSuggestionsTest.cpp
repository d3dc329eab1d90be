/*
 * Tests that the suggestions listed by the state match what generateSuggestions returns for the
 * same chords, key and filter. The context is worked out from the selected card, key changes,
 * rests and the view mode. Each expected list is built by calling generateSuggestions directly
 * with the chords and key the test expects, then compared as shown text.
 */
#include "state/StateTestSupport.h"

#include "state/EffectiveKey.h"
#include "state/SuggestionFrontEnd.h"
#include "suggest/SuggestionOrchestrator.h"
#include "theory/Utf8Text.h"

namespace harvane::test
{

namespace
{
    /** What a listed suggestion shows, for comparing lists made by separate calls (every call
        gives its suggestions fresh identities). */
    juce::StringArray shownAs (const std::vector<ChordSuggestion>& list)
    {
        juce::StringArray shown;

        for (const auto& s : list)
            shown.add (s.display + " " + s.numeral + " " + s.type + " " + juce::String (s.score, 4));

        return shown;
    }
}

TEST_F (AppStateTest, SuggestionsForASelectedCardAreMadeForItsPlace)
{
    // The key change after C means G major is in force for every place after the first chord.
    startWith ({ chord ("C"), chord ("A", "min"), chord ("F") });
    state->keyChanges.push_back ({ chordIdText (state->progression[0]), key ("G") });
    // Selecting the second card makes suggestions for its place, with the chords before it as
    // context.
    state->setSelectedChordIndex (1);

    const std::vector<Chord> justC { state->progression[0] };
    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (justC, key ("G"), "diatonic")))
        << "the chords before the card, in the key in force after the first chord";

    // The tritone filter adds the selected chord to the context, so here the context is C and Am.
    state->setFilter ("tritone");
    const std::vector<Chord> cAndAm { state->progression[0], state->progression[1] };
    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (cAndAm, key ("G"), "tritone")))
        << "a tritone substitute follows the selected chord itself";
}

TEST_F (AppStateTest, SuggestionsAfterAKeyChangeAreMadeInTheNewKey)
{
    startWith ({ chord ("C"), chord ("F"), chord ("G") });
    // A key change after the last chord applies to the suggestions that would follow the whole
    // progression.
    state->keyChanges.push_back ({ chordIdText (state->progression[2]), key ("E", "minor") });

    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (state->progression, key ("E", "minor"), "diatonic")));
}

TEST_F (AppStateTest, RestsAreLeftOutOfTheSuggestionContext)
{
    // A default-built Chord is a rest. It is dropped from the context, so only C and G remain.
    startWith ({ chord ("C"), chord ("G"), Chord() });
    const std::vector<Chord> sounding { state->progression[0], state->progression[1] };

    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (sounding, state->getEffectiveKey(), "diatonic")));
}

TEST_F (AppStateTest, TheStrengthViewListsOneStrengthBestFirst)
{
    startWith ({ chord ("C"), chord ("A", "min"), chord ("F") });
    state->setViewMode ("strength");

    // In the strength view, each filter name is a strength label. Every listed score must map to
    // that label and no score may exceed the one before it.
    for (const auto* strength : { "strong", "medium", "distant" })
    {
        SCOPED_TRACE (strength);
        state->setFilter (strength);
        const auto list = state->getFilteredSuggestions();

        for (size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_EQ (strengthLabelForScore (list[i].score), strength);

            if (i > 0)
            {
                EXPECT_GE (list[i - 1].score, list[i].score);
            }
        }
    }

    state->setFilter ("strong");
    EXPECT_FALSE (state->getFilteredSuggestions().empty()) << "C, Am, F has strong continuations";
}

TEST_F (AppStateTest, TheChordToneFilterNarrowsTheList)
{
    startWith ({ chord ("C"), chord ("A", "min"), chord ("F") });
    const auto unfiltered = state->getFilteredSuggestions();

    // Only suggestions that contain the chord tone E stay, and the list must get strictly shorter.
    state->setChordToneFilter ({ "E" });
    const auto filtered = state->getFilteredSuggestions();

    ASSERT_FALSE (filtered.empty());
    EXPECT_LT (filtered.size(), unfiltered.size());

    for (const auto& s : filtered)
        EXPECT_TRUE (containsChordTones (s, { "E" })) << s.display;

    // The single message comes from setting the filter. Reading the suggestions sends none.
    EXPECT_EQ (deliveredMessages(), 1) << "asking for suggestions changes nothing";
}

TEST_F (AppStateTest, AKeyFoundFromTheChordsNamesThemAsTheSameKeyChosenByHand)
{
    struct Case
    {
        const char* description;
        std::vector<Chord> chords;
        KeyInfo keyShown;
        juce::StringArray firstDiatonic, firstSecondary;
    };

    const std::vector<Case> cases {
        { "Bb major", { chord ("Bb"), chord ("Eb"), chord ("F"), chord ("Bb") },
          key ("Bb"), { "Eb", "Ebmaj7", "F" }, { "C7", utf8 ("E\xc2\xb0" "7") } },
        { "Eb major with a dominant seventh", { chord ("Eb"), chord ("Ab"), chord ("Bb", "7"), chord ("Eb") },
          key ("Eb"), { "Ab", "Abmaj7", "Bb" }, { "F7", utf8 ("A\xc2\xb0" "7") } },
        { "F# major", { chord ("F#"), chord ("B"), chord ("C#", "7"), chord ("F#") },
          key ("F#"), { "B", "Bmaj7", "C#" }, { "G#7", utf8 ("B#\xc2\xb0" "7") } },
        { "Eb minor", { chord ("Eb", "min"), chord ("Ab", "min"), chord ("Bb"), chord ("Eb", "min") },
          key ("Eb", "minor"), { "Abm", "Abm7", "Abm6" }, { "F7", utf8 ("A\xc2\xb0" "7") } },
        { "C major", { chord ("C"), chord ("F"), chord ("G"), chord ("C") },
          key ("C"), { "F", "Fmaj7", "G" }, { "D7", utf8 ("F#\xc2\xb0" "7") } },
        { "A minor", { chord ("A", "min"), chord ("D", "min"), chord ("E"), chord ("A", "min") },
          key ("A", "minor"), { "Dm", "Dm7", "Dm6" }, { "B7", utf8 ("D#\xc2\xb0" "7") } },
    };

    // Lists each suggestion as its display name and numeral, after switching to the given filter.
    const auto suggestionNames = [this] (const juce::String& filter)
    {
        state->setFilter (filter);
        juce::StringArray names;

        for (const auto& s : state->getFilteredSuggestions())
            names.add (s.display + " " + s.numeral);

        return names;
    };

    // Keeps only the text before the first space, which is the display name, for at most the given
    // number of suggestions.
    const auto firstDisplays = [] (const juce::StringArray& names, int count)
    {
        juce::StringArray displays;

        for (int i = 0; i < juce::jmin (count, names.size()); ++i)
            displays.add (names[i].upToFirstOccurrenceOf (" ", false, false));

        return displays;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        startWith (c.chords);
        // With no override, the key comes from the chords and must display the same as the
        // expected key.
        state->keyOverride.reset();

        EXPECT_EQ (state->getEffectiveKey().getDisplayName(), c.keyShown.getDisplayName());
        const auto detectedDiatonic = suggestionNames ("diatonic");
        const auto detectedSecondary = suggestionNames ("secondary");
        EXPECT_EQ (firstDisplays (detectedDiatonic, c.firstDiatonic.size()), c.firstDiatonic);
        EXPECT_EQ (firstDisplays (detectedSecondary, c.firstSecondary.size()), c.firstSecondary);

        // Choosing the same key by hand must give exactly the same names and numerals in both
        // filters.
        state->setKeyOverride (c.keyShown);
        EXPECT_EQ (suggestionNames ("diatonic"), detectedDiatonic) << "the same key chosen by hand";
        EXPECT_EQ (suggestionNames ("secondary"), detectedSecondary) << "the same key chosen by hand";
    }
}

} // namespace harvane::test
