/*
 * Tests how recorded melody events become one note name per chord. pairMelodyEvents matches each
 * note-on with its release into spans, a velocity-0 note-on also counting as a release.
 * assignMelodyNotes lays the chords end to end by duration and gives each chord the
 * earliest-starting span that sounds inside it, spelled with flats when its flag is true and with
 * sharps otherwise. The AppState tests check that chord edits recompute these names through the
 * getMelodyEvents hook. They also check that clearing the progression erases the melody through
 * setMelodyEvents, and that undoing the clear restores it.
 */
#include "state/StateTestSupport.h"

#include "state/MelodyNotes.h"

namespace harvane::test
{

namespace
{
    /** One note as its two events. */
    std::vector<SavedMelodyEvent> note (int midi, double start, double end)
    {
        // The second event, with velocity 0 and on false, is the release.
        return { { start, true, midi, 100 }, { end, false, midi, 0 } };
    }

    std::vector<SavedMelodyEvent> melody (std::initializer_list<std::vector<SavedMelodyEvent>> notes)
    {
        std::vector<SavedMelodyEvent> events;

        for (const auto& n : notes)
            events.insert (events.end(), n.begin(), n.end());

        return events;
    }

    // Every chord is C, so only the durations vary; chord start times are the running sums of
    // these durations.
    std::vector<Chord> chordsLasting (const std::vector<float>& durations)
    {
        std::vector<Chord> chords;

        for (auto d : durations)
        {
            chords.push_back (chord ("C"));
            chords.back().duration = d;
        }

        return chords;
    }

