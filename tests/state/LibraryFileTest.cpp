/*
 * Exercises the library file end to end: where the data folder is, how a first start writes the
 * defaults, and how an older library in the user's folder is adopted. Damaged, oversized,
 * non-regular or name-heavy files are set aside as ".unreadable-*" copies, with a notice, while
 * the defaults take over. Saves that fail on a read-only folder, a full disk or a library over the
 * read bound leave the file alone. They also keep every change in memory, marked unsaved, until a
 * later save succeeds. Saves write through symbolic links, leave no temporary file, and reread the
 * file first, so two instances or an outside editor keep each other's entries. Each test gets a
 * scratch data folder and a JUCE GUI initialiser from the fixture.
 */
#include "state/PersistenceTestSupport.h"

#include "state/AppDataLocation.h"
#include "state/LibraryFile.h"
#include "state/StateTestSupport.h"

#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedReadOnlyFolder.h"
#include "support/ThreadCpuTime.h"

#include <sys/stat.h>

#include <cstdio>

namespace harvane::test
{
namespace
{
    // The shipped defaults in their shipped order.
    juce::StringArray defaultNames()
    {
        return { "Jazzy C Maj", "Polychord Fun", "Prelude in A" };
    }

    // Also fails the calling test when the file did not read cleanly, yet still returns whatever
    // library was parsed.
    std::vector<SavedProgression> entriesOnDisk (const juce::File& file)
    {
        auto contents = readLibraryFile (file);
        EXPECT_EQ (contents.state, LibraryFileContents::State::read);
        return contents.library;
    }

    // Used to build nesting far deeper than a recursive reader's stack allows.
    std::string repeated (const std::string& piece, int times)
    {
        std::string text;

        for (int i = 0; i < times; ++i)
            text += piece;

        return text;
    }

    // Non-recursive search for siblings named after the file plus ".unreadable-"; the tests expect
    // exactly one per unreadable start.
    juce::Array<juce::File> unreadableCopiesBeside (const juce::File& file)
    {
        return file.getParentDirectory().findChildFiles (juce::File::findFiles, false,
                                                        file.getFileName() + ".unreadable-*");
    }
} // namespace

// Members are built in order and destroyed in reverse, so the GUI initialiser outlives the scratch
// folder.
class LibraryFileTest  : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI messageManager;
    ScopedDataFolder data;
};

TEST_F (LibraryFileTest, DataFolderFollowsTheEnvironment)
{
    // Only naming the folder has no side effect; asking for libraryFile() is what creates the
    // folder.
    EXPECT_EQ (appDataFolder(), data.folder);
    EXPECT_FALSE (data.folder.exists()) << "asking for the folder creates nothing";

    EXPECT_EQ (libraryFile(), data.libraryFile());
    EXPECT_TRUE (data.folder.isDirectory()) << "asking for the library file creates its folder";
}

TEST_F (LibraryFileTest, OnLinuxTheDataFolderIsTheUsersOwnDataFolder)
{
   #if JUCE_LINUX
    // Both are kept because getEnvironmentVariable cannot tell an unset variable from one set to
    // the default value.
    auto xdgBefore = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    auto hadXdg = std::getenv ("XDG_DATA_HOME") != nullptr;
    ::unsetenv ("HARVANE_DATA_DIR");

    ::setenv ("XDG_DATA_HOME", data.userFolder.getFullPathName().toRawUTF8(), 1);
    // With the override variable gone, an absolute XDG_DATA_HOME gives its "Harvane" child.
    EXPECT_EQ (appDataFolder(), data.userFolder.getChildFile ("Harvane"));

    ::setenv ("XDG_DATA_HOME", "relative/path", 1);
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, and the
    // home-based default is used.
    EXPECT_EQ (appDataFolder(), juce::File ("~/.local/share/Harvane"));

    // Restores the environment so later tests see the scratch folder again.
    if (hadXdg)
        ::setenv ("XDG_DATA_HOME", xdgBefore.toRawUTF8(), 1);
    else
        ::unsetenv ("XDG_DATA_HOME");

    ::setenv ("HARVANE_DATA_DIR", data.folder.getFullPathName().toRawUTF8(), 1);
    EXPECT_FALSE (data.userFolder.exists()) << "asking for the folder creates nothing";
   #endif
}

