// Damaged libraries and host states, made at random from a fixed seed: reading them must never
// crash, and a library that cannot be read must be kept aside exactly as it was.

#include "state/PersistenceTestSupport.h"

#include "state/LibraryFile.h"
#include "state/LibraryTree.h"
#include "state/StateIdentifiers.h"

namespace harvane::test
{
namespace
{
    // Draws from the element and attribute names the library and session readers look for, so that
    // random trees reach real fields instead of being skipped wholesale.
    const juce::Identifier& anyName (juce::Random& random)
    {
        static const juce::Identifier* const names[] = {
            &ids::Saved, &ids::SavedProgression, &ids::Chord, &ids::Pattern, &ids::Notes, &ids::Note,
            &ids::CCs, &ids::CC, &ids::Melody, &ids::Ev, &ids::KeyChanges, &ids::KeyChange, &ids::Folders,
            &ids::Folder, &ids::Progression, &ids::HarvaneState, &ids::chordId, &ids::root, &ids::quality,
            &ids::extensions, &ids::display, &ids::inversion, &ids::octave, &ids::duration, &ids::tied,
            &ids::melodyNote, &ids::bass, &ids::upperRoot, &ids::upperQuality, &ids::bpm, &ids::meterNum,
            &ids::meterDen, &ids::dupBassOct, &ids::keyRoot, &ids::keyMode, &ids::keyOverride, &ids::grouping,
            &ids::bars, &ids::totalBeats, &ids::midi, &ids::velocity, &ids::on, &ids::n, &ids::v, &ids::b,
            &ids::name, &ids::folder, &ids::color, &ids::collapsed, &ids::chordVelocity, &ids::afterChordId,
        };

        // nextInt (n) returns 0..n-1, so each listed name can be picked.
        return *names[random.nextInt ((int) std::size (names))];
    }

    // Values of many kinds and edge cases: both integer widths, booleans, NaN, infinities, huge
    // doubles, arrays, binary blocks, tricky texts and hex strings.
    juce::var anyValue (juce::Random& random)
    {
        switch (random.nextInt (10))
        {
            case 0:  return random.nextInt();
            case 1:  return random.nextInt64();
            case 2:  return random.nextBool();
            case 3:  return std::numeric_limits<double>::quiet_NaN();
            case 4:  return (random.nextBool() ? 1.0 : -1.0) * std::numeric_limits<double>::infinity();
            case 5:  return random.nextDouble() * 1.0e300 * (random.nextBool() ? 1 : -1);
            case 6:  return juce::var (juce::Array<juce::var> { 1, "x" });
            case 7:  return juce::var (juce::MemoryBlock (3, true));
            case 8:
            {
                // Texts at the edges of parsing: blanks, values beyond int and double range,
                // groupings with a zero or an empty piece, a hex literal, a lone sharp, and
                // boolean words.
                const char* texts[] = { "", " ", "-", "1e999", "nan", "3,0,2", "9,,13", "0x10", "-2147483649",
                                        "99999999999999999999", "C#", "#", ",,,", "true", "  7 " };
                return juce::String (texts[random.nextInt ((int) std::size (texts))]);
            }
            default: return juce::String::toHexString (random.nextInt());
        }
    }

    // Builds each node with 0..5 random properties and, while depth stays above 0, 0..4 children,
    // so the tree reaches depth levels below its root.
    juce::ValueTree anyTree (juce::Random& random, int depth)
    {
        juce::ValueTree tree (anyName (random));

        for (int i = random.nextInt (6); --i >= 0;)
            tree.setProperty (anyName (random), anyValue (random), nullptr);

        if (depth > 0)
            for (int i = random.nextInt (5); --i >= 0;)
                tree.appendChild (anyTree (random, depth - 1), nullptr);

        return tree;
    }

    /** A valid library text with a few random edits: bytes changed, dropped or cut off. */
    juce::MemoryBlock mutatedLibrary (juce::Random& random, const juce::String& validText)
    {
        // getNumBytesAsUTF8 leaves out the terminating zero, so every edit works on the text bytes
        // alone.
        juce::MemoryBlock bytes (validText.toRawUTF8(), validText.getNumBytesAsUTF8());
        auto* data = static_cast<char*> (bytes.getData());

        // Zero to three edits; with zero the valid text is kept as it is.
        for (int i = random.nextInt (4); --i >= 0;)
        {
            auto at = (size_t) random.nextInt ((int) bytes.getSize());

            switch (random.nextInt (3))
            {
                case 0:  data[at] = (char) random.nextInt (256); break;
                // The data pointer is fetched again after each size change, since the block may
                // move its storage.
                case 1:  bytes.removeSection (at, (size_t) random.nextInt (40)); data = static_cast<char*> (bytes.getData()); break;
                // Cuts the text off at the chosen position but keeps at least one byte.
                default: bytes.setSize (juce::jmax ((size_t) 1, at)); data = static_cast<char*> (bytes.getData()); break;
            }
        }

        return bytes;
    }