    juce::StringArray melodyNotesOf (const std::vector<Chord>& chords)
    {
        return namesOf (chords, &Chord::melodyNote);
    }
}

TEST (MelodyNotes, EachChordTakesTheEarliestNoteSoundingWithinIt)
{
    struct Case
    {
        const char* name;
        std::vector<SavedMelodyEvent> events;
        std::vector<float> durations;
        juce::StringArray expected;
    };

    // A span sounds in a chord only if it overlaps the chord's inside; touching its edge is not
    // enough. In "touching the start only", G ends at beat 2, so the chord from 2 to 4 gets
    // nothing. In "a negative length goes back", the chords start at 0, 2 and 1, so the third
    // chord covers 1..3 and catches C, which lasts until 1.5. In "equal starts", the earlier
    // release wins the first chord and E alone reaches the second.
    const std::vector<Case> cases {
        { "a note per chord",        melody ({ note (60, 0, 2), note (64, 2, 4) }), { 2, 2 }, { "C", "E" } },
        { "two notes in one chord",  melody ({ note (60, 0, 2), note (64, 2, 4) }), { 4 },    { "C" } },
        { "a chord in a gap",        melody ({ note (60, 0, 2), note (64, 4, 6) }), { 2, 2, 2 }, { "C", "", "E" } },
        { "touching the start only", melody ({ note (67, 0, 2) }),                  { 2, 2 }, { "G", "" } },
        { "held across two chords",  melody ({ note (62, 1, 4) }),                  { 2, 2, 2 }, { "D", "D", "" } },
        { "the earliest start wins", melody ({ note (64, 1, 2), note (60, 0.5, 3) }), { 4 },  { "C" } },
        { "a long note closing last", melody ({ note (60, 0, 6), note (64, 1, 2) }), { 2, 2, 2 }, { "C", "C", "C" } },
        { "equal starts: first to close", melody ({ note (60, 0, 1), note (64, 0, 3) }), { 2, 2 }, { "C", "E" } },
        { "a negative length goes back", melody ({ note (60, 0, 1.5), note (64, 2, 4) }), { 2, -1, 2 }, { "C", "", "C" } },
        { "events out of order",     { { 2, false, 60, 0 }, { 0, true, 60, 90 } },  { 2 },    { "C" } },
        { "a note never released",   { { 0, true, 60, 90 } },                       { 2 },    { "" } },
        { "a release with no note",  { { 1, false, 60, 0 } },                       { 2 },    { "" } },
        { "an on with velocity 0 releases", { { 0, true, 60, 90 }, { 1, true, 60, 0 }, { 1.5, true, 64, 90 }, { 3, false, 64, 0 } }, { 1, 1, 1 }, { "C", "E", "E" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto chords = chordsLasting (c.durations);
        assignMelodyNotes (chords, c.events, false);
        EXPECT_EQ (melodyNotesOf (chords), c.expected);
    }
}

TEST (MelodyNotes, ANoteStruckAgainWhereItEndsStaysTwoNotes)
{
    // The release of the first C and the attack of the second share beat 2, listed attack first.
    const std::vector<SavedMelodyEvent> events { { 0, true, 60, 90 }, { 2, true, 60, 90 },
                                                 { 2, false, 60, 0 }, { 4, false, 60, 0 } };

    // The first C must close at the release on beat 2, and the attack on the same beat must open a
    // second span ending at 4.
    const auto spans = pairMelodyEvents (events);

    ASSERT_EQ (spans.size(), 2u);
    EXPECT_EQ (spans[0].start, 0.0);
    EXPECT_EQ (spans[0].end, 2.0);
    EXPECT_EQ (spans[1].start, 2.0);
    EXPECT_EQ (spans[1].end, 4.0);

    auto chords = chordsLasting ({ 2, 2 });
    assignMelodyNotes (chords, events, false);
    EXPECT_EQ (melodyNotesOf (chords), juce::StringArray ("C", "C"));
}

// The same pitch, 70, is spelled with a flat when the flag is true and with a sharp when it is
// false.
TEST (MelodyNotes, NamesFollowTheKeysAccidentals)
{
    auto chords = chordsLasting ({ 4 });

    assignMelodyNotes (chords, note (70, 0, 1), true);
    EXPECT_EQ (chords[0].melodyNote, "Bb");

    assignMelodyNotes (chords, note (70, 0, 1), false);
    EXPECT_EQ (chords[0].melodyNote, "A#");
}

//==============================================================================
TEST_F (AppStateTest, TimingEditsMoveTheMelodyNotesOfLaterChords)
{
    // C, E and G start at beats 0, 2 and 4. Each edit moves the chord start times against this
    // same melody, and the names must follow.
    const auto events = melody ({ note (60, 0, 2), note (64, 2, 4), note (67, 4, 6) });
    state->getMelodyEvents = [&] { return events; };
    startWith (chordsLasting ({ 2, 2, 2 }));
    // The chords now cover 0..2.5, 2.5..4.5 and 4.5..6.5, and each still holds the start of its
    // own note.
    state->setChordDuration (0, 2.5f);
    EXPECT_EQ (melodyNotesOf (state->progression), juce::StringArray ("C", "E", "G")) << "unchanged spans";

    // At 4 beats the first chord covers 0..4, so the second chord (4..6) gets G and the third
    // (6..8) gets nothing.
    state->setChordDuration (0, 4.0f);
    EXPECT_EQ (melodyNotesOf (state->progression), juce::StringArray ("C", "G", ""));

    // Removing the 4-beat chord shifts the remaining two back to 0..2 and 2..4.
    state->removeChord (0);
    EXPECT_EQ (melodyNotesOf (state->progression), juce::StringArray ("C", "E"));

    state->addChord (chord ("F"));
    EXPECT_EQ (melodyNotesOf (state->progression), juce::StringArray ("C", "E", "G"));

    state->moveChord (0, 2);
    EXPECT_EQ (melodyNotesOf (state->progression), juce::StringArray ("C", "E", "")) << "the 4-beat F now covers E and G";

    state->insertChord (0, chord ("D"));
    EXPECT_EQ (melodyNotesOf (state->progression), juce::StringArray ("C", "G", "", "")) << "a 4-beat chord in front";
}

// The session key override chooses the spelling: F major writes pitch 70 with a flat and E major
// with a sharp. updateMelodyNotes is called after each override to apply it.
TEST_F (AppStateTest, MelodyNotesAreSpelledInTheSessionKey)
{
    const auto events = note (70, 0, 4);
    state->getMelodyEvents = [&] { return events; };
    startWith ({ chord ("F"), chord ("C") });

    state->setKeyOverride (KeyInfo { "F", "major", 1.0 });
    state->updateMelodyNotes();
    EXPECT_EQ (state->progression[0].melodyNote, "Bb");

    state->setKeyOverride (KeyInfo { "E", "major", 1.0 });
    state->updateMelodyNotes();
    EXPECT_EQ (state->progression[0].melodyNote, "A#");
    EXPECT_TRUE (state->undoStack.empty()) << "recomputing is no edit";
}

// No getMelodyEvents hook is set, so neither updateMelodyNotes nor an edit changes an existing
// melodyNote.
TEST_F (AppStateTest, WithoutAMelodyHookMelodyNotesStayAsTheyAre)
{
    state->progression[0].melodyNote = "G";

    state->updateMelodyNotes();
    state->addChord (chord ("F"));

    EXPECT_EQ (state->progression[0].melodyNote, "G");
}

//==============================================================================
TEST_F (AppStateTest, ClearingEmptiesTheSessionAndUndoBringsTheMelodyBack)
{
    auto recorded = melody ({ note (60, 0, 2) });
    int resets = 0;
    state->getMelodyEvents = [&] { return recorded; };
    state->setMelodyEvents = [&] (const std::vector<SavedMelodyEvent>& events) { recorded = events; };
    state->onProgressionReset = [&] { ++resets; };
    state->keyChanges.push_back ({ state->progression[0].id.toString(), { "G", "major", 1.0 } });
    state->activeId = "0123";
    state->setKeyOverride (KeyInfo { "A", "minor", 1.0 });
    state->setMeter (6, 8);
    // Drains the messages the setup queued, so that the count after clearing covers the clear
    // alone.
    deliveredMessages();

    state->clearProgression();

    EXPECT_TRUE (state->progression.empty());
    EXPECT_TRUE (state->keyChanges.empty());
    EXPECT_TRUE (state->activeId.isEmpty());
    EXPECT_TRUE (recorded.empty());
    EXPECT_EQ (resets, 1);
    EXPECT_EQ (state->keyOverride->root, "A") << "key and meter stay";
    EXPECT_EQ (state->meterNum, 6);
    EXPECT_EQ (deliveredMessages(), 1);

    state->undo();
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Am"));
    EXPECT_EQ (state->keyChanges.size(), 1u);
    ASSERT_EQ (recorded.size(), 2u);
    EXPECT_EQ (recorded[0].note, 60);

    // Redo erases the melody again and a second undo restores it, so the melody travels with the
    // clear in both directions.
    state->redo();
    EXPECT_TRUE (state->progression.empty());
    EXPECT_TRUE (recorded.empty());

    state->undo();
    EXPECT_EQ (recorded.size(), 2u);
    EXPECT_EQ (resets, 1) << "undo is not a reset";
}

// add, undo and redo of an ordinary chord edit never call setMelodyEvents; only a clear carries
// the melody in its undo step.
TEST_F (AppStateTest, UndoingAnOrdinaryEditLeavesTheMelodyAlone)
{
    auto recorded = melody ({ note (60, 0, 2) });
    int melodyWrites = 0;
    state->getMelodyEvents = [&] { return recorded; };
    state->setMelodyEvents = [&] (const std::vector<SavedMelodyEvent>& events) { recorded = events; ++melodyWrites; };

    state->addChord (chord ("F"));
    state->undo();
    state->redo();

    EXPECT_EQ (melodyWrites, 0);
}

} // namespace harvane::test
