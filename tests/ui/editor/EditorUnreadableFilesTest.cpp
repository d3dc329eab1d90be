// Files that a user, a crash or another program left damaged at the places Harvane reads at
// start: the processor and its editor start with the defaults, the damaged file is kept aside
// untouched, and the user is told where.

#include "ui/editor/EditorTestSupport.h"

#include "state/LibraryFile.h"
#include "state/SettingsFileCheck.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ThreadCpuTime.h"

#include <sys/stat.h>
#include <unistd.h>

namespace harvane::test
{
namespace
{

juce::Array<juce::File> keptAsideBeside (const juce::File& file)
{
    return file.getParentDirectory().findChildFiles (juce::File::findFiles, false, file.getFileName() + ".unreadable-*");
}

std::string repeated (const std::string& piece, int times)
{
    std::string text;
    text.reserve (piece.size() * (size_t) times);

    for (int i = 0; i < times; ++i)
        text += piece;

    return text;
}

std::string binaryJunk()
{
    juce::Random random (41);
    std::string bytes (4096, '\0');

    for (auto& byte : bytes)
        byte = (char) random.nextInt (256);

    return bytes;
}

bool isFifo (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
}

/** Runs what is posted and waits until the processor's timer has run twice, seen through a
    setting it passes on to the audio thread (and back): what goes on while a host holds its
    window back or a window stays open for a moment. */
bool letTheProcessorTick (HarvaneAudioProcessor& p)
{
    const bool listening = p.appState.midiListenEnabled;

    for (const auto listen : { ! listening, listening })
    {
        p.appState.setMidiListenEnabled (listen);

        if (! runMessagesUntil ([&p, listen] { return p.midiListenEnabled.load() == listen; }, 60000))
            return false;
    }

    return runPendingMessages();
}

} // namespace

using EditorUnreadableFilesTest = EditorTest;

TEST_F (EditorUnreadableFilesTest, ADamagedSettingsFileIsKeptAsideAndThePluginStartsWithTheDefaults)
{
    // Each of these hung or crashed the settings reader, or took it half a minute; a link to a
    // device or in a loop is moved aside as the link it is.
    enum class Kind { bytes, fifo, linkToDevice, linkLoop };
    struct Case { const char* what; std::string bytes; Kind kind; };
    const Case cases[] = {
        { "200,000 nested elements", "<PROPERTIES>" + repeated ("<VALUE>", 200000) + repeated ("</VALUE>", 200000) + "</PROPERTIES>", Kind::bytes },
        { "50,000 keys", "<PROPERTIES>" + repeated ("<VALUE name=\"key\" val=\"1\"/>", 50000) + "</PROPERTIES>", Kind::bytes },
        { "binary junk", binaryJunk(), Kind::bytes },
        { "FIFO", {}, Kind::fifo },
        { "link to /dev/zero", {}, Kind::linkToDevice },
        { "link in a loop", {}, Kind::linkLoop },
    };

    auto millisecondsToStart = [this]
    {
        const auto started = threadCpuMilliseconds();
        makeProcessor();
        open();
        return threadCpuMilliseconds() - started;
    };

    // Processor time, so that other tests starting beside this one cost it nothing: up to 2 s
    // more than a start without a settings file (a sanitizer build starts slower); each case
    // used to hang, crash or take half a minute. A FIFO that were opened would hang the test.
    const auto cleanStart = millisecondsToStart();
    close();
    processor.reset();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        config.folder.deleteRecursively();
        ASSERT_TRUE (config.folder.createDirectory());

        const auto settingsPath = config.settingsFile().getFullPathName();

        switch (c.kind)
        {
            case Kind::bytes:        ASSERT_TRUE (config.settingsFile().replaceWithData (c.bytes.data(), c.bytes.size())); break;
            case Kind::fifo:         ASSERT_EQ (::mkfifo (settingsPath.toRawUTF8(), 0600), 0); break;
            case Kind::linkToDevice: ASSERT_EQ (::symlink ("/dev/zero", settingsPath.toRawUTF8()), 0); break;
            case Kind::linkLoop:     ASSERT_EQ (::symlink (settingsPath.toRawUTF8(), settingsPath.toRawUTF8()), 0); break;
        }

        EXPECT_LT (millisecondsToStart(), cleanStart + 2000.0);

        EXPECT_EQ (processor->editorScale, 1.0f);
        EXPECT_EQ (processor->sidebarWidth, 208);

        const auto kept = keptAsideBeside (config.settingsFile());
        ASSERT_EQ (kept.size(), 1);

        if (c.kind == Kind::fifo)
        {
            EXPECT_TRUE (isFifo (kept[0]));
        }
        else if (c.kind != Kind::bytes)
        {
            EXPECT_TRUE (kept[0].isSymbolicLink());
        }
        else
        {
            juce::MemoryBlock keptBytes;
            ASSERT_TRUE (kept[0].loadFileAsData (keptBytes));
            EXPECT_TRUE (keptBytes.matches (c.bytes.data(), c.bytes.size()));
        }

        // The first window names the file kept.
        ASSERT_TRUE (runMessagesUntil ([this] { return editor->toast.getMessage().isNotEmpty(); }));
        EXPECT_EQ (editor->toast.getMessage(), unreadableSettingsText (config.settingsFile(), kept[0]));

        // The preferences written from now on go into a new file.
        close();
        EXPECT_TRUE (isReadableSettingsFile (config.settingsFile()));
        processor.reset();
    }
}

