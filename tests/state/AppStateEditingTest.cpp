/*
 * Tests AppState's editing methods through the AppStateTest fixture, which starts from the
 * progression C, Am unless a test calls startWith. Each test applies one edit or a small sequence
 * of edits, then checks the progression, its ties, key changes, status text, undo and redo stacks,
 * and how many messages were delivered. A bare deliveredMessages() call comes before the step
 * being measured, so the later count covers only that step. The helpers build a four-chord
 * progression, tie chords, and turn chords and key changes into strings, so a failed comparison
 * shows which field differs.
 */
#include "state/StateTestSupport.h"

#include "state/EffectiveKey.h"
#include "theory/NoteNames.h"

#include <cmath>
#include <limits>

namespace harvane::test
{

namespace
{
    // Four untied chords, A B C D, are the base most tests start from; the index-based cases refer
    // to positions 0 to 3 of this list.
    std::vector<Chord> abcd()
    {
        return { chord ("A"), chord ("B"), chord ("C"), chord ("D") };
    }

    // Collects the tie flags in order, so a whole progression's ties compare as one vector, such
    // as { false, true, true, true }.
    std::vector<bool> tiesOf (const std::vector<Chord>& chords)
    {
        std::vector<bool> ties;

        for (const auto& c : chords)
            ties.push_back (c.tied);

        return ties;
    }

    // Starts at index 1 because the first chord has nothing to tie to; the "tie the first chord"
    // case below shows setting it changes nothing.
    void tieAll (std::vector<Chord>& chords)
    {
        for (size_t i = 1; i < chords.size(); ++i)
            chords[i].tied = true;
    }

    /** What undo must bring back of each chord beyond its sound: identity, text, timing, tie
        and melody note. */
    juce::StringArray undoVisibleStateOf (const std::vector<Chord>& chords)
    {
        juce::StringArray described;

        // One string per chord joins its id, display, duration, tie and melody note, so undo must
        // restore every one of these fields for the arrays to match.
        for (const auto& c : chords)
            described.add (chordIdText (c) + " " + c.display + " " + juce::String (c.duration)
                           + (c.tied ? " tied " : " ") + c.melodyNote);

        return described;
    }