TEST_F (LibraryFileTest, AFirstStartWritesTheDefaultLibrary)
{
    AppState state;

    // The state's library file is the one in the scratch data folder.
    EXPECT_EQ (state.getLibraryFile(), data.libraryFile());
    ASSERT_TRUE (data.libraryFile().existsAsFile());

    auto onDisk = entriesOnDisk (data.libraryFile());
    EXPECT_EQ (namesOf (onDisk, &SavedProgression::name), defaultNames());

    // Defaults are filed into "Default" when written.
    for (const auto& entry : onDisk)
        EXPECT_EQ (entry.folder, "Default");

    // That folder is the only one, with colour 0.
    ASSERT_EQ (state.folders.size(), 1u);
    EXPECT_EQ (state.folders[0].color, 0);

    auto text = data.libraryFile().loadFileAsString();
    // Unlike the shipped text, the written file carries an XML declaration, then CR LF and a blank
    // line before the root.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Saved>"));
    // Deleting every CR LF pair leaves no LF, so no line ends in a bare LF.
    EXPECT_FALSE (text.replace ("\r\n", {}).containsChar ('\n')) << "every line ends in CR LF";
    // The shipped text has no chordId attributes; the written file does.
    EXPECT_TRUE (text.contains ("chordId=")) << "default chords get identities when saved";
    // Non-ASCII numerals are written as numeric character references.
    EXPECT_TRUE (text.contains ("numeral=\"&#9837;IIImaj7\""));
}

TEST_F (LibraryFileTest, AnOlderLibraryInTheUsersFolderIsCopiedOnceAndLeftAlone)
{
    // Makes the user's folder differ from the data folder, so the older file has a place of its
    // own.
    data.useSeparateUserFolder();
    auto older = data.userFolder.getChildFile ("saved_progressions.xml");
    older.create();
    older.replaceWithText ("<Saved><SavedProgression id=\"old\" name=\"Old song\"/></Saved>");
    auto olderBytes = bytesOf (older);

    AppState state;
    // With no library in the data folder, the older one is read in place of the defaults.
    EXPECT_EQ (namesOf (state.savedProgressions, &SavedProgression::name), juce::StringArray ("Old song"));

    state.saveProgressionAs ("New song", "Demos");

    EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), juce::StringArray ("Old song", "New song"));
    // Saving writes only to the data folder; the older file keeps its exact bytes.
    EXPECT_EQ (bytesOf (older), olderBytes);
}

TEST_F (LibraryFileTest, UnreadableLibraryIsKeptAsideByteForByteAndReplacedByTheDefaults)
{
    // Cases: a truncated file, a wrong root element, an empty file, eight raw bytes with embedded
    // nulls (built with an explicit length so the nulls are kept), two that break only near the
    // end, and one too deeply nested.
    const std::string damaged[] = {
        "<?xml version=\"1.0\"?>\n<Saved>\n  <SavedProgression id=\"1\" name=\"My song\">\n    <Chord ro",
        "<Settings><Value name=\"theme\"/></Settings>",
        "",
        std::string ("\xff\xfe<\0S\0a\0", 8),
        // Damage that a lenient reader would take as the end of the library, dropping what follows.
        "<Saved>\r\n  <SavedProgression id=\"1\" name=\"A\"/>\r\n  <SavedProgression id=\"2\" name=\"B\">\r\n"
        "    <Chord root=\"D\"/>\r\n  </SavedProgression>\r\n</Sav",
        "<Saved>\r\n  <SavedProgression id=\"1\" name=\"A\">\r\n  </SavedProgression\r\n"
        "  <SavedProgression id=\"2\" name=\"B\"/>\r\n</Saved>\r\n",
        // Well formed, but nested so deeply that reading it would overflow the stack.
        "<Saved>" + repeated ("<Chord>", 200000) + repeated ("</Chord>", 200000) + "</Saved>",
    };

    for (const auto& bytes : damaged)
    {
        SCOPED_TRACE (bytes.size());
        // Each case starts from an empty folder, so earlier set-aside copies are not counted.
        data.folder.deleteRecursively();
        data.folder.createDirectory();
        // The empty case may not be written by replaceWithData, so create() below makes sure a
        // file exists.
        ASSERT_TRUE (data.libraryFile().replaceWithData (bytes.data(), bytes.size()) || bytes.empty());
        data.libraryFile().create();
        // Read back from disk, so the comparison covers exactly what the start found.
        auto originalBytes = bytesOf (data.libraryFile());

        AppState state;

        auto kept = unreadableCopiesBeside (data.libraryFile());
        // Exactly one copy is set aside for each unreadable start.
        ASSERT_EQ (kept.size(), 1);
        EXPECT_EQ (bytesOf (kept[0]), originalBytes);

        // The defaults replace the damaged library both in memory and on disk.
        EXPECT_EQ (namesOf (state.savedProgressions, &SavedProgression::name), defaultNames());
        EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), defaultNames());

        auto notice = state.takeLibraryNotice();
        // The notice names the copy, so the user can find what was set aside.
        EXPECT_TRUE (notice.startsWith ("Couldn't read library")) << notice;
        EXPECT_TRUE (notice.contains (kept[0].getFullPathName())) << notice;
    }
}