TEST_F (EditorUnreadableFilesTest, ALinkToAGoodSettingsFileIsRead)
{
    config.write ({ { "editorScale", 1.5 } });
    const auto good = config.folder.getChildFile ("kept elsewhere.settings");
    ASSERT_TRUE (config.settingsFile().moveFileTo (good));
    ASSERT_TRUE (good.createSymbolicLink (config.settingsFile(), false));

    makeProcessor();

    EXPECT_EQ (processor->editorScale, 1.5f);
    EXPECT_TRUE (keptAsideBeside (config.settingsFile()).isEmpty());
}

TEST_F (EditorUnreadableFilesTest, AnUnreadableLibraryIsToldOnceWhenTheFirstEditorOpens)
{
    ASSERT_TRUE (data.folder.createDirectory());
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (data.libraryFile(), false));

    makeProcessor();
    EXPECT_FALSE (processor->appState.savedProgressions.empty()) << "the default library is used";

    // The host may take its time before it opens the window.
    ASSERT_TRUE (letTheProcessorTick (*processor));

    auto& first = open();
    const auto kept = keptAsideBeside (data.libraryFile());
    ASSERT_EQ (kept.size(), 1);
    EXPECT_EQ (kept[0].getLinkedTarget(), juce::File ("/dev/zero"));
    ASSERT_TRUE (runMessagesUntil ([&first] { return first.toast.getMessage().isNotEmpty(); }));
    EXPECT_EQ (first.toast.getMessage(), unreadableLibraryText (data.libraryFile(), kept[0]));

    close();
    auto& second = open();
    ASSERT_TRUE (letTheProcessorTick (*processor));
    EXPECT_TRUE (second.toast.getMessage().isEmpty());
}

TEST_F (EditorUnreadableFilesTest, ASettingsFileThatCannotBeSavedStaysWholeAndTheWindowSaysSo)
{
    config.write ({ { "darkMode", false }, { "filterState", juce::String::repeatedString ("QUJD", 1000) } });
    auto& shown = open();
    ASSERT_TRUE (letTheProcessorTick (*processor));
    const auto before = config.settingsFile().loadFileAsString();

    {
        ScopedFileSizeLimit full (64);
        shown.toolbar.onIncludeMelodyOnExport (true);
    }

    ASSERT_TRUE (runMessagesUntil ([&shown] { return shown.toast.getMessage().isNotEmpty(); }));
    EXPECT_EQ (shown.toast.getMessage(), couldNotSaveSettingsText (config.settingsFile()));
    EXPECT_EQ (config.settingsFile().loadFileAsString(), before);
}

TEST_F (EditorUnreadableFilesTest, AProcessorAndItsEditorParseTheSettingsFileOnce)
{
    config.write ({ { "darkMode", true }, { "filterState", juce::String::repeatedString ("QUJD", 1000) } });
    const auto parsesBefore = settingsFileParseCount();

    makeProcessor();
    editor.reset (dynamic_cast<HarvaneAudioProcessorEditor*> (processor->createEditor()));
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (letTheProcessorTick (*processor));
    close();

    // Closing wrote the layout; opening again finds the version this process wrote.
    editor.reset (dynamic_cast<HarvaneAudioProcessorEditor*> (processor->createEditor()));
    close();

    EXPECT_EQ (settingsFileParseCount(), parsesBefore + 1);
    EXPECT_TRUE (juce::PropertiesFile (config.settingsFile(), {}).getBoolValue ("darkMode"));
}

} // namespace harvane::test
