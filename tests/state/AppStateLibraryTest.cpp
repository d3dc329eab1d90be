/*
 * Tests saving, updating, loading and deleting entries of the progression library, and collapsing
 * its folders. The fixture subclass adds two helpers: a lookup of an entry by id, and a read of
 * the library file from disk. With these, each test checks both the in-memory list and what was
 * written. Saving and loading also go through hook functions on the state for tempo, pattern,
 * melody and reset. The tests set these hooks to lambdas, or clear them to null, to cover both
 * paths.
 */
#include "state/StateTestSupport.h"

#include "state/LibraryFile.h"

namespace harvane::test
{

class AppStateLibraryTest  : public AppStateTest
{
protected:
    // Returns a reference into savedProgressions, which is valid only until that vector next
    // changes. It throws when no entry has the id, so a missing save fails the test.
    const SavedProgression& entry (const juce::String& entryId) const
    {
        for (const auto& e : state->savedProgressions)
            if (e.id == entryId)
                return e;

        throw std::runtime_error ("no such entry");
    }

    // Reads the library back from the file the state writes, separately from the in-memory copy.
    std::vector<SavedProgression> onDisk() const
    {
        return readLibraryFile (state->getLibraryFile()).library;
    }
};

TEST_F (AppStateLibraryTest, SavingAddsTheSessionAsTheActiveLastEntry)
{
    struct Case { const char* name; const char* folder; const char* storedName; const char* storedFolder; };
    // An empty name becomes Untitled and an empty folder becomes Default. Folder names are trimmed
    // and matched without case, so " jazz " joins the Jazz folder made by the fourth case instead
    // of adding another.
    const Case cases[] = {
        { "Verse",  "Default",   "Verse",    "Default" },
        { "",       "",          "Untitled", "Default" },
        { "Bridge", "  default ", "Bridge",  "Default" },
        { "Intro",  "Jazz",      "Intro",    "Jazz" },
        { "Outro",  " jazz ",    "Outro",    "Jazz" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        state->saveProgressionAs (c.name, c.folder);

        const auto& saved = state->savedProgressions.back();
        EXPECT_EQ (saved.name, c.storedName);
        EXPECT_EQ (saved.folder, c.storedFolder);
        // Each saved entry gets a new 32-character id.
        EXPECT_EQ (saved.id.length(), 32);
        EXPECT_EQ (state->activeId, saved.id);
        EXPECT_EQ (state->takeStatusText(), juce::String (c.storedName) + " saved");
        EXPECT_EQ (onDisk().back().id, saved.id);
        EXPECT_EQ (deliveredMessages(), 1);
    }

    // Five saves create only one folder beyond Default, and it takes colour 1.
    ASSERT_EQ (state->folders.size(), 2u);
    EXPECT_EQ (state->folders[1].name, "Jazz");
    EXPECT_EQ (state->folders[1].color, 1) << "a new folder takes the next colour";
}

TEST_F (AppStateLibraryTest, AnEntryStoresTheWholeSession)
{
    state->setMeter (3, 4);
    state->setKeyOverride (KeyInfo { "D", "minor", 1.0 });
    state->addKeyChange (state->progression[0].id.toString(), KeyInfo { "F", "major", 1.0 });
    state->dupBass = true;
    state->dupBassOct = 2;
    state->voiceLeading = true;

    CapturedPattern pattern;
    pattern.notes = { { 0.0, 1.0, 60, 90, 0, 0 } };
    pattern.totalBeats = 4.0;
    // The getters supply the tempo, the captured pattern and the melody that go into the saved
    // entry.
    state->getBpm = [] { return 133.0f; };
    state->getCapturedPattern = [pattern] { return pattern; };
    state->getMelodyEvents = [] { return std::vector<SavedMelodyEvent> { { 0.0, true, 62, 80 } }; };

    state->saveProgressionAs ("Full", {});
    const auto& saved = entry (state->activeId);

    EXPECT_EQ (saved.chords.size(), state->progression.size());
    EXPECT_EQ (saved.chords[0].id, state->progression[0].id);
    EXPECT_EQ (saved.bpm, 133.0f);
    EXPECT_EQ (saved.pattern.notes.size(), 1u);
    EXPECT_EQ (saved.melody.size(), 1u);
    ASSERT_TRUE (saved.key.has_value());
    EXPECT_EQ (saved.key->root, "D");
    EXPECT_EQ (saved.keyChanges.size(), 1u);
    EXPECT_EQ (saved.meterNum, 3);
    EXPECT_TRUE (saved.dupBass);
    EXPECT_EQ (saved.dupBassOct, 2);
    EXPECT_TRUE (saved.voiceLeading);

    // With the getters cleared, the entry gets tempo 0 and an empty pattern and melody. It still
    // stores a key.
    state->getBpm = nullptr;
    state->getCapturedPattern = nullptr;
    state->getMelodyEvents = nullptr;
    state->saveProgressionAs ("No editor", {});
    const auto& bare = entry (state->activeId);
    EXPECT_EQ (bare.bpm, 0.0f);
    EXPECT_TRUE (bare.pattern.isEmpty());
    EXPECT_TRUE (bare.melody.empty());
    ASSERT_TRUE (bare.key.has_value()) << "an entry always stores a key";
}

TEST_F (AppStateLibraryTest, SaveExistingOverwritesTheActiveEntryInPlace)
{
    state->saveProgressionAs ("Take 1", "Demos");
    auto id = state->activeId;
    auto position = state->savedProgressions.size() - 1;
    state->takeStatusText();

    state->addChord (chord ("F"));
    // Updating writes over the active entry in place. Its id, position and folder stay, and its
    // chords become the current three: the two starting chords plus F.
    state->updateActiveSavedProgression ("Take 2");

    EXPECT_EQ (state->takeStatusText(), "Take 2 updated");
    EXPECT_EQ (state->savedProgressions[position].id, id);
    EXPECT_EQ (state->savedProgressions[position].folder, "Demos");
    EXPECT_EQ (state->savedProgressions[position].chords.size(), 3u);
    EXPECT_EQ (onDisk()[position].name, "Take 2");

    state->deleteSavedProgression (id);
    EXPECT_EQ (state->takeStatusText(), "Take 2 deleted");
    EXPECT_TRUE (state->activeId.isEmpty());
    EXPECT_FALSE (state->hasActiveSavedProgression());

    // Once the active entry is deleted, an update has nothing to overwrite. It saves a new entry
    // in Default instead.
    state->updateActiveSavedProgression ("Take 3");
    EXPECT_EQ (state->takeStatusText(), "Take 3 saved");
    EXPECT_NE (state->activeId, id);
    EXPECT_EQ (state->getActiveFolderName(), "Default");
    EXPECT_EQ (state->getActiveSavedName(), "Take 3");
}

TEST_F (AppStateLibraryTest, SaveNewTwiceGivesTwoEntries)
{
    state->saveProgressionAs ("A", {});
    auto first = state->activeId;
    state->saveProgressionAs ("A", {});

    EXPECT_NE (state->activeId, first);
    // The fixture starts with three entries, so two saves with the same name give five.
    EXPECT_EQ (state->savedProgressions.size(), 5u);
}

TEST_F (AppStateLibraryTest, LoadingReplacesTheSessionAndCallsTheEditorsHooks)
{
    // A copy of the fixture's third entry, changed field by field so the load shows which fields
    // reach the session.
    SavedProgression stored = state->savedProgressions[2];      // "Prelude in A", 85 BPM
    // A new id makes the load find this copy and not the original.
    stored.id = "11111111111111111111111111111111";
    stored.bpm = 300.0f;
    stored.meterNum = 6;
    stored.meterDen = 8;
    stored.dupBassOct = 7;
    stored.openVoicingEnabled = true;
    stored.melody = { { 1.0, true, 64, 70 } };
    state->savedProgressions.push_back (stored);

    float tempo = 0.0f;
    int resets = 0;
    std::vector<SavedMelodyEvent> melody;
    bool patternSet = false;
    state->setBpm = [&] (float bpm) { tempo = bpm; };
    state->setMelodyEvents = [&] (const auto& events) { melody = events; };
    state->setCapturedPattern = [&] (const CapturedPattern&) { patternSet = true; };
    state->onProgressionReset = [&] { ++resets; };
    state->setSelectedChordIndex (1);
    // Reading the count once resets it, so only the load's messages are counted below.
    deliveredMessages();

    state->loadSavedProgression (stored.id);

    EXPECT_EQ (state->progression.size(), stored.chords.size());
    EXPECT_EQ (state->progression[0].id, stored.chords[0].id);
    ASSERT_TRUE (state->keyOverride.has_value());
    EXPECT_EQ (state->keyOverride->root, "A");
    EXPECT_EQ (state->keyOverride->score, 0.0);
    EXPECT_EQ (state->meterNum, 6);
    // The stored 7 does not reach the state, which ends with 2.
    EXPECT_EQ (state->dupBassOct, 2);
    EXPECT_TRUE (state->openVoicingEnabled);
    EXPECT_EQ (state->activeId, stored.id);
    EXPECT_FALSE (state->selectedChordIndex.has_value());
    // The stored tempo is passed to the hook unchanged, and any clamping is left to the hook.
    EXPECT_EQ (tempo, 300.0f) << "the editor's setter clamps the tempo";
    EXPECT_EQ (melody.size(), 1u);
    EXPECT_TRUE (patternSet);
    EXPECT_EQ (resets, 1);
    EXPECT_TRUE (state->takeStatusText().isEmpty());
    EXPECT_EQ (deliveredMessages(), 1);

    // The value -1 reveals whether setBpm is called for the first entry.
    tempo = -1.0f;
    state->savedProgressions[0].key.reset();
    state->loadSavedProgression (state->savedProgressions[0].id);
    EXPECT_EQ (tempo, -1.0f) << "an entry without a tempo leaves the tempo alone";
    EXPECT_EQ (state->keyOverride->root, "A") << "an entry without a key keeps the override";

    // Loading an unknown id does nothing. The one message counted covers the reload of the first
    // entry and this call together.
    state->loadSavedProgression ("no such entry");
    EXPECT_EQ (deliveredMessages(), 1);
}

TEST_F (AppStateLibraryTest, UndoAfterLoadingCannotWriteTheOldSessionIntoTheLoadedEntry)
{
    state->addChord (chord ("F"));
    auto loaded = state->savedProgressions[0];

    state->loadSavedProgression (loaded.id);
    // Loading clears both stacks, so undo cannot bring back the session from before the load.
    EXPECT_TRUE (state->undoStack.empty());
    EXPECT_TRUE (state->redoStack.empty());

    state->undo();
    EXPECT_EQ (displaysOf (state->progression), displaysOf (loaded.chords));

    // The update writes the loaded chords back, not the earlier session with F.
    state->updateActiveSavedProgression (loaded.name);
    EXPECT_EQ (displaysOf (state->savedProgressions[0].chords), displaysOf (loaded.chords));
}

TEST_F (AppStateLibraryTest, DeletingAnUnknownEntryDoesNothing)
{
    auto before = state->savedProgressions.size();
    deliveredMessages();

    state->deleteSavedProgression ("nope");

    EXPECT_EQ (state->savedProgressions.size(), before);
    EXPECT_EQ (deliveredMessages(), 0);
    EXPECT_TRUE (state->takeStatusText().isEmpty());
}

TEST_F (AppStateLibraryTest, FoldersCollapseAndExpandOnlyWhenSomethingChanges)
{
    state->saveProgressionAs ("x", "Jazz");
    deliveredMessages();
    state->takeStatusText();

    // The folder is found despite the spaces and the case. The change is written to the file and
    // announced.
    state->setFolderCollapsed (" JAZZ ", true);
    EXPECT_TRUE (state->folders[1].collapsed);
    EXPECT_TRUE (readLibraryFile (state->getLibraryFile()).folders[1].collapsed);
    EXPECT_EQ (deliveredMessages(), 1);

    // Collapsing an already collapsed folder, or one that does not exist, changes nothing and
    // sends no message.
    state->setFolderCollapsed ("jazz", true);
    state->setFolderCollapsed ("Nowhere", true);
    EXPECT_EQ (deliveredMessages(), 0);

    state->setAllFoldersCollapsed (true);
    EXPECT_TRUE (state->folders[0].collapsed);
    EXPECT_EQ (deliveredMessages(), 1);

    auto modified = state->getLibraryFile().getLastModificationTime();
    // The file's time is moved back an hour. If the call below wrote the file, the time would
    // change.
    state->getLibraryFile().setLastModificationTime (modified - juce::RelativeTime::hours (1));
    state->setAllFoldersCollapsed (true);
    EXPECT_EQ (deliveredMessages(), 0);
    EXPECT_EQ (state->getLibraryFile().getLastModificationTime(), modified - juce::RelativeTime::hours (1))
        << "nothing changed, so nothing is written";
    EXPECT_TRUE (state->takeStatusText().isEmpty());
}

} // namespace harvane::test