TEST_F (LibraryFileTest, ALibraryThatIsNoRegularFileOrFarTooLargeIsKeptAsideUnread)
{
    // Each would hang or fill the memory if it were read: a FIFO waits for a writer, a device
    // never ends, and a file beyond the bound is damage.
    struct Case { const char* what; std::function<void (const juce::File&)> make; };
    const Case cases[] = {
        { "link to /dev/zero", [] (const juce::File& f) { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (f, false)); } },
        { "FIFO",              [] (const juce::File& f) { ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); } },
        { "64 MB and a byte",  [] (const juce::File& f)
          {
              juce::FileOutputStream out (f);
              // Seeking to maxLibraryFileBytes and writing one byte leaves the file one byte over
              // the bound.
              ASSERT_TRUE (out.openedOk() && out.setPosition (maxLibraryFileBytes));
              out.writeByte ('>');
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        data.folder.deleteRecursively();
        data.folder.createDirectory();
        c.make (data.libraryFile());

        // Simply finishing this construction shows that the FIFO and the device were never read.
        AppState state;

        EXPECT_EQ (namesOf (state.savedProgressions, &SavedProgression::name), defaultNames());
        auto kept = unreadableCopiesBeside (data.libraryFile());
        ASSERT_EQ (kept.size(), 1);
        EXPECT_TRUE (state.takeLibraryNotice().contains (kept[0].getFullPathName()));
        EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), defaultNames());
    }

    // A link to a library is read like the library itself.
    data.folder.deleteRecursively();
    data.folder.createDirectory();
    const auto target = data.folder.getChildFile ("elsewhere.xml");
    ASSERT_TRUE (target.replaceWithText ("<Saved><SavedProgression id=\"1\" name=\"Linked\"/></Saved>"));
    ASSERT_TRUE (target.createSymbolicLink (data.libraryFile(), false));

    AppState state;

    EXPECT_EQ (namesOf (state.savedProgressions, &SavedProgression::name), juce::StringArray { "Linked" });
    EXPECT_TRUE (unreadableCopiesBeside (data.libraryFile()).isEmpty());
    EXPECT_TRUE (state.takeLibraryNotice().isEmpty());
}

/** The framework files each new element or attribute name into a sorted pool: a library that
    names 400,000 distinct attributes, or 400,000 distinct elements, took four to six seconds to
    read at every start, and the time grows with the square of their number. It is kept aside within a second of processor time, and the defaults used. */
