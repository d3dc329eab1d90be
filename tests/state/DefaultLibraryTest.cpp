/*
 * Checks the built-in library that a first start falls back on, from three angles. The raw text
 * from defaultLibraryXml is pinned by size, first line, line endings and character range. The
 * progressions that loadDefaultLibrary parses from it are checked field by field, and every Chord
 * element's attribute order is checked too. The last test runs whole AppState instances in a
 * scratch data folder. It shows the defaults come back once every entry was deleted, while the
 * folder list survives.
 */
#include "state/PersistenceTestSupport.h"

#include "state/DefaultLibrary.h"
#include "state/LibraryFile.h"

namespace harvane::test
{

TEST (DefaultLibrary, TextIsThePlainAsciiLibraryTheProgramShipsWith)
{
    auto text = defaultLibraryXml();

    // The exact byte count pins the shipped text, so any edit to it, even to whitespace, must
    // update this number.
    EXPECT_EQ (text.getNumBytesAsUTF8(), (size_t) 7935);
    // The shipped text has no XML declaration and opens with a newline before the root element;
    // the saved file checked in LibraryFileTest differs here.
    EXPECT_TRUE (text.startsWith ("\n<Saved>"));
    // Only LF line endings are shipped; CR LF appears only once the library is written to disk.
    EXPECT_FALSE (text.containsChar ('\r'));
    // No folder list is shipped, so each entry's folder is empty until it is filed into a library.
    EXPECT_FALSE (text.contains ("Folders"));

    // Iterating a juce::String yields code points, so every one below 128 means the text is pure
    // ASCII; the non-ASCII numerals and displays checked below must therefore be stored as
    // character references and decoded on parsing.
    for (auto c : text)
        ASSERT_LT ((int) c, 128);
}

TEST (DefaultLibrary, HoldsThreeExampleProgressions)
{
    // One row per entry, compared by index, so the order of entries in the shipped text matters.
    struct Expected { const char* id; const char* name; float bpm; const char* keyRoot; size_t chords; };
    const Expected expected[] = {
        { "d399bd593e794405a5ccba8d11782f03", "Jazzy C Maj",   0.0f,  "C", 16 },
        { "de85f79161c54def89aaba47de6789e2", "Polychord Fun", 0.0f,  "C", 8 },
        { "cf71ae3206d7496b9c6740851300e96b", "Prelude in A",  85.0f, "A", 15 },
    };

    auto entries = loadDefaultLibrary();
    // ASSERT rather than EXPECT, so the loop below never indexes past a shorter list.
    ASSERT_EQ (entries.size(), 3u);

    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (expected[i].name);
        const auto& entry = entries[i];
        EXPECT_EQ (entry.id, expected[i].id);
        EXPECT_EQ (entry.name, expected[i].name);
        // Exact comparison of floats holds here because 0 and 85 are exactly representable.
        EXPECT_EQ (entry.bpm, expected[i].bpm);
        // ASSERT because the lines below dereference the optional key.
        ASSERT_TRUE (entry.key.has_value());
        EXPECT_EQ (entry.key->root, expected[i].keyRoot);
        EXPECT_EQ (entry.key->mode, "major");
        EXPECT_EQ (entry.key->score, 0.0);
        EXPECT_EQ (entry.chords.size(), expected[i].chords);
        // The fields below are never set by the shipped text, so they come back at their defaults:
        // an empty folder and pattern, meter numerator 0, bass octave duplication 1, and no melody
        // or key changes.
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
    // Expected strings with non-ASCII bytes go through fromUTF8, since JUCE reads a plain char
    // literal as ASCII.
    EXPECT_EQ (jazzy[8].numeral, juce::String::fromUTF8 ("\xe2\x99\xad" "IIImaj7"));
    EXPECT_EQ (jazzy[12].display, juce::String::fromUTF8 ("C\xc2\xb0" "7"));
    EXPECT_EQ (jazzy[12].numeral, juce::String::fromUTF8 ("I\xc2\xb0" "7"));

    const auto& poly = entries[1].chords;
    // A polychord's display joins the upper triad and the lower chord with " | ", while upperRoot
    // and upperQuality hold the upper triad on their own.
    EXPECT_EQ (poly[0].display, "G | Cmaj7");
    EXPECT_EQ (poly[0].upperRoot, "G");
    EXPECT_EQ (poly[0].upperQuality, "maj");
    // An ordinary slash chord keeps its bass note in bass, with both upper fields left empty.
    EXPECT_EQ (poly[3].bass, "G");
    EXPECT_EQ (poly[3].numeral, "Hyb V7");

    const auto& prelude = entries[2].chords;
    EXPECT_EQ (prelude[4].extensions, juce::StringArray ("9"));
    EXPECT_EQ (prelude[10].type, "secondary_dominant");
    // Chords 11 and 12 split one bar: 1.0 plus 2.0 equals the 3.0 that the other Prelude chords
    // last.
    EXPECT_EQ (prelude[11].duration, 1.0f);
    EXPECT_EQ (prelude[12].duration, 2.0f);
    EXPECT_EQ (prelude[14].duration, 3.0f);

    // The shipped text carries no chord identities, so each load makes fresh ones; a second load's
    // first chord never shares an id with the first load's.
    EXPECT_NE (loadDefaultLibrary()[0].chords[0].id, jazzy[0].id) << "every load gives new identities";
}

TEST (DefaultLibrary, EveryChordReadsAsShipped)
{
    // root|quality|extensions|display|type|numeral|inversion|octave|bass|upperRoot|upperQuality|duration
    const char* const expected[] = {
        // Jazzy C Maj
        "C|maj||C|diatonic|I|0|0||||4.0",
        "Db|min7||Dbm7|sub_related_ii7|ii7|0|0||||4.0",
        "Gb|7||Gb7|tritone_sub|SubV7/IV|2|-1||||4.0",
        "F|maj||F|diatonic|IV|0|0||||4.0",
        "G|7||G7|diatonic|V7|0|0||||4.0",
        "Db|7||Db7|tritone_sub|SubV7|0|0||||4.0",
        "C|maj||C|diatonic|I|1|0||||4.0",
        "E|7||E7|secondary_dominant|V7/vi|0|0||||4.0",
        "Eb|maj7||Ebmaj7|chromatic|\xe2\x99\xad" "IIImaj7|0|0||||4.0",
        "D|7||D7|secondary_dominant|V7/V|0|0||||4.0",
        "Db|maj7||Dbmaj7|chromatic|\xe2\x99\xad" "IImaj7|0|0||||4.0",
        "C|7||C7|modal|I|0|0||||4.0",
        "C|dim7||C\xc2\xb0" "7|chromatic|I\xc2\xb0" "7|0|0||||4.0",
        "Bb|maj7||Bbmaj7|modal|\xe2\x99\xad" "VII|1|-1||||4.0",
        "Ab|7||Ab7|secondary_dominant|V7/N|1|-1||||4.0",
        "C|maj||C|diatonic|I|0|0||||4.0",
        // Polychord Fun
        "C|maj7||G | Cmaj7|polychord|V | Imaj7|0|0||G|maj|4.0",
        "D|min7||Am | Dm7|polychord|v | ii7|0|0||A|min|4.0",
        "G|7||E | G7|polychord|VI | V7|0|0||E|maj|4.0",
        "A|min||Am/G|chromatic|Hyb V7|0|0|G|||4.0",
        "F|maj7||G | Fmaj7|polychord|II | IVmaj7|0|0||G|maj|4.0",
        "C|6||G | C6|polychord|V | I6|0|0||G|maj|4.0",
        "E|7||E7|secondary_dominant|V7/vi|0|0||||4.0",
        "A|min||Am|diatonic|vi|0|0||||4.0",
        // Prelude in A
        "E|7||E7|||0|0||||3.0",
        "E|7||E7|||0|0||||3.0",
        "A|maj||A|||0|0||||3.0",
        "A|maj||A|||0|0||||3.0",
        "E|7|9|E9|||0|0||||3.0",
        "A|maj||A|||0|0||||3.0",
        "A|maj||A|||0|0||||3.0",
        "E|7||E7|||0|0||||3.0",
        "E|7||E7|||0|0||||3.0",
        "A|maj||A|||0|0||||3.0",
        "F#|7||F#7|secondary_dominant|V7/ii|0|0||||3.0",
        "B|min||Bm|||0|0||||1.0",
        "B|min7||Bm7|||0|0||||2.0",
        "E|7|9|E9|||0|0||||3.0",
        "A|maj||A|||0|0||||3.0",
    };

    // One row per chord, in the field order of the header comment above.
    juce::StringArray read;

    for (const auto& entry : loadDefaultLibrary())
    {
        // Extensions are joined with commas, so an empty array leaves an empty field. The duration
        // goes through juce::var, which renders a whole number such as 4 as "4.0", matching the
        // rows.
        for (const auto& c : entry.chords)
            read.add (juce::StringArray { c.root, c.quality, c.extensions.joinIntoString (","), c.display, c.type,
                                          c.numeral, juce::String (c.inversion), juce::String (c.octave), c.bass,
                                          c.upperRoot, c.upperQuality, juce::var ((double) c.duration).toString() }
                          .joinIntoString ("|"));
    }

    // 16 + 8 + 15 = 39 rows; stopping on a count mismatch keeps the indexing in range.
    ASSERT_EQ (read.size(), (int) std::size (expected));

    for (int i = 0; i < read.size(); ++i)
        EXPECT_EQ (read[i], juce::String::fromUTF8 (expected[i])) << "chord " << i;

    // Every Chord element carries the same attributes in the stored order, and no others.
    auto xml = juce::parseXML (defaultLibraryXml());
    ASSERT_NE (xml, nullptr);

    // Walks root children as entries and their children as chords; this holds because the shipped
    // text has no folder list.
    for (auto* entry : xml->getChildIterator())
    {
        for (auto* chord : entry->getChildIterator())
        {
            juce::StringArray names;

            // getAttributeName returns names in document order, so the joined string shows both
            // the set and the order.
            for (int a = 0; a < chord->getNumAttributes(); ++a)
                names.add (chord->getAttributeName (a));

            EXPECT_EQ (names.joinIntoString (","), "root,quality,extensions,display,type,numeral,inversion,"
                                                   "octave,bass,upperRoot,upperQuality,duration");
        }
    }
}

TEST (DefaultLibrary, ComesBackAfterEveryEntryWasDeleted)
{
    // Keeps JUCE's GUI subsystems alive for the AppState instances below.
    juce::ScopedJuceInitialiser_GUI messageManager;
    // Points the data folder at a scratch location for this test only.
    ScopedDataFolder data;

    // Holds the identity of the first default chord, compared after the restart.
    juce::Uuid firstChordBefore;
    {
        AppState state;
        // Saving into "Ideas" creates that folder, which must outlive the deletions.
        state.saveProgressionAs ("Mine", "Ideas");
        firstChordBefore = state.savedProgressions[0].chords[0].id;

        // Each call removes the current front entry, so the loop ends with an empty library.
        while (! state.savedProgressions.empty())
            state.deleteSavedProgression (state.savedProgressions.front().id);
    }

    // A start that finds no entries writes the three defaults again.
    AppState restarted;
    ASSERT_EQ (restarted.savedProgressions.size(), 3u);
    // The restored defaults are loaded anew, with new chord identities.
    EXPECT_NE (restarted.savedProgressions[0].chords[0].id, firstChordBefore);

    // Deleting entries leaves the folders, and the defaults are filed into the existing "Default"
    // rather than into a second one.
    ASSERT_EQ (restarted.folders.size(), 2u) << "folders stay and \"Default\" is reused";
    EXPECT_EQ (restarted.folders[0].name, "Default");
    EXPECT_EQ (restarted.folders[1].name, "Ideas");
}

} // namespace harvane::test