    // Each change is written as the id of the chord it follows plus the key's name, so a
    // comparison checks both the anchor and the key.
    juce::StringArray keyChangesOf (const std::vector<KeyChange>& changes)
    {
        juce::StringArray described;

        for (const auto& change : changes)
            described.add (change.afterChordId + " " + change.key.getDisplayName());

        return described;
    }
}

//==============================================================================
TEST_F (AppStateTest, AddingAChordAppendsItAndSaysSo)
{
    // Selection and chord-tone filter are set first so the test can show that adding a chord
    // clears both; the bare deliveredMessages() call discards what these setters sent.
    state->setSelectedChordIndex (0);
    state->setChordToneFilter ({ "E" });
    deliveredMessages();

    state->addChord (chord ("F"));

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Am", "F"));
    EXPECT_EQ (state->takeStatusText(), "F added");
    EXPECT_FALSE (state->selectedChordIndex.has_value());
    EXPECT_TRUE (state->chordToneFilter.isEmpty());
    EXPECT_EQ (state->undoStack.size(), 1u);
    EXPECT_EQ (deliveredMessages(), 1);
}

TEST_F (AppStateTest, EveryEditIsUndoneAndRedoneAsOneStep)
{
    struct Case { const char* name; std::function<void()> edit; };

    // Every kind of edit, each run on a fresh A B C D that carries an E minor key change on A, so
    // undo and redo must restore key changes as well as chords.
    const std::vector<Case> cases {
        { "add",          [&] { state->addChord (chord ("E")); } },
        { "insert",       [&] { state->insertChord (1, chord ("E", "min")); } },
        { "update",       [&] { state->updateChord (state->progression[2].id, chord ("F#", "dim")); } },
        { "remove",       [&] { state->removeChord (0); } },
        { "move",         [&] { state->moveChord (3, 0); } },
        { "tie",          [&] { state->setChordTied (2, true); } },
        { "duration",     [&] { state->setChordDuration (1, 2.0f); } },
        { "octave",       [&] { state->setChordOctave (1, -1); } },
        { "inversion",    [&] { state->setChordInversion (1, 2); } },
        { "append",       [&] { state->appendChords ({ chord ("E"), chord ("F") }); } },
        { "replace",      [&] { state->replaceProgression ({ chord ("E") }); } },
        { "replace from", [&] { state->replaceChordsFrom (state->progression[1].id, { chord ("E") }); } },
        { "clear",        [&] { state->clearProgression(); } },
        { "key change",   [&] { state->addKeyChange (chordIdText (state->progression[1]), { "G", "major", 1.0 }); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startWith (abcd());
        state->keyChanges.push_back ({ chordIdText (state->progression[0]), { "E", "minor", 1.0 } });

        // The snapshots copy the progression and key changes by value before and after the edit,
        // giving undo and redo a target to match.
        UndoSnapshot before;
        before.progression = state->progression;
        before.keyChanges = state->keyChanges;
        c.edit();
        UndoSnapshot after;
        after.progression = state->progression;
        after.keyChanges = state->keyChanges;
        // An edit, its undo and its redo each deliver exactly one message.
        EXPECT_EQ (deliveredMessages(), 1);

        state->undo();
        EXPECT_EQ (deliveredMessages(), 1);
        EXPECT_EQ (state->progression, before.progression);
        EXPECT_EQ (undoVisibleStateOf (state->progression), undoVisibleStateOf (before.progression));
        EXPECT_EQ (keyChangesOf (state->keyChanges), keyChangesOf (before.keyChanges));

        state->redo();
        EXPECT_EQ (deliveredMessages(), 1);
        EXPECT_EQ (state->progression, after.progression);
        EXPECT_EQ (undoVisibleStateOf (state->progression), undoVisibleStateOf (after.progression));
        EXPECT_EQ (keyChangesOf (state->keyChanges), keyChangesOf (after.keyChanges));
    }
}

TEST_F (AppStateTest, ElevenEditsKeepTenUndoSteps)
{
    startWith ({});

    // Eleven adds from an empty progression, but only ten undo steps are kept, so the oldest step
    // (back to empty) is dropped.
    for (int i = 0; i < 11; ++i)
        state->addChord (chord (noteNameForPitchClass (i)));

    EXPECT_EQ (state->undoStack.size(), 10u);

    for (int i = 0; i < 10; ++i)
        state->undo();

    // After ten undos one chord remains; the eleventh undo finds nothing, sends no message and
    // leaves all ten redo steps.
    EXPECT_EQ (state->progression.size(), 1u) << "the state after the first edit";
    deliveredMessages();

    state->undo();
    EXPECT_EQ (state->progression.size(), 1u);
    EXPECT_EQ (deliveredMessages(), 0);
    EXPECT_EQ (state->redoStack.size(), 10u);
}

TEST_F (AppStateTest, AnEditAfterUndoLeavesNothingToRedo)
{
    state->addChord (chord ("F"));
    state->undo();
    // A new edit after an undo empties the redo stack, so the redo below leaves C, Am, G and sends
    // nothing.
    state->addChord (chord ("G"));
    deliveredMessages();

    state->redo();

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Am", "G"));
    EXPECT_EQ (deliveredMessages(), 0);
}

TEST_F (AppStateTest, UndoClearsTheSelectionButNotTheKeyOrMeter)
{
    state->addChord (chord ("F"));
    state->setKeyOverride (KeyInfo { "F", "major", 1.0 });
    state->setMeter (3, 4);
    state->setSelectedChordIndex (2);

    // Undo restores the progression only; the key override and meter set after the add survive,
    // while the selection is cleared.
    state->undo();

    EXPECT_EQ (state->keyOverride->root, "F");
    EXPECT_EQ (state->meterNum, 3);
    EXPECT_FALSE (state->selectedChordIndex.has_value());
}

//==============================================================================
TEST_F (AppStateTest, InsertingClampsThePositionAndUntiesTheNeighbours)
{
    struct Case { int index; juce::StringArray expected; std::vector<bool> ties; };

    // Index -4 clamps to 0: E goes first and loses its own tie, and A, now after E, is untied.
    // Index 2 places E between B and C, and both E and C become untied. Index 99 clamps to the
    // end: E is untied and D keeps its tie.
    const std::vector<Case> cases {
        { -4, { "E", "A", "B", "C", "D" }, { false, false, true, true, true } },
        { 2,  { "A", "B", "E", "C", "D" }, { false, true, false, false, true } },
        { 99, { "A", "B", "C", "D", "E" }, { false, true, true, true, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        auto chords = abcd();
        tieAll (chords);
        startWith (chords);

        auto inserted = chord ("E");
        inserted.tied = true;
        state->insertChord (c.index, inserted);

        EXPECT_EQ (displaysOf (state->progression), c.expected);
        EXPECT_EQ (tiesOf (state->progression), c.ties);
        EXPECT_EQ (state->takeStatusText(), "E added");
    }
}

TEST_F (AppStateTest, MovingAChordUntiesEveryChordWhosePredecessorChanged)
{
    auto chords = abcd();
    tieAll (chords);
    startWith (chords);

    // Moving A from 0 to 2 gives B C A D. B is now first, so it is untied. C still follows B and
    // keeps its tie. A and D have new predecessors, so both are untied.
    state->moveChord (0, 2);

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("B", "C", "A", "D"));
    EXPECT_EQ (tiesOf (state->progression), (std::vector<bool> { false, true, false, false }));
}

TEST_F (AppStateTest, MovingAChordToItsOwnPlaceChangesNothingButIsStillAnEdit)
{
    auto chords = abcd();
    tieAll (chords);
    startWith (chords);
    state->setSelectedChordIndex (1);
    deliveredMessages();

    // A move to the same index still counts as an edit: it pushes an undo step, sends a message
    // and clears the selection, while the ties stay as they were.
    state->moveChord (1, 1);

    EXPECT_EQ (tiesOf (state->progression), (std::vector<bool> { false, true, true, true }));
    EXPECT_EQ (state->undoStack.size(), 1u);
    EXPECT_FALSE (state->selectedChordIndex.has_value());
    EXPECT_EQ (deliveredMessages(), 1);
}

TEST_F (AppStateTest, KeyChangesTravelWithTheirChordWhenItMoves)
{
    startWith (abcd());
    const auto bId = chordIdText (state->progression[1]);
    state->keyChanges.push_back ({ bId, { "G", "major", 1.0 } });

    // After the move the order is A C D B; B's G major change moves with it, so index 2 still has
    // the overall key and index 3 is in G.
    state->moveChord (1, 3);

    EXPECT_EQ (chordIdText (state->progression[3]), bId);
    EXPECT_EQ (state->getKeyAtChord (2).root, state->getEffectiveKey().root);
    EXPECT_EQ (state->getKeyAtChord (3).root, "G");
}

TEST_F (AppStateTest, RemovingAChordTakesItsKeyChangeAndUntiesItsFollower)
{
    auto chords = abcd();
    tieAll (chords);
    startWith (chords);
    state->keyChanges.push_back ({ chordIdText (state->progression[1]), { "G", "major", 1.0 } });
    state->keyChanges.push_back ({ chordIdText (state->progression[2]), { "D", "major", 1.0 } });

    // Removing B deletes its G change and unties C, whose predecessor changed; D keeps its tie,
    // and the D major change on C survives.
    state->removeChord (1);

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("A", "C", "D"));
    EXPECT_EQ (tiesOf (state->progression), (std::vector<bool> { false, false, true }));
    ASSERT_EQ (state->keyChanges.size(), 1u);
    EXPECT_EQ (state->keyChanges[0].key.root, "D");
}

TEST_F (AppStateTest, EditsThatFindNothingToDoLeaveNoTrace)
{
    struct Case { const char* name; std::function<void()> edit; };

    // Each case is an out-of-range index, an unchanged value, a non-positive or non-finite
    // duration, or an empty history; the original duration is 4, and none of these may push an
    // undo step or send a message.
    const std::vector<Case> cases {
        { "remove beyond the end",   [&] { state->removeChord (4); } },
        { "remove negative",         [&] { state->removeChord (-1); } },
        { "move from outside",       [&] { state->moveChord (4, 0); } },
        { "move to outside",         [&] { state->moveChord (0, -1); } },
        { "tie the first chord",     [&] { state->setChordTied (0, true); } },
        { "tie unchanged",           [&] { state->setChordTied (1, false); } },
        { "same duration",           [&] { state->setChordDuration (1, 4.0f); } },
        { "zero duration",           [&] { state->setChordDuration (1, 0.0f); } },
        { "negative duration",       [&] { state->setChordDuration (1, -2.0f); } },
        { "not-a-number duration",   [&] { state->setChordDuration (1, std::numeric_limits<float>::quiet_NaN()); } },
        { "infinite duration",       [&] { state->setChordDuration (1, std::numeric_limits<float>::infinity()); } },
        { "octave already clamped",  [&] { state->setChordOctave (1, 0); } },
        { "inversion unchanged",     [&] { state->setChordInversion (1, 0); } },
        { "append nothing",          [&] { state->appendChords ({}); } },
        { "update an unknown chord", [&] { state->updateChord (juce::Uuid(), chord ("E")); } },
        { "remove an absent key change", [&] { state->removeKeyChange (chordIdText (state->progression[0])); } },
        { "undo with no history",    [&] { state->undo(); } },
        { "redo with no history",    [&] { state->redo(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startWith (abcd());

        c.edit();

        EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("A", "B", "C", "D"));
        EXPECT_FLOAT_EQ (state->progression[1].duration, 4.0f);
        EXPECT_TRUE (state->undoStack.empty());
        EXPECT_EQ (deliveredMessages(), 0);
    }
}

TEST_F (AppStateTest, OctaveIsKeptWithinTwoEitherWay)
{
    // 5 clamps to 2; setting 2 again changes nothing and adds no undo step; -9 clamps to -2.
    state->setChordOctave (0, 5);
    EXPECT_EQ (state->progression[0].octave, 2);

    state->setChordOctave (0, 2);
    EXPECT_EQ (state->undoStack.size(), 1u);

    state->setChordOctave (0, -9);
    EXPECT_EQ (state->progression[0].octave, -2);
}

TEST_F (AppStateTest, UpdatingAChordKeepsItsIdentityAndTie)
{
    auto chords = abcd();
    tieAll (chords);
    startWith (chords);
    const auto id = state->progression[2].id;

    auto edited = chord ("C", "min7");
    edited.duration = 2.0f;
    // The edited chord comes with its own new id; the slot keeps its id and tie but takes the new
    // display and duration.
    state->updateChord (id, edited);

    EXPECT_EQ (state->progression[2].id, id);
    EXPECT_TRUE (state->progression[2].tied);
    EXPECT_EQ (state->progression[2].display, "Cm7");
    EXPECT_FLOAT_EQ (state->progression[2].duration, 2.0f);
    EXPECT_EQ (state->takeStatusText(), "Cm7 updated");
}

TEST_F (AppStateTest, AppendingChordsCountsThemInTheStatus)
{
    // The status uses the singular for one chord and the plural from two up.
    state->appendChords ({ chord ("F") });
    EXPECT_EQ (state->takeStatusText(), "1 chord added");

    state->appendChords ({ chord ("F"), chord ("G"), chord ("C") });
    EXPECT_EQ (state->takeStatusText(), "3 chords added");
    EXPECT_EQ (state->progression.size(), 6u);
}

TEST_F (AppStateTest, DetectedChordsReplaceTheProgressionAndItsKeyChanges)
{
    state->keyChanges.push_back ({ chordIdText (state->progression[0]), { "G", "major", 1.0 } });
    state->activeId = "0123";
    // activeId and a key override are set first so the test shows that replaceProgression clears
    // activeId and key changes but keeps the override.
    state->setKeyOverride (KeyInfo { "D", "minor", 1.0 });

    state->replaceProgression ({ chord ("D", "min"), chord ("A", "7") });

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("Dm", "A7"));
    EXPECT_TRUE (state->keyChanges.empty());
    EXPECT_TRUE (state->activeId.isEmpty());
    EXPECT_EQ (state->keyOverride->root, "D") << "the key stays for the workflow to set";
    EXPECT_EQ (state->takeStatusText(), "Chords detected");
}

TEST_F (AppStateTest, ReanalysisReplacesThePreviouslyAnalysedChords)
{
    startWith (abcd());
    state->keyChanges.push_back ({ chordIdText (state->progression[0]), { "G", "major", 1.0 } });
    state->keyChanges.push_back ({ chordIdText (state->progression[2]), { "D", "major", 1.0 } });
    const auto replacement = std::vector<Chord> { chord ("E"), chord ("F") };

    // Everything from B onward is replaced, so C and D go, along with the D major change on C; the
    // G change on A stays, and the returned id is the first new chord's.
    const auto firstNew = state->replaceChordsFrom (state->progression[1].id, replacement);

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("A", "E", "F"));
    EXPECT_EQ (firstNew, replacement.front().id);
    ASSERT_EQ (state->keyChanges.size(), 1u) << "the change after the replaced C is gone";
    EXPECT_EQ (state->keyChanges[0].key.root, "G");

    // Replacing with an empty list removes everything from B onward, yet the call still returns a
    // non-null id.
    const auto fresh = state->replaceChordsFrom (state->progression[1].id, {});
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("A"));
    EXPECT_FALSE (fresh.isNull());
}

TEST_F (AppStateTest, ReanalysisFromAChordNoLongerThereChangesNothing)
{
    startWith (abcd());

    const auto unknown = juce::Uuid();
    // For an id not in the progression nothing changes, no undo step or message appears, and the
    // returned id matches no chord.
    const auto result = state->replaceChordsFrom (unknown, { chord ("E") });

    EXPECT_NE (result, unknown);
    EXPECT_FALSE (std::any_of (state->progression.begin(), state->progression.end(),
                               [&] (const Chord& c) { return c.id == result; }));
    EXPECT_EQ (state->progression.size(), 4u);
    EXPECT_TRUE (state->undoStack.empty());
    EXPECT_EQ (deliveredMessages(), 0);
}

} // namespace harvane::test
