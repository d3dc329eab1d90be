/*
 * Tests the session tree that AppState writes for a host and reads back. Each test either builds a
 * state, writes it with writePluginState and reads it into a second model built on the same
 * library file, or hands readPluginState a tree made by hand. The checks cover the stored shape,
 * how missing or out-of-range values are read, and the cases where reading changes nothing. The
 * fixture's state already holds two chords and one saved entry.
 */
#include "state/StateTestSupport.h"

#include "state/PersistenceTestSupport.h"

namespace harvane::test
{

class SessionTreeTest  : public AppStateTest
{
protected:
    /** A second model, as a host builds when it reopens a project. */
    std::unique_ptr<AppState> reopened()
    {
        // Shares the library file of the first model, so the active saved entry it names can still
        // be found after reading.
        return std::make_unique<AppState> (state->getLibraryFile());
    }
};

TEST_F (SessionTreeTest, TheSessionComesBackWhenTheProjectIsReopened)
{
    state->setViewMode ("strength");
    state->setFilter ("distant");
    state->openVoicingEnabled = true;
    state->equalVoices = true;
    state->dupBass = true;
    state->dupBassOct = 2;
    state->voiceLeading = true;
    state->setKeyboardTriggerEnabled (true);
    state->setTriggerRootNote ("D2");
    state->setChordVelocity (90);
    state->setMelodyVelocity (70);
    // The score is not stored: the override comes back with score 1.0, not 0.4.
    state->setKeyOverride (KeyInfo { "E", "minor", 0.4 });
    state->setMeter (5, 4);

    Chord tied ("A", "min7", { "9" }, {});
    tied.tied = true;
    tied.melodyNote = "B";
    tied.duration = 1.5f;
    tied.octave = -2;
    tied.inversion = 1;
    tied.type = "modal";
    tied.numeral = "ii7";
    tied.bass = "G";
    tied.upperRoot = "E";
    tied.upperQuality = "min";
    state->addChord (tied);
    // Index 1 is the fixture's second chord, so the added chord lands at index 2. This key
    // change's score also reads back as 1.0.
    state->addKeyChange (state->progression[1].id.toString(), KeyInfo { "G", "major", 0.3 });
    // Saving sets activeId, which the reopened model must restore and find in the shared library.
    state->saveProgressionAs ("Active", {});

    auto tree = state->writePluginState();
    auto other = reopened();
    other->readPluginState (tree);

    EXPECT_EQ (other->viewMode, "strength");
    EXPECT_EQ (other->filter, "distant");
    EXPECT_EQ (other->activeId, state->activeId);
    EXPECT_TRUE (other->openVoicingEnabled && other->equalVoices && other->dupBass && other->keyboardTriggerEnabled);
    EXPECT_EQ (other->dupBassOct, 2);
    EXPECT_TRUE (other->voiceLeading) << "the voice-leading option is part of the session";
    EXPECT_EQ (other->triggerRootNote, "D2");
    EXPECT_EQ (other->chordVelocity, 90);
    EXPECT_EQ (other->melodyVelocity, 70);
    ASSERT_TRUE (other->keyOverride.has_value());
    EXPECT_EQ (other->keyOverride->root, "E");
    EXPECT_EQ (other->keyOverride->mode, "minor");
    EXPECT_EQ (other->keyOverride->score, 1.0);
    EXPECT_EQ (other->meterNum, 5);
    EXPECT_EQ (other->meterDen, 4);

    expectSameChords (other->progression, state->progression);

    // Index 2, after the fixture's two chords.
    const auto& back = other->progression[2];
    EXPECT_EQ (back.display, "Am9");
    EXPECT_TRUE (back.tied);
    EXPECT_EQ (back.melodyNote, "B");
    EXPECT_EQ (back.duration, 1.5f);
    EXPECT_EQ (back.octave, -2);
    EXPECT_EQ (back.inversion, 1);

    ASSERT_EQ (other->keyChanges.size(), 1u);
    EXPECT_EQ (other->keyChanges[0].afterChordId, state->progression[1].id.toString());
    EXPECT_EQ (other->keyChanges[0].key.score, 1.0);
    EXPECT_TRUE (other->hasActiveSavedProgression());
}

TEST_F (SessionTreeTest, TreeHasTheStoredShape)
{
    // The second event is a note-off with velocity 0, which is written without a "v" property.
    state->savedProgressions[0].melody = { { 0.0, true, 60, 100 }, { 1.0, false, 60, 0 } };
    auto tree = state->writePluginState();

    EXPECT_EQ (tree.getType().toString(), "HarvaneState");
    // Properties for an unset key override and meter are left out rather than written empty.
    EXPECT_FALSE (tree.hasProperty ("keyOverride"));
    EXPECT_FALSE (tree.hasProperty ("meterNum"));
    EXPECT_TRUE (tree.getProperty ("dupBassOct").isInt());
    EXPECT_TRUE (tree.getProperty ("voiceLeading").isBool());

    // The order Progression, Saved, KeyChanges is part of the expected shape.
    ASSERT_EQ (tree.getNumChildren(), 3);
    EXPECT_EQ (tree.getChild (0).getType().toString(), "Progression");
    EXPECT_EQ (tree.getChild (1).getType().toString(), "Saved");
    EXPECT_EQ (tree.getChild (2).getType().toString(), "KeyChanges");

    auto chord = tree.getChild (0).getChild (0);
    EXPECT_TRUE (chord.hasProperty ("melodyNote")) << "written for every chord of the session";
    EXPECT_TRUE (chord.getProperty ("duration").isDouble());
    // A false tied flag is not written.
    EXPECT_FALSE (chord.hasProperty ("tied"));

    auto savedEntry = tree.getChild (1).getChild (0);
    // A saved entry keeps only two properties on its node; the rest of its data sits in child
    // nodes.
    EXPECT_EQ (savedEntry.getNumProperties(), 2);
    auto savedChord = savedEntry.getChild (0);
    EXPECT_FALSE (savedChord.hasProperty ("chordId"));
    EXPECT_FALSE (savedChord.hasProperty ("inversion"));
    EXPECT_TRUE (savedChord.getProperty ("octave").isInt());
    auto melody = savedEntry.getChildWithName ("Melody");
    ASSERT_EQ (melody.getNumChildren(), 2);
    EXPECT_FALSE (melody.getChild (1).hasProperty ("v"));
}

TEST_F (SessionTreeTest, ReadingLeavesTheLibraryAndHistoryAlone)
{
    state->addChord (chord ("F"));
    auto tree = state->writePluginState();
    // With the saved entries stripped from the tree, an unchanged library size shows that reading
    // does not rebuild the library from the tree.
    tree.getChildWithName ("Saved").removeAllChildren (nullptr);
    auto libraryBefore = state->savedProgressions.size();

    state->readPluginState (tree);

    EXPECT_EQ (state->savedProgressions.size(), libraryBefore);
    // The single undo step from addChord survives, so reading neither pushes nor clears history.
    EXPECT_EQ (state->undoStack.size(), 1u);
}

TEST_F (SessionTreeTest, MissingAndOutOfRangeValuesReadSafely)
{
    state->setKeyOverride (KeyInfo { "F", "major", 1.0 });
    state->setMeter (4, 4);
    state->voiceLeading = true;
    state->setChordVelocity (55);

    // Each property is malformed or absent. keyOverride without a root reads as C major,
    // dupBassOct 5 reads as 2, velocity 300 is clamped to 127, and a zero denominator leaves the
    // meter at 0/0.
    juce::ValueTree older ("HarvaneState");
    older.setProperty ("keyOverride", true, nullptr);
    older.setProperty ("dupBassOct", 5, nullptr);
    older.setProperty ("melodyVelocity", 300, nullptr);
    older.setProperty ("meterNum", 7, nullptr);
    older.setProperty ("meterDen", 0, nullptr);

    juce::ValueTree chords ("Progression");
    // The node type is ignored. Octave 9 reads as 2, a NaN duration reads as 4, and the missing
    // name gives a C chord.
    juce::ValueTree wild ("Anything");
    wild.setProperty ("octave", 9, nullptr);
    wild.setProperty ("duration", std::numeric_limits<double>::quiet_NaN(), nullptr);
    chords.appendChild (wild, nullptr);
    older.appendChild (chords, nullptr);

    juce::ValueTree keyChangeList ("KeyChanges");
    // A KeyChange without a chord id cannot be placed, so it is dropped.
    keyChangeList.appendChild (juce::ValueTree ("KeyChange"), nullptr);
    older.appendChild (keyChangeList, nullptr);

    state->readPluginState (older);

    ASSERT_TRUE (state->keyOverride.has_value());
    EXPECT_EQ (state->keyOverride->root, "C");
    EXPECT_EQ (state->keyOverride->mode, "major");
    EXPECT_EQ (state->dupBassOct, 2);
    EXPECT_EQ (state->melodyVelocity, 127);
    EXPECT_EQ (state->chordVelocity, 55) << "a missing velocity keeps the current one";
    EXPECT_EQ (state->meterNum, 0);
    EXPECT_EQ (state->meterDen, 0);
    EXPECT_FALSE (state->voiceLeading) << "a state saved before the option was stored reads it as off";
    EXPECT_EQ (state->filter, "diatonic");
    EXPECT_EQ (state->triggerRootNote, "C3");

    ASSERT_EQ (state->progression.size(), 1u) << "any child of Progression is a chord";
    EXPECT_EQ (state->progression[0].display, "C");
    EXPECT_EQ (state->progression[0].octave, 2);
    EXPECT_EQ (state->progression[0].duration, 4.0f);
    EXPECT_TRUE (state->keyChanges.empty()) << "a key change after no chord is dropped";

    // With the property gone, the earlier override is cleared rather than kept.
    older.removeProperty ("keyOverride", nullptr);
    state->readPluginState (older);
    EXPECT_FALSE (state->keyOverride.has_value());
}

TEST_F (SessionTreeTest, AForeignTreeChangesNothing)
{
    auto before = state->writePluginState();
    // Called once before the reads, so the later count covers only them.
    deliveredMessages();

    // A HarvaneState nested under another root is not looked for, and an invalid tree is ignored
    // too.
    juce::ValueTree root ("HarvaneRoot");
    root.appendChild (before.createCopy(), nullptr);
    state->readPluginState (root);
    state->readPluginState (juce::ValueTree());

    EXPECT_EQ (deliveredMessages(), 0);
    EXPECT_TRUE (state->writePluginState().isEquivalentTo (before));
}

TEST_F (SessionTreeTest, TheStateSurvivesTheHostsBinaryForm)
{
    state->setKeyOverride (KeyInfo { "Bb", "major", 1.0 });
    juce::MemoryOutputStream stream;
    // The binary stream form that a host stores between sessions.
    state->writePluginState().writeToStream (stream);

    auto other = reopened();
    other->readPluginState (juce::ValueTree::readFromData (stream.getData(), stream.getDataSize()));

    EXPECT_EQ (other->keyOverride->root, "Bb");
    EXPECT_EQ (displaysOf (other->progression), displaysOf (state->progression));
}

} // namespace harvane::test
