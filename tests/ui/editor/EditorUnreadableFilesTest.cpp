// Files that a user, a crash or another program left damaged at the places Harvane reads at
// start: the processor and its editor start with the defaults, the damaged file is kept aside
// untouched, and the user is told where.

#include "ui/editor/EditorTestSupport.h"

#include "state/LibraryFile.h"
#include "state/SettingsFileCheck.h"

#include <sys/stat.h>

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

} // namespace

using EditorUnreadableFilesTest = EditorTest;

TEST_F (EditorUnreadableFilesTest, ADamagedSettingsFileIsKeptAsideAndThePluginStartsWithTheDefaults)
{
    // Each of these hung or crashed the settings reader, or took it half a minute.
    struct Case { const char* what; std::string bytes; bool fifo; };
    const Case cases[] = {
        { "200,000 nested elements", "<PROPERTIES>" + repeated ("<VALUE>", 200000) + repeated ("</VALUE>", 200000) + "</PROPERTIES>", false },
        { "50,000 keys", "<PROPERTIES>" + repeated ("<VALUE name=\"key\" val=\"1\"/>", 50000) + "</PROPERTIES>", false },
        { "binary junk", binaryJunk(), false },
        { "FIFO", {}, true },
    };

    auto millisecondsToStart = [this]
    {
        const auto started = juce::Time::getMillisecondCounterHiRes();
        makeProcessor();
        open();
        return juce::Time::getMillisecondCounterHiRes() - started;
    };

    // A generous bound: up to 2 s more than a start without a settings file
    // (a sanitizer build starts slower); each case used to hang, crash or take half a minute.
    const auto cleanStart = millisecondsToStart();
    close();
    processor.reset();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        config.folder.deleteRecursively();
        ASSERT_TRUE (config.folder.createDirectory());

        if (c.fifo)
            ASSERT_EQ (::mkfifo (config.settingsFile().getFullPathName().toRawUTF8(), 0600), 0);
        else
            ASSERT_TRUE (config.settingsFile().replaceWithData (c.bytes.data(), c.bytes.size()));

        EXPECT_LT (millisecondsToStart(), cleanStart + 2000.0);

        EXPECT_EQ (processor->editorScale, 1.0f);
        EXPECT_EQ (processor->sidebarWidth, 208);

        const auto kept = keptAsideBeside (config.settingsFile());
        ASSERT_EQ (kept.size(), 1);

        if (c.fifo)
        {
            EXPECT_TRUE (isFifo (kept[0]));
        }
        else
        {
            juce::MemoryBlock keptBytes;
            ASSERT_TRUE (kept[0].loadFileAsData (keptBytes));
            EXPECT_TRUE (keptBytes.matches (c.bytes.data(), c.bytes.size()));
        }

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
    runMessagesFor (100);

    auto& first = open();
    const auto kept = keptAsideBeside (data.libraryFile());
    ASSERT_EQ (kept.size(), 1);
    EXPECT_EQ (kept[0].getLinkedTarget(), juce::File ("/dev/zero"));
    ASSERT_TRUE (runMessagesUntil ([&first] { return first.toast.getMessage().isNotEmpty(); }));
    EXPECT_EQ (first.toast.getMessage(), unreadableLibraryText (data.libraryFile(), kept[0]));

    close();
    auto& second = open();
    runMessagesFor (100);
    EXPECT_TRUE (second.toast.getMessage().isEmpty());
}

} // namespace harvane::test
