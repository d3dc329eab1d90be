/*
 * Tests the basics of the state object: the defaults of a new session, members that share data
 * under a second name, and which setters announce a change. Most checks read deliveredMessages,
 * which counts the messages since its last read. This shows whether a setter announces only a real
 * change or every call, and whether several changes in one action come as one message.
 */
#include "state/StateTestSupport.h"

namespace harvane::test
{

// A new session holds two chords with distinct ids. It has no override, a 0/0 meter, the diatonic
// filter in the type view, and -1 for no held bass.
TEST_F (AppStateTest, NewSessionStartsWithCAndAmInNoKeyOrMeter)
{
    ASSERT_EQ (state->progression.size(), 2u);
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Am"));
    EXPECT_NE (state->progression[0].id, state->progression[1].id);
    EXPECT_FALSE (state->keyOverride.has_value());
    EXPECT_EQ (state->meterNum, 0);
    EXPECT_EQ (state->meterDen, 0);
    EXPECT_EQ (state->filter, "diatonic");
    EXPECT_EQ (state->viewMode, "type");
    EXPECT_EQ (state->triggerRootNote, "C3");
    EXPECT_EQ (state->heldBassPitchClass, -1);
    EXPECT_TRUE (state->undoStack.empty());
}

TEST_F (AppStateTest, OtherNamesOfMembersReachTheSameData)
{
    // bassPitchClass and soundingChordIndex show what the two setters wrote. library and
    // savedProgressions are checked to be the same object by address.
    state->setBassPitchClass (4);
    state->setPlayingChordIndex (1);

    EXPECT_EQ (state->bassPitchClass, 4);
    EXPECT_EQ (state->soundingChordIndex, std::optional<int> (1));
    EXPECT_EQ (&state->library, &state->savedProgressions);
}

TEST_F (AppStateTest, TheSoundingChordIsPolledWhileANewLowestHeldNoteIsAnnounced)
{
    // Setting the playing chord sends no message.
    state->setPlayingChordIndex (1);
    EXPECT_EQ (deliveredMessages(), 0);

    // C-E-G held, then E-G-C played legato: the same pitch classes over another bass
    state->setHeldPitchClasses ({ 0, 4, 7 });
    state->setBassPitchClass (0);
    // The new held notes and the new bass come as one message.
    EXPECT_EQ (deliveredMessages(), 1) << "both changes of one publication coalesce";

    state->setHeldPitchClasses ({ 0, 4, 7 });
    // The same pitch classes over a new bass still count as a change.
    state->setBassPitchClass (4);
    EXPECT_EQ (deliveredMessages(), 1);

    state->setBassPitchClass (4);
    EXPECT_EQ (deliveredMessages(), 0);
}

TEST_F (AppStateTest, ChangingTheViewModePicksItsFirstTab)
{
    // Entering the strength view selects its first tab, "strong".
    state->setViewMode ("strength");
    EXPECT_EQ (state->filter, "strong");
    EXPECT_EQ (deliveredMessages(), 1);

    state->setFilter ("distant");
    state->setViewMode ("strength");
    // Setting the view already in force leaves the chosen tab alone.
    EXPECT_EQ (state->filter, "distant") << "the mode in force leaves the tab alone";

    state->setViewMode ("type");
    EXPECT_EQ (state->filter, "diatonic");
    EXPECT_EQ (deliveredMessages(), 1);

    state->setFilter ("diatonic");
    EXPECT_EQ (deliveredMessages(), 0);
}

TEST_F (AppStateTest, OptionsAreClampedAndAnnouncedOnlyWhenTheyChange)
{
    struct Case { const char* name; std::function<void()> set; std::function<int()> get; int expected; int messages; };

    // The cases share one state and each one changes its value, so each expects one message. The
    // velocities are clamped to 0 through 127, as in 200 becoming 127 and -3 becoming 0.
    const std::vector<Case> cases {
        { "chord velocity 200", [&] { state->setChordVelocity (200); },   [&] { return state->chordVelocity; }, 127, 1 },
        { "chord velocity -3",  [&] { state->setChordVelocity (-3); },    [&] { return state->chordVelocity; }, 0,   1 },
        { "melody velocity 64", [&] { state->setMelodyVelocity (64); },   [&] { return state->melodyVelocity; }, 64, 1 },
    };

    deliveredMessages();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.set();
        EXPECT_EQ (c.get(), c.expected);
        EXPECT_EQ (deliveredMessages(), c.messages);
    }
}

