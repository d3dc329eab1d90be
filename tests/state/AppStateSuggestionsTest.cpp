#include "state/StateTestSupport.h"

#include "state/EffectiveKey.h"
#include "state/SuggestionFrontEnd.h"
#include "suggest/SuggestionOrchestrator.h"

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
    startWith ({ chord ("C"), chord ("A", "min"), chord ("F") });
    state->keyChanges.push_back ({ chordIdText (state->progression[0]), key ("G") });
    state->setSelectedChordIndex (1);

    const std::vector<Chord> justC { state->progression[0] };
    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (justC, key ("G"), "diatonic")))
        << "the chords before the card, in the key in force after the first chord";

    state->setFilter ("tritone");
    const std::vector<Chord> cAndAm { state->progression[0], state->progression[1] };
    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (cAndAm, key ("G"), "tritone")))
        << "a tritone substitute follows the selected chord itself";
}

TEST_F (AppStateTest, SuggestionsAfterAKeyChangeAreMadeInTheNewKey)
{
    startWith ({ chord ("C"), chord ("F"), chord ("G") });
    state->keyChanges.push_back ({ chordIdText (state->progression[2]), key ("E", "minor") });

    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (state->progression, key ("E", "minor"), "diatonic")));
}

TEST_F (AppStateTest, RestsAreLeftOutOfTheSuggestionContext)
{
    startWith ({ chord ("C"), chord ("G"), Chord() });
    const std::vector<Chord> sounding { state->progression[0], state->progression[1] };

    EXPECT_EQ (shownAs (state->getFilteredSuggestions()),
               shownAs (generateSuggestions (sounding, state->getEffectiveKey(), "diatonic")));
}

TEST_F (AppStateTest, TheStrengthViewListsOneStrengthBestFirst)
{
    startWith ({ chord ("C"), chord ("A", "min"), chord ("F") });
    state->setViewMode ("strength");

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

    state->setChordToneFilter ({ "E" });
    const auto filtered = state->getFilteredSuggestions();

    ASSERT_FALSE (filtered.empty());
    EXPECT_LT (filtered.size(), unfiltered.size());

    for (const auto& s : filtered)
        EXPECT_TRUE (containsChordTones (s, { "E" })) << s.display;

    EXPECT_EQ (deliveredMessages(), 1) << "asking for suggestions changes nothing";
}

} // namespace harvane::test
