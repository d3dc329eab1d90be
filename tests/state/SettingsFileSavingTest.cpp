// The settings file is written as the library is: a save that fails (a full disk, a folder that
// cannot be written) leaves the old file byte for byte and the user is told once; a linked file
// stays a link; nothing is written that the next start would refuse to read; and each version
// of the file is parsed once, however many readers and writers ask for it.

#include <gtest/gtest.h>

#include "state/PersistenceTestSupport.h"
#include "state/ScopedConfigFolder.h"
#include "state/SettingsFile.h"
#include "state/SettingsFileCheck.h"
#include "state/SettingsFileProperties.h"
#include "support/ScopedFileSizeLimit.h"

#include <unistd.h>

namespace harvane::test
{
namespace
{

/** The two writers of the settings file: the plug-in's, which writes at once, and the
    standalone program's object, which JUCE's wrapper saves. */
struct Writer
{
    const char* what;
    std::function<bool (const juce::String& key, const juce::var& value)> write;
};

const Writer writers[] = {
    { "plug-in", [] (const juce::String& key, const juce::var& value)
        {
            setSettingValue (key, value);
            return juce::PropertiesFile (settingsFileLocation(), {}).getValue (key) == value.toString();
        } },
    { "standalone", [] (const juce::String& key, const juce::var& value)
        {
            juce::ScopedJuceInitialiser_GUI messageManager;
            SettingsFileProperties wrapperSettings;
            wrapperSettings.setValue (key, value);
            return wrapperSettings.save();
        } },
};

} // namespace

TEST (SettingsFileSaving, AFullDiskKeepsTheOldFileByteForByteAndTellsTheUserOnce)
{
    for (const auto& writer : writers)
    {
        SCOPED_TRACE (writer.what);
        ScopedConfigFolder config;
        config.write ({ { "darkMode", true }, { "editorScale", 1.25 } });
        const auto before = bytesOf (config.settingsFile());
        takeSettingsNotice();

        const auto session = juce::String::repeatedString ("QUJD", 4096);

        {
            ScopedFileSizeLimit full ((rlim_t) before.size() + 1024);
            EXPECT_FALSE (writer.write ("filterState", session));
            EXPECT_EQ (takeSettingsNotice(), couldNotSaveSettingsText (config.settingsFile()));

            // Told once: the next failure in a row says nothing new.
            EXPECT_FALSE (writer.write ("filterState", session + "QUJD"));
            EXPECT_TRUE (takeSettingsNotice().isEmpty());
        }

        EXPECT_EQ (bytesOf (config.settingsFile()), before);
        EXPECT_TRUE (config.folder.findChildFiles (juce::File::findFiles, false, "*").size() == 1)
            << "no temporary file is left";

        // Once a save succeeds, a later failure is told again.
        EXPECT_TRUE (writer.write ("editorScale", 1.5));
        ScopedFileSizeLimit full ((rlim_t) 16);
        EXPECT_FALSE (writer.write ("filterState", session));
        EXPECT_EQ (takeSettingsNotice(), couldNotSaveSettingsText (config.settingsFile()));
    }
}

TEST (SettingsFileSaving, AFolderThatCannotBeWrittenTellsTheUser)
{
    for (const auto& writer : writers)
    {
        SCOPED_TRACE (writer.what);
        ScopedConfigFolder config;
        config.write ({ { "darkMode", true } });
        const auto before = bytesOf (config.settingsFile());
        takeSettingsNotice();

        // The super-user writes into any folder whatever its mode: the test then points the
        // settings at a folder of the process file system, which nobody can add files to.
        const bool superUser = ::geteuid() == 0;
        ASSERT_TRUE (config.folder.setReadOnly (true));
        std::optional<ScopedConfigFolder> readOnly;

        if (superUser)
        {
            readOnly.emplace();
            ::setenv ("HARVANE_CONFIG_DIR", "/proc/self", 1);
        }

        EXPECT_FALSE (writer.write ("darkMode", false));
        EXPECT_EQ (takeSettingsNotice(), couldNotSaveSettingsText (settingsFileLocation()));

        readOnly.reset();
        config.folder.setReadOnly (false);
        EXPECT_EQ (bytesOf (config.settingsFile()), before);

        // Writable again: saved, and the next failure would be told again.
        EXPECT_TRUE (writer.write ("darkMode", false));
        EXPECT_TRUE (takeSettingsNotice().isEmpty());
    }
}

TEST (SettingsFileSaving, ASaveThroughALinkWritesItsTargetAndKeepsTheLink)
{
    for (const auto& writer : writers)
    {
        SCOPED_TRACE (writer.what);
        ScopedConfigFolder config;
        const auto synced = config.folder.getChildFile ("synced").getChildFile ("Harvane.settings");
        ASSERT_TRUE (synced.getParentDirectory().createDirectory());
        ASSERT_TRUE (synced.replaceWithText ("<PROPERTIES><VALUE name=\"darkMode\" val=\"1\"/></PROPERTIES>"));
        ASSERT_TRUE (synced.createSymbolicLink (config.settingsFile(), false));

        EXPECT_TRUE (writer.write ("editorScale", 1.5));

        EXPECT_TRUE (config.settingsFile().isSymbolicLink());
        EXPECT_EQ (config.settingsFile().getLinkedTarget(), synced);
        juce::PropertiesFile target (synced, {});
        EXPECT_EQ (target.getDoubleValue ("editorScale"), 1.5);
        EXPECT_TRUE (target.getBoolValue ("darkMode"));
        EXPECT_EQ (synced.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*").size(), 1);
    }
}

TEST (SettingsFileSaving, SettingsTooLargeToBeReadAgainAreNotWritten)
{
    ScopedConfigFolder config;
    config.write ({ { "darkMode", true } });
    const auto before = bytesOf (config.settingsFile());
    takeSettingsNotice();

    // A session a little over the bound that every reader applies.
    const auto session = juce::String::repeatedString ("QUJD", (int) (maxSettingsFileBytes / 4) + 1);
    setSettingValue ("filterState", session);

    EXPECT_EQ (takeSettingsNotice(), settingsTooLargeText());
    EXPECT_EQ (bytesOf (config.settingsFile()), before);

    // Just under the bound is written, and read back at the next start.
    setSettingValue ("filterState", session.substring (0, (int) maxSettingsFileBytes - 4096));
    EXPECT_TRUE (takeSettingsNotice().isEmpty());
    EXPECT_TRUE (isReadableSettingsFile (config.settingsFile()));
}

TEST (SettingsFileSaving, EachVersionOfTheFileIsCheckedAndParsedOnce)
{
    ScopedConfigFolder config;
    config.write ({ { "darkMode", true }, { "filterState", juce::String::repeatedString ("QUJD", 1000) } });

    const auto parsesBefore = settingsFileParseCount();

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (settings::readSetting (*loadSettings(), settings::darkMode));
        makeSettingsOptions();
        hasSeenMarker (tourMarkerName, settings::interfaceTourShown.name);
    }

    EXPECT_EQ (settingsFileParseCount(), parsesBefore + 1);

    // What this process wrote itself is known without reading it back.
    for (int i = 0; i < 3; ++i)
        setSettingValue ("editorScale", 1.0 + i * 0.25);

    EXPECT_EQ (loadSettings()->getDoubleValue ("editorScale"), 1.5);
    EXPECT_EQ (settingsFileParseCount(), parsesBefore + 1);

    // Another program's change is a new version, also when its size stays the same.
    config.write ({ { "darkMode", false }, { "filterState", juce::String::repeatedString ("QUJD", 1000) } });
    EXPECT_FALSE (settings::readSetting (*loadSettings(), settings::darkMode));
    EXPECT_FALSE (settings::readSetting (*loadSettings(), settings::darkMode));
    EXPECT_EQ (settingsFileParseCount(), parsesBefore + 2);
}

} // namespace harvane::test
