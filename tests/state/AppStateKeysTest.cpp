/*
 * Tests how the app state handles keys and meter: key changes placed after a chord, the key
 * override chosen by hand, transposing the whole progression to a new key, and setting the meter.
 * Each test acts on the state object from the AppStateTest fixture. It then checks the
 * progression, the key changes, the override, the undo stack and the number of delivered messages.
 * Transposition tests also undo and redo, to check that the chords, the key changes and the
 * override return together as one step.
 */
#include "state/StateTestSupport.h"

#include "state/EffectiveKey.h"
#include "theory/RomanNumerals.h"

namespace harvane::test
{

namespace
{
    // Builds C, Am, F, G, which the cases below treat as C major. Transposing it to D therefore
    // moves every root up two semitones: C to D, A to B, F to G, G to A.
    std::vector<Chord> cAmFG()
    {
        return { chord ("C"), chord ("A", "min"), chord ("F"), chord ("G") };
    }
}

//==============================================================================
TEST_F (AppStateTest, ModulatingAfterAChordThatHasAKeyChangeReplacesIt)
{
    // Key changes are stored against the text of the chord id they follow. The same text is used
    // to replace a change and to look it up.
    const auto afterC = chordIdText (state->progression[0]);
    state->addKeyChange (afterC, key ("G"));
    EXPECT_EQ (state->takeStatusText(), "Modulated to G major");

    // A second change after the same chord replaces the first instead of adding a second entry. It
    // is still pushed as its own undo step, so one undo brings G back.
    state->addKeyChange (afterC, key ("E", "minor"));

    ASSERT_EQ (state->keyChanges.size(), 1u);
    EXPECT_EQ (state->keyChanges[0].key.getDisplayName(), "E minor");
    EXPECT_EQ (state->takeStatusText(), "Modulated to E minor");
    EXPECT_EQ (state->undoStack.size(), 2u);
    // The two edits reach listeners as one delivered message.
    EXPECT_EQ (deliveredMessages(), 1);

    state->undo();
    EXPECT_EQ (state->findKeyChange (afterC)->key.root, "G");
}

TEST_F (AppStateTest, RemovingAKeyChangeTakesEveryChangeAfterThatChord)
{
    const auto afterC = chordIdText (state->progression[0]);
    const auto afterAm = chordIdText (state->progression[1]);
    // Two entries for the same chord are set directly. This checks that removal drops every change
    // after that chord, not only the first match.
    state->keyChanges = { { afterC, key ("G") }, { afterAm, key ("D") }, { afterC, key ("F") } };

    state->removeKeyChange (afterC);

    ASSERT_EQ (state->keyChanges.size(), 1u);
    EXPECT_EQ (state->keyChanges[0].afterChordId, afterAm);
    EXPECT_EQ (state->findKeyChange (afterC), nullptr);
    EXPECT_EQ (state->undoStack.size(), 1u);
}

TEST_F (AppStateTest, SettingTheKeyIsAlwaysAnnouncedAndNeverUndone)
{
    state->setKeyOverride (key ("D"));
    EXPECT_EQ (deliveredMessages(), 1);
    // Setting the same override again is still announced. The count is taken since the last read,
    // so it shows 1 again.
    state->setKeyOverride (key ("D"));
    EXPECT_EQ (deliveredMessages(), 1);

    state->setKeyOverride (std::nullopt);
    EXPECT_FALSE (state->keyOverride.has_value());
    EXPECT_TRUE (state->undoStack.empty());
}

//==============================================================================
TEST_F (AppStateTest, TransposingRenamesEveryChordForTheNewKey)
{
    struct Case { KeyInfo target; juce::StringArray expected; };

    // Each expected list is written in the target key's own spelling: F major gives Bb and Dm, and
    // Gb major gives Ebm, B and Db. For A minor the roots move by the tonic distance from C to A,
    // which is nine semitones: C to A, A to F#, F to D, G to E.
    const std::vector<Case> cases {
        { key ("D"),  { "D", "Bm", "G", "A" } },
        { key ("F"),  { "F", "Dm", "Bb", "C" } },
        { key ("Gb"), { "Gb", "Ebm", "B", "Db" } },
        { key ("G"),  { "G", "Em", "C", "D" } },
        { key ("A", "minor"), { "A", "F#m", "D", "E" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target.getDisplayName());
        startWith (cAmFG());
        // Clearing the override makes each case start from the key detected from the chords.
        state->keyOverride.reset();

        state->transposeToKey (c.target);

        EXPECT_EQ (displaysOf (state->progression), c.expected);
        EXPECT_EQ (state->keyOverride->getDisplayName(), c.target.getDisplayName());
        EXPECT_EQ (deliveredMessages(), 1);
    }
}

TEST_F (AppStateTest, UndoingATranspositionBringsBackTheChordsAndTheKey)
{
    startWith (cAmFG());
    state->addChord (chord ("C"));
    const auto afterAm = chordIdText (state->progression[1]);
    state->addKeyChange (afterAm, key ("A", "minor"));
    state->setSelectedChordIndex (2);

    state->transposeToKey (key ("D"));
    EXPECT_EQ (state->selectedChordIndex, std::optional<int> (2)) << "transposing keeps the selection";
    // The key change after Am moves by the same two semitones as the chords, from A to B.
    EXPECT_EQ (state->findKeyChange (afterAm)->key.root, "B");

    state->undo();
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Am", "F", "G", "C"));
    EXPECT_EQ (state->findKeyChange (afterAm)->key.root, "A");
    EXPECT_FALSE (state->keyOverride.has_value()) << "back to the detected key";
    EXPECT_EQ (state->getEffectiveKey().root, "C");

    state->redo();
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("D", "Bm", "G", "A", "D"));
    EXPECT_EQ (state->keyOverride->root, "D");

    // The first undo reverts the transposition and the second reverts the added key change. The
    // added C chord stays.
    state->undo();
    state->undo();
    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Am", "F", "G", "C"));
    EXPECT_TRUE (state->keyChanges.empty()) << "the edit before the transposition is undone next";
    EXPECT_FALSE (state->keyOverride.has_value());
}

TEST_F (AppStateTest, UndoingAnEditAfterATranspositionKeepsTheNewKey)
{
    startWith (cAmFG());
    state->transposeToKey (key ("D"));
    state->addChord (chord ("E", "min"));

    state->undo();

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("D", "Bm", "G", "A"));
    EXPECT_EQ (state->keyOverride->root, "D");
}