TEST_F (LibraryFileTest, ALibraryOfManyDistinctNamesIsKeptAsideInBoundedTime)
{
    // Names of this run's own: the framework's pool keeps every name it has read.
    const auto prefix = "x" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + "_";

    struct Case { const char* what; const char* before; const char* each; const char* after; };
    const Case cases[] = {
        { "400,000 attribute names", "<Saved><SavedProgression id=\"1\" name=\"A\"", " %s%d=\"1\"", "/></Saved>" },
        { "400,000 element names",   "<Saved>",                                       "<%sE%d/>",     "</Saved>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        data.folder.deleteRecursively();
        ASSERT_TRUE (data.folder.createDirectory());

        // The pieces are formatted with the random prefix and the loop index, so all 400,000 names
        // differ.
        std::string text = c.before;
        char piece[64];

        for (int i = 0; i < 400000; ++i)
        {
            std::snprintf (piece, sizeof (piece), c.each, prefix.toRawUTF8(), i);
            text += piece;
        }

        text += c.after;
        ASSERT_TRUE (data.libraryFile().replaceWithData (text.data(), text.size()));

        // Measures this thread's processor time, so a busy machine does not inflate the figure.
        const auto started = threadCpuMilliseconds();
        AppState state;
        const auto elapsed = threadCpuMilliseconds() - started;
        // Printed so the cost stays visible in the test log even when it passes.
        std::printf ("library of %s (%.1f MB) started with in %.1f ms of processor time\n",
                     c.what, (double) text.size() / 1.0e6, elapsed);
        EXPECT_LT (elapsed, 1000.0);

        EXPECT_EQ (namesOf (state.savedProgressions, &SavedProgression::name), defaultNames());
        const auto kept = unreadableCopiesBeside (data.libraryFile());
        ASSERT_EQ (kept.size(), 1);
        // The set-aside copy matches the written text byte for byte.
        EXPECT_EQ (bytesOf (kept[0]), text);
        EXPECT_TRUE (state.takeLibraryNotice().contains (kept[0].getFullPathName()));
    }
}

TEST_F (LibraryFileTest, ALibraryWithOnlyFoldersGetsTheDefaultsAfterThem)
{
    data.folder.createDirectory();
    // A library with folders but no entries; "DEFAULT" differs from "Default" only in case.
    data.libraryFile().replaceWithText ("<Saved><Folders><Folder name=\"Jazz\" color=\"0\"/>"
                                        "<Folder name=\"DEFAULT\" color=\"5\"/></Folders></Saved>");

    AppState state;

    // No third folder is added: the existing "DEFAULT" is matched without regard to case and
    // reused for the defaults.
    ASSERT_EQ (state.folders.size(), 2u);
    EXPECT_EQ (state.folders[1].name, "DEFAULT");

    for (const auto& entry : entriesOnDisk (data.libraryFile()))
        EXPECT_EQ (entry.folder, "DEFAULT");

    // A library with no entries is read, not set aside.
    EXPECT_TRUE (unreadableCopiesBeside (data.libraryFile()).isEmpty());
}

TEST_F (LibraryFileTest, AFailedSaveIsToldUntilASaveSucceedsAndMarksTheEntryUnsaved)
{
    AppState state;
    // Clears the start's status, so the check below sees only what the failed save set.
    state.takeStatusText();
    auto bytesBefore = bytesOf (data.libraryFile());

    {
        // The folder is read-only only inside this block; it is writable again after it.
        ScopedReadOnlyFolder readOnly (data.folder);

        state.saveProgressionAs ("Lost chords", {});
        const auto lostId = state.activeId;

        // A failed save sets a lasting status rather than a passing one.
        EXPECT_EQ (state.getLastingStatusText(), "Couldn't save library");
        EXPECT_TRUE (state.takeStatusText().isEmpty()) << "no success is claimed";
        EXPECT_EQ (state.savedProgressions.back().name, "Lost chords") << "the change stays in memory";
        EXPECT_TRUE (state.hasUnsavedLibraryChanges());
        EXPECT_TRUE (state.isLibraryEntryUnsaved (lostId));
        // Entries written before the failure stay marked as saved.
        EXPECT_FALSE (state.isLibraryEntryUnsaved (state.savedProgressions.front().id));
        // The saved count reflects the file on disk, not the model.
        EXPECT_EQ (state.countLibraryEntries().saved, (int) entriesOnDisk (data.libraryFile()).size())
            << "saved counts what the file holds";
        EXPECT_EQ (state.countLibraryEntries().notSaved, 1);

        // After dismissal, the next failing change sets the status again.
        state.dismissLastingStatusText();
        state.deleteSavedProgression (state.savedProgressions.front().id);
        EXPECT_EQ (state.getLastingStatusText(), "Couldn't save library") << "each failure is told again";

        // An explicit retry also fails and leaves the file's bytes as they were.
        EXPECT_FALSE (state.saveUnsavedLibraryChanges());
        EXPECT_EQ (bytesOf (data.libraryFile()), bytesBefore);
    }

    // The folder is writable again, so the retry writes the whole model.
    EXPECT_TRUE (state.saveUnsavedLibraryChanges()) << "once the folder takes it, everything is written";
    EXPECT_FALSE (state.hasUnsavedLibraryChanges());
    EXPECT_FALSE (state.isLibraryEntryUnsaved (state.activeId));
    EXPECT_EQ (state.countLibraryEntries().saved, 3);
    EXPECT_EQ (state.countLibraryEntries().notSaved, 0);
    EXPECT_TRUE (state.getLastingStatusText().isEmpty()) << "the failure is no longer told";
    // The first default was deleted during the failure, so the file holds the other two defaults
    // and the new entry.
    EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), juce::StringArray ({ "Polychord Fun", "Prelude in A", "Lost chords" }));
}

