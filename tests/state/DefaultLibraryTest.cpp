#include "state/PersistenceTestSupport.h"

#include "state/DefaultLibrary.h"
#include "state/LibraryFile.h"

namespace harvane::test
{

TEST (DefaultLibrary, TextIsThePlainAsciiLibraryTheProgramShipsWith)
{
    auto text = defaultLibraryXml();

    EXPECT_EQ (text.getNumBytesAsUTF8(), (size_t) 7935);
    EXPECT_TRUE (text.startsWith ("\n<Saved>"));
    EXPECT_FALSE (text.containsChar ('\r'));
    EXPECT_FALSE (text.contains ("Folders"));

    for (auto c : text)
        ASSERT_LT ((int) c, 128);
}

TEST (DefaultLibrary, HoldsThreeExampleProgressions)
{
    struct Expected { const char* id; const char* name; float bpm; const char* keyRoot; size_t chords; };
    const Expected expected[] = {
        { "d399bd593e794405a5ccba8d11782f03", "Jazzy C Maj",   0.0f,  "C", 16 },
        { "de85f79161c54def89aaba47de6789e2", "Polychord Fun", 0.0f,  "C", 8 },
        { "cf71ae3206d7496b9c6740851300e96b", "Prelude in A",  85.0f, "A", 15 },
    };

    auto entries = loadDefaultLibrary();
    ASSERT_EQ (entries.size(), 3u);

    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (expected[i].name);
        const auto& entry = entries[i];
        EXPECT_EQ (entry.id, expected[i].id);
        EXPECT_EQ (entry.name, expected[i].name);
        EXPECT_EQ (entry.bpm, expected[i].bpm);
        ASSERT_TRUE (entry.key.has_value());
        EXPECT_EQ (entry.key->root, expected[i].keyRoot);
        EXPECT_EQ (entry.key->mode, "major");
        EXPECT_EQ (entry.key->score, 0.0);
        EXPECT_EQ (entry.chords.size(), expected[i].chords);
        EXPECT_TRUE (entry.folder.isEmpty());
        EXPECT_EQ (entry.meterNum, 0);
        EXPECT_EQ (entry.dupBassOct, 1);
        EXPECT_TRUE (entry.pattern.isEmpty());
        EXPECT_TRUE (entry.melody.empty());
        EXPECT_TRUE (entry.keyChanges.empty());
    }
}

TEST (DefaultLibrary, ChordsCarryTheirStoredDisplaysNumeralsAndLengths)
{
    auto entries = loadDefaultLibrary();
    ASSERT_EQ (entries.size(), 3u);

    const auto& jazzy = entries[0].chords;
    EXPECT_EQ (jazzy[2].display, "Gb7");
    EXPECT_EQ (jazzy[2].numeral, "SubV7/IV");
    EXPECT_EQ (jazzy[2].inversion, 2);
    EXPECT_EQ (jazzy[2].octave, -1);
    EXPECT_EQ (jazzy[8].numeral, juce::String::fromUTF8 ("\xe2\x99\xad" "IIImaj7"));
    EXPECT_EQ (jazzy[12].display, juce::String::fromUTF8 ("C\xc2\xb0" "7"));
    EXPECT_EQ (jazzy[12].numeral, juce::String::fromUTF8 ("I\xc2\xb0" "7"));

    const auto& poly = entries[1].chords;
    EXPECT_EQ (poly[0].display, "G | Cmaj7");
    EXPECT_EQ (poly[0].upperRoot, "G");
    EXPECT_EQ (poly[0].upperQuality, "maj");
    EXPECT_EQ (poly[3].bass, "G");
    EXPECT_EQ (poly[3].numeral, "Hyb V7");

    const auto& prelude = entries[2].chords;
    EXPECT_EQ (prelude[4].extensions, juce::StringArray ("9"));
    EXPECT_EQ (prelude[10].type, "secondary_dominant");
    EXPECT_EQ (prelude[11].duration, 1.0f);
    EXPECT_EQ (prelude[12].duration, 2.0f);
    EXPECT_EQ (prelude[14].duration, 3.0f);

    EXPECT_NE (loadDefaultLibrary()[0].chords[0].id, jazzy[0].id) << "every load gives new identities";
}

TEST (DefaultLibrary, ComesBackAfterEveryEntryWasDeleted)
{
    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedDataFolder data;

    juce::Uuid firstChordBefore;
    {
        AppState state;
        state.saveProgressionAs ("Mine", "Ideas");
        firstChordBefore = state.savedProgressions[0].chords[0].id;

        while (! state.savedProgressions.empty())
            state.deleteSavedProgression (state.savedProgressions.front().id);
    }

    AppState restarted;
    ASSERT_EQ (restarted.savedProgressions.size(), 3u);
    EXPECT_NE (restarted.savedProgressions[0].chords[0].id, firstChordBefore);

    ASSERT_EQ (restarted.folders.size(), 2u) << "folders stay and \"Default\" is reused";
    EXPECT_EQ (restarted.folders[0].name, "Default");
    EXPECT_EQ (restarted.folders[1].name, "Ideas");
}

} // namespace harvane::test