// The tonic stays C, so no chord name changes. Only chords that already carry a numeral get it
// read again in C minor. The stale text is replaced, and an empty numeral stays empty.
TEST_F (AppStateTest, TransposingToTheSameTonicOnlyRereadsTheNumerals)
{
    auto chords = cAmFG();
    chords[0].numeral = "I";
    chords[1] = chord ("Eb");
    chords[1].numeral = "stale";
    startWith (chords);

    state->transposeToKey (key ("C", "minor"));

    EXPECT_EQ (displaysOf (state->progression), juce::StringArray ("C", "Eb", "F", "G"));
    EXPECT_EQ (state->progression[0].numeral, "I");
    EXPECT_EQ (state->progression[1].numeral, analyzeChordInKey (chord ("Eb"), key ("C", "minor")).numeral);
    EXPECT_TRUE (state->progression[2].numeral.isEmpty()) << "chords without a numeral keep none";
    EXPECT_EQ (state->keyOverride->mode, "minor");
    // Even without a pitch change, rereading the numerals is one undoable step.
    EXPECT_EQ (state->undoStack.size(), 1u);
}

// Gb major and F# major share every pitch, so only the spelling changes. Roots, the upper root,
// the melody note and the key change are all respelled. The slash bass F is already natural, so it
// stays F.
TEST_F (AppStateTest, AnEnharmonicChangeOfKeyRespellsEverythingInOneUndoableStep)
{
    auto slash = chord ("Db");
    slash.bass = "F";
    slash.display = "Db/F";
    auto poly = Chord ("Gb", "maj", {}, "Ab | Gb");
    poly.upperRoot = "Ab";
    poly.upperQuality = "maj";
    auto withMelody = chord ("Eb", "min");
    withMelody.melodyNote = "Bb";
    withMelody.numeral = "vi";

    startWith ({ chord ("Gb"), withMelody, chord ("B"), slash, poly });
    state->keyOverride = key ("Gb");
    const auto afterB = chordIdText (state->progression[2]);
    state->keyChanges.push_back ({ afterB, key ("Eb", "minor") });
    const auto before = displaysOf (state->progression);

    state->transposeToKey (key ("F#"));

    const juce::StringArray respelled { "F#", "D#m", "B", "C#/F", "G# | F#" };
    EXPECT_EQ (displaysOf (state->progression), respelled);
    EXPECT_EQ (state->progression[1].melodyNote, "A#");
    EXPECT_EQ (state->progression[1].numeral, "vi");
    EXPECT_EQ (state->progression[3].bass, "F");
    EXPECT_EQ (state->progression[4].upperRoot, "G#");
    EXPECT_EQ (state->findKeyChange (afterB)->key.getDisplayName(), "D# minor");
    EXPECT_EQ (state->keyOverride->root, "F#");
    EXPECT_EQ (deliveredMessages(), 1);

    state->undo();
    EXPECT_EQ (displaysOf (state->progression), before);
    EXPECT_EQ (state->progression[1].melodyNote, "Bb");
    EXPECT_EQ (state->findKeyChange (afterB)->key.root, "Eb");
    EXPECT_EQ (state->keyOverride->root, "Gb");

    state->redo();
    EXPECT_EQ (displaysOf (state->progression), respelled);
    EXPECT_EQ (state->keyOverride->root, "F#");
}