TEST_F (LibraryFileTest, ADiskTooFullForTheLibraryKeepsTheFileAndEveryUnsavedChange)
{
    data.folder.createDirectory();
    data.libraryFile().replaceWithText ("<Saved/>");
    auto bytesBefore = bytesOf (data.libraryFile());
    std::unique_ptr<AppState> state;

    {
        // Writes beyond a few bytes fail as on a full disk; the library can still be read.
        ScopedFileSizeLimit fullDisk (512);

        // Starting with an empty library adds the defaults, whose write fails under the 512-byte
        // limit.
        state = std::make_unique<AppState>();
        EXPECT_EQ (state->getLastingStatusText(), "Couldn't save library");

        for (const auto& entry : state->savedProgressions)
            EXPECT_TRUE (state->isLibraryEntryUnsaved (entry.id)) << "the defaults are not in the file either";

        state->saveProgressionAs ("First idea", {});
        state->saveProgressionAs ("Second idea", {});
        EXPECT_EQ (state->getLastingStatusText(), "Couldn't save library");
        EXPECT_TRUE (state->isLibraryEntryUnsaved (state->activeId));
    }

    // The file keeps its exact bytes, so a partial write never replaced it.
    EXPECT_EQ (bytesOf (data.libraryFile()), bytesBefore) << "a half-written library never replaces the file";
    // Only the library file remains in the folder.
    EXPECT_EQ (data.folder.findChildFiles (juce::File::findFiles, false).size(), 1) << "no temporary file is left";

    auto expected = defaultNames();
    expected.add ("First idea");
    expected.add ("Second idea");
    EXPECT_EQ (namesOf (state->savedProgressions, &SavedProgression::name), expected) << "an earlier unsaved change is not dropped by the next";

    // Any change that saves will do; collapsing every folder triggers a save of the whole library.
    state->setAllFoldersCollapsed (true);
    EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), expected) << "the next save that succeeds writes them all";
    EXPECT_EQ (namesOf (state->savedProgressions, &SavedProgression::name), expected);
    EXPECT_FALSE (state->hasUnsavedLibraryChanges());
    EXPECT_TRUE (state->getLastingStatusText().isEmpty());
}

TEST_F (LibraryFileTest, ALibraryTooLargeToBeReadAgainIsNeverWritten)
{
    AppState state;
    auto bytesBefore = bytesOf (data.libraryFile());

    // One name long enough to carry the file past the bound that every read keeps.
    const std::string longName ((size_t) maxLibraryFileBytes, 'x');
    // A name of maxLibraryFileBytes characters, built from its bytes with an explicit length,
    // pushes the file past the bound.
    state.saveProgressionAs (juce::String (juce::CharPointer_UTF8 (longName.data()), longName.size()), {});

    // Refused before writing, with its own status text.
    EXPECT_EQ (state.getLastingStatusText(), libraryTooLargeText());
    EXPECT_EQ (bytesOf (data.libraryFile()), bytesBefore);
    EXPECT_TRUE (state.isLibraryEntryUnsaved (state.activeId));

    // Deleting it again brings the library back within the bound, and the file up to date.
    state.deleteSavedProgression (state.activeId);
    // The deletion leaves nothing unsaved, since the library is saved again within the bound.
    EXPECT_FALSE (state.hasUnsavedLibraryChanges());
    EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), defaultNames());
}