TEST_F (AppStateTest, SelectingTheSelectedCardKeepsTheChordToneFilter)
{
    state->setSelectedChordIndex (1);
    state->setChordToneFilter ({ "E" });
    deliveredMessages();

    // Selecting the card already selected keeps the filter and sends nothing. Selecting another
    // card clears the filter.
    state->setSelectedChordIndex (1);
    EXPECT_EQ (state->chordToneFilter, juce::StringArray ("E"));
    EXPECT_EQ (deliveredMessages(), 0);

    state->setSelectedChordIndex (0);
    EXPECT_TRUE (state->chordToneFilter.isEmpty());
    EXPECT_EQ (deliveredMessages(), 1);
}

TEST_F (AppStateTest, ANegativeSelectionIsNoSelection)
{
    // Nothing was selected before this call, so -1 changes nothing and sends no message.
    state->setSelectedChordIndex (-1);
    EXPECT_FALSE (state->selectedChordIndex.has_value());
    EXPECT_EQ (deliveredMessages(), 0);

    state->setSelectedChordIndex (0);
    // Any negative index clears a selection that exists.
    state->setSelectedChordIndex (-3);
    EXPECT_FALSE (state->selectedChordIndex.has_value());
}

TEST_F (AppStateTest, SwitchingMidiListenOffForgetsHeldNotes)
{
    state->setHeldPitchClasses ({ 0, 4, 7 });
    // Turning listening off empties the held notes, and turning it back on does not restore them.
    state->setMidiListenEnabled (false);
    EXPECT_TRUE (state->heldPitchClasses.empty());

    state->setMidiListenEnabled (true);
    EXPECT_TRUE (state->heldPitchClasses.empty());
}

TEST_F (AppStateTest, HeldNotesAreAnnouncedOnlyWhenTheyChange)
{
    state->setHeldPitchClasses ({ 0, 4, 7 });
    EXPECT_EQ (deliveredMessages(), 1);

    state->setHeldPitchClasses ({ 0, 4, 7 });
    EXPECT_EQ (deliveredMessages(), 0);

    state->setHeldPitchClasses ({ 0, 4 });
    EXPECT_EQ (deliveredMessages(), 1);
}

TEST_F (AppStateTest, StatusTextsOfOneActionReachTheToastOnceWithTheLaterText)
{
    // Two texts set in one action reach the toast as one message. The later text wins.
    state->setStatusText ("first");
    state->setStatusText ("second");

    EXPECT_EQ (deliveredMessages(), 1);
    EXPECT_EQ (state->takeStatusText(), "second");
    // Taking the text empties it, so a second take returns an empty string.
    EXPECT_EQ (state->takeStatusText(), "") << "a text is shown once";

    state->setStatusText ({});
    EXPECT_EQ (deliveredMessages(), 1) << "even an empty text is announced";
}

TEST_F (AppStateTest, ChordToneFilterIsAlwaysAnnouncedAndClearedOnlyWhenSet)
{
    state->setChordToneFilter ({ "E" });
    // Setting the same filter twice is announced both times, and the reads count the two as one
    // message.
    state->setChordToneFilter ({ "E" });
    EXPECT_EQ (deliveredMessages(), 1);

    state->clearChordToneFilter();
    EXPECT_EQ (deliveredMessages(), 1);

    // Clearing an already empty filter sends nothing.
    state->clearChordToneFilter();
    EXPECT_EQ (deliveredMessages(), 0);
}

} // namespace harvane::test