// In the first case Cb becomes B while Gb and Db keep their names. In the second case the tonic
// name does not change, so no chord is renamed, even where C minor would spell it differently.
TEST_F (AppStateTest, OnlyANewTonicNameRespellsWhenNoPitchMoves)
{
    struct Case
    {
        const char* description;
        std::optional<KeyInfo> start;
        std::vector<Chord> chords;
        KeyInfo target;
        juce::StringArray expected;
    };

    const std::vector<Case> cases {
        { "a key found as F# major, chosen by hand as Gb major", std::nullopt,
          { chord ("Gb"), chord ("Cb"), chord ("Db"), chord ("Gb") }, key ("Gb"), { "Gb", "B", "Db", "Gb" } },
        { "C major to C minor keeps every name, even those the new key would write otherwise", key ("C"),
          { chord ("C"), chord ("D#"), chord ("A#"), chord ("C") }, key ("C", "minor"), { "C", "D#", "A#", "C" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        startWith (c.chords);
        state->keyOverride = c.start;

        state->transposeToKey (c.target);

        EXPECT_EQ (displaysOf (state->progression), c.expected);
        EXPECT_EQ (state->keyOverride->getDisplayName(), c.target.getDisplayName());
    }
}

// Moving from C to F shifts every pitch up five semitones, so melody note B becomes E. The stored
// numeral V stays, because G's degree relation to C is the same as C's to F.
TEST_F (AppStateTest, TransposingMovesMelodyNotesAndStoredNumerals)
{
    auto chords = cAmFG();
    chords[3].numeral = "V";
    chords[3].melodyNote = "B";
    startWith (chords);

    state->transposeToKey (key ("F"));

    EXPECT_EQ (state->progression[3].numeral, "V");
    EXPECT_EQ (state->progression[3].melodyNote, "E");
}

// With no chords there is nothing to undo, so only the override is set. The change is still
// announced.
TEST_F (AppStateTest, TransposingAnEmptyProgressionOnlySetsTheKey)
{
    startWith ({});

    state->transposeToKey (key ("E"));

    EXPECT_EQ (state->keyOverride->root, "E");
    EXPECT_TRUE (state->undoStack.empty());
    EXPECT_EQ (deliveredMessages(), 1);
}

//==============================================================================
TEST_F (AppStateTest, AMeterNeedsBothParts)
{
    // The cases run in order on one state, so each message count depends on the case before it.
    // Repeating 7/8 sends nothing. 0/4 clears both parts to 0/0 and is announced. 3/-4 arrives
    // while the meter is already 0/0, so it leaves it there silently.
    struct Case { int num, den; int expectedNum, expectedDen; int messages; };

    const std::vector<Case> cases {
        { 7, 8, 7, 8, 1 },
        { 7, 8, 7, 8, 0 },
        { 0, 4, 0, 0, 1 },
        { 3, -4, 0, 0, 0 },
        { 5, 4, 5, 4, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.num) + "/" + juce::String (c.den));
        state->setMeter (c.num, c.den);
        EXPECT_EQ (state->meterNum, c.expectedNum);
        EXPECT_EQ (state->meterDen, c.expectedDen);
        EXPECT_EQ (deliveredMessages(), c.messages);
    }

    // Meter changes never go on the undo stack.
    EXPECT_TRUE (state->undoStack.empty());
}

} // namespace harvane::test