TEST_F (LibraryFileTest, AnOlderLibraryThatIsNoRegularFileIsLeftAloneUnreadAndTold)
{
    // A FIFO would hang the start before any window, a link to a device fill the disk.
    struct Case { const char* what; std::function<void (const juce::File&)> make; std::function<bool (const juce::File&)> isUntouched; };
    const Case cases[] = {
        { "FIFO",
          [] (const juce::File& f) { ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); },
          [] (const juce::File& f) { struct stat info {}; return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode); } },
        { "link to /dev/zero",
          [] (const juce::File& f) { ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (f, false)); },
          [] (const juce::File& f) { return f.isSymbolicLink() && f.getLinkedTarget() == juce::File ("/dev/zero"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Both folders are cleared, so each case starts with only its own older file.
        data.folder.deleteRecursively();
        data.userFolder.deleteRecursively();
        data.useSeparateUserFolder();
        ASSERT_TRUE (data.userFolder.createDirectory());
        const auto older = data.userFolder.getChildFile ("saved_progressions.xml");
        c.make (older);

        // Finishing at all shows that nothing waited on the FIFO or read the device.
        AppState state;

        EXPECT_EQ (namesOf (state.savedProgressions, &SavedProgression::name), defaultNames());
        EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), defaultNames());
        // The notice names the older file with no path for a set-aside copy, since nothing was
        // copied.
        EXPECT_EQ (state.takeLibraryNotice(), unreadableLibraryText (older, {}));
        // The checks use lstat and the link target, so the FIFO and the device are still never
        // opened.
        EXPECT_TRUE (c.isUntouched (older)) << "the older file stays as it was";
        // Nothing is copied beside the older file.
        EXPECT_TRUE (unreadableCopiesBeside (older).isEmpty());
    }
}

TEST_F (LibraryFileTest, ALinkedLibraryIsSavedThroughItsLinkAndStaysALink)
{
    data.folder.createDirectory();
    const auto synced = data.userFolder.getChildFile ("synced/saved_progressions.xml");
    ASSERT_TRUE (synced.getParentDirectory().createDirectory());
    ASSERT_TRUE (synced.replaceWithText ("<Saved><SavedProgression id=\"1\" name=\"Synced\"/></Saved>"));
    // The library file in the data folder is made a link to the file in the synced folder.
    ASSERT_TRUE (synced.createSymbolicLink (data.libraryFile(), false));

    // Two instances share one linked file.
    AppState first;
    AppState second;
    first.saveProgressionAs ("From the first", {});
    // This save rereads the file first, so it keeps the entry the first instance saved.
    second.saveProgressionAs ("From the second", {});

    // A save replaces the target, not the link, so the link survives.
    EXPECT_TRUE (data.libraryFile().isSymbolicLink());
    EXPECT_EQ (data.libraryFile().getLinkedTarget(), synced);
    EXPECT_EQ (namesOf (entriesOnDisk (synced), &SavedProgression::name), juce::StringArray ({ "Synced", "From the first", "From the second" }))
        << "the linked file is the one written, and each save sees the other's";
    // The target's folder holds only the target file.
    EXPECT_EQ (synced.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*").size(), 1)
        << "no temporary file is left beside it";
}

TEST_F (LibraryFileTest, AWriteLeavesNoTemporaryFilesBehind)
{
    data.folder.createDirectory();
    // Writes directly, without an AppState; the second write replaces the first.
    ASSERT_EQ (writeLibraryFile (data.libraryFile(), { richEntry() }, {}), LibraryWrite::written);
    ASSERT_EQ (writeLibraryFile (data.libraryFile(), { richEntry(), richEntry() }, {}), LibraryWrite::written);

    // Counts with and without hidden files; both being 1 shows that no hidden temporary file is
    // left either.
    auto files = data.folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false);
    auto everything = data.folder.findChildFiles (juce::File::findFilesAndDirectories, false);
    EXPECT_EQ (files.size(), 1);
    EXPECT_EQ (everything.size(), 1);
    EXPECT_EQ (entriesOnDisk (data.libraryFile()).size(), 2u);
}