    juce::MemoryBlock randomBytes (juce::Random& random)
    {
        // 0 to 299 bytes, so an empty file is possible.
        juce::MemoryBlock bytes ((size_t) random.nextInt (300));
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return bytes;
    }
} // namespace

// Every third round writes random bytes; the other rounds write a mutated valid library. AppState
// is then constructed on the file. A file that read as unreadable must leave exactly one
// .unreadable- copy holding the written bytes, and otherwise no copy may appear. After
// construction the file must read cleanly in every round.
TEST (PersistenceFuzz, DamagedLibraryFilesNeverCrashAndAreKeptAsideUnchanged)
{
    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedDataFolder data;
    juce::Random random (20261213);

    auto validText = libraryFileText ({ richEntry(), richEntry() }, { { "Jazz", 0, true } });

    for (int round = 0; round < 150; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        // Starting each round from an empty folder keeps copies from earlier rounds out of the
        // count.
        data.folder.deleteRecursively();
        data.folder.createDirectory();

        auto bytes = (round % 3 == 0) ? randomBytes (random) : mutatedLibrary (random, validText);
        ASSERT_TRUE (data.libraryFile().replaceWithData (bytes.getData(), bytes.getSize()) || bytes.isEmpty());
        // Writing an empty block may not leave a file behind, so the file is created to make sure
        // an empty one exists.
        data.libraryFile().create();

        // The file is classified before AppState is constructed, because afterwards it must read
        // cleanly.
        auto before = readLibraryFile (data.libraryFile()).state;

        AppState state (data.libraryFile());

        auto kept = data.folder.findChildFiles (juce::File::findFiles, false, "*.unreadable-*");

        if (before == LibraryFileContents::State::unreadable)
        {
            ASSERT_EQ (kept.size(), 1);
            EXPECT_EQ (bytesOf (kept[0]), bytesOf (bytes));
            EXPECT_EQ (state.savedProgressions.size(), 3u) << "the defaults stand in";
        }
        else
        {
            EXPECT_TRUE (kept.isEmpty());
        }

        EXPECT_EQ (readLibraryFile (data.libraryFile()).state, LibraryFileContents::State::read);
    }
}

// Feeds 400 random trees through one AppState, both to readLibraryTree and to readPluginState.
TEST (PersistenceFuzz, RandomTreesReadAsLibrariesAndSessionsWithoutHarm)
{
    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedDataFolder data;
    AppState state (data.libraryFile());
    juce::Random random (1302);

    for (int round = 0; round < 400; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        auto tree = anyTree (random, 4);

        // Even rounds start from a bare root the readers accept, Saved on every fourth round and
        // HarvaneState on the rest, so that the random children below reach the per-field reading
        // code.
        if (round % 2 == 0)
            tree = juce::ValueTree (round % 4 == 0 ? ids::Saved : ids::HarvaneState).createCopy();

        for (int i = random.nextInt (4); --i >= 0;)
            tree.appendChild (anyTree (random, 3), nullptr);

        std::vector<SavedProgression> entries;
        std::vector<LibraryFolder> folders;
        readLibraryTree (tree, entries, folders);

        // Every entry that is read must name a folder from the folder list. Its chords and notes
        // must lie within their clamped ranges, and its pattern length must be 0 or less for no
        // pattern, or else lie within 1/16..512 beats.
        for (const auto& entry : entries)
        {
            EXPECT_TRUE (std::any_of (folders.begin(), folders.end(),
                                      [&] (const LibraryFolder& f) { return f.name == entry.folder; }));

            for (const auto& chord : entry.chords)
            {
                EXPECT_TRUE (chord.octave >= -2 && chord.octave <= 2);
                EXPECT_TRUE (std::isfinite (chord.duration) && chord.duration > 0.0f);
                EXPECT_TRUE (chord.duration >= 1.0f / 16.0f && chord.duration <= 1024.0f);
            }

            EXPECT_TRUE (entry.pattern.totalBeats <= 0.0
                         || (entry.pattern.totalBeats >= 1.0 / 16.0 && entry.pattern.totalBeats <= 512.0));

            for (const auto& note : entry.pattern.notes)
                EXPECT_TRUE (note.midi >= 0 && note.midi <= 127 && note.velocity >= 0 && note.velocity <= 127);
        }

        state.readPluginState (tree);
        EXPECT_TRUE (state.dupBassOct == 1 || state.dupBassOct == 2);
        EXPECT_TRUE (state.chordVelocity >= 0 && state.chordVelocity <= 127);
        // The meter numerator and denominator are either both set or both unset.
        EXPECT_TRUE ((state.meterNum > 0) == (state.meterDen > 0));

        // Whatever was read can be written back and read again.
        auto again = readLibraryFile (data.libraryFile());
        // The library file must still read cleanly after a random tree has been read as a session.
        EXPECT_EQ (again.state, LibraryFileContents::State::read);
        state.readPluginState (state.writePluginState());
    }
}

} // namespace harvane::test