TEST_F (LibraryFileTest, TwoInstancesSavingInTurnKeepEachOthersEntries)
{
    AppState first;
    AppState second;

    first.saveProgressionAs ("From the first", "Ideas");
    second.saveProgressionAs ("From the second", "Ideas");
    // The folder is named in lower case; it still matches "Ideas", since folder names are compared
    // without regard to case.
    first.setFolderCollapsed ("ideas", true);

    auto expected = defaultNames();
    expected.add ("From the first");
    expected.add ("From the second");

    EXPECT_EQ (namesOf (entriesOnDisk (data.libraryFile()), &SavedProgression::name), expected);
    // Each save adopts the file's entries, so the first instance now lists the second's entry as
    // well.
    EXPECT_EQ (namesOf (first.savedProgressions, &SavedProgression::name), expected) << "a save adopts what the file holds";

    // Index 3 is the first instance's entry, after the three defaults.
    auto firstsEntry = first.savedProgressions[3].id;
    second.deleteSavedProgression (firstsEntry);
    // The first instance updates an entry that the file no longer holds.
    first.updateActiveSavedProgression ("From the first, again");

    auto onDisk = entriesOnDisk (data.libraryFile());
    ASSERT_EQ (onDisk.size(), 5u) << "updating an entry another instance deleted saves it again";
    // The updated entry is saved again, at the end, after the second's entry.
    EXPECT_EQ (onDisk[3].name, "From the second");
    EXPECT_EQ (onDisk[4].name, "From the first, again");

    auto folders = readLibraryFile (data.libraryFile()).folders;
    ASSERT_EQ (folders.size(), 2u);
    EXPECT_EQ (folders[1].name, "Ideas");
    // The collapsed state of a folder is written to the file as well.
    EXPECT_TRUE (folders[1].collapsed);
}

TEST_F (LibraryFileTest, ALibraryRewrittenInPlaceIsReadAgainBeforeTheNextSave)
{
    // Saves of this program replace the file, which gives it a new inode; an editor that writes
    // the same file in place keeps the inode, and the save must still see its change.
    AppState state;
    // Remembered so the check below can prove that the edit kept the same inode.
    auto inode = fileIdentityOf (data.libraryFile()).inode;

    auto edited = state.savedProgressions;
    edited[0].name = "Renamed by hand";
    // Renders the edited library as file text without saving it.
    auto text = libraryFileText (edited, state.folders);

    {
        juce::FileOutputStream inPlace (data.libraryFile());
        ASSERT_TRUE (inPlace.openedOk());
        // Truncating and rewriting through the open stream keeps the inode, as an editor writing
        // in place would.
        inPlace.setPosition (0);
        inPlace.truncate();
        inPlace.writeText (text, false, false, nullptr);
    }

    ASSERT_EQ (fileIdentityOf (data.libraryFile()).inode, inode);

    // The save must notice the in-place change and reread the file first.
    state.saveProgressionAs ("After the edit", {});

    auto onDisk = entriesOnDisk (data.libraryFile());
    ASSERT_EQ (onDisk.size(), 4u);
    EXPECT_EQ (onDisk[0].name, "Renamed by hand");
    EXPECT_EQ (onDisk[3].name, "After the edit");
    // The model adopts the hand edit as well.
    EXPECT_EQ (state.savedProgressions[0].name, "Renamed by hand");
}

TEST_F (LibraryFileTest, ALibraryDamagedWhileOpenIsKeptAsideBeforeTheNextSave)
{
    AppState state;
    state.takeStatusText();
    // Damages the file behind the open state.
    data.libraryFile().replaceWithText ("<Saved><SavedProg");
    auto damagedBytes = bytesOf (data.libraryFile());

    // The save finds the damage, sets the file aside, and writes the model's own library: three
    // defaults plus the new entry.
    state.saveProgressionAs ("Still here", {});

    auto kept = unreadableCopiesBeside (data.libraryFile());
    ASSERT_EQ (kept.size(), 1);
    EXPECT_EQ (bytesOf (kept[0]), damagedBytes);
    EXPECT_EQ (entriesOnDisk (data.libraryFile()).size(), 4u) << "the model's own library is written instead";
    // The path of the set-aside copy is reported through the status text, not the library notice.
    EXPECT_TRUE (state.takeStatusText().contains (kept[0].getFullPathName()));
}

} // namespace harvane::test
