/*
 * Tests the settings layer: where makeSettingsOptions puts the one preferences file, how
 * setSettingValue writes it, how readSetting and readSoundSetting fall back to defaults and clamp,
 * and how marker files combine with a key. Each test first creates a ScopedConfigFolder, after
 * which makeSettingsOptions points at config.settingsFile(). A ScopedWrapperSettings that is alive
 * while setSettingValue runs sends the write into the given PropertySet instead of the file,
 * provided that object is a PropertiesFile for the same file. Layout keys are the host prefix
 * followed by the key's name, so the hosts share the file without clashing.
 */
#include <gtest/gtest.h>

#include "state/PersistenceTestSupport.h"
#include "state/ScopedConfigFolder.h"
#include "state/AppDataLocation.h"
#include "state/SettingsFile.h"

namespace harvane::test
{
namespace
{

// Unsets the variable only long enough to read the default location, then restores it before any
// expectation, so the rest of the run keeps its own folder.
TEST (SettingsFile, BothDeliverablesShareOneFileInTheStandaloneWrappersFolder)
{
    const char* previous = std::getenv ("HARVANE_CONFIG_DIR");
    // Copied into a std::string because the pointer getenv returns may be invalidated by the
    // unsetenv and setenv calls that follow.
    const std::string kept = previous != nullptr ? previous : "";
    ::unsetenv ("HARVANE_CONFIG_DIR");

    // JUCE's standalone wrapper keeps its settings in ~/.config/Harvane.settings on Linux.
    const auto expected = juce::File ("~/.config/Harvane.settings");
    const auto actual = makeSettingsOptions().getDefaultFile();

    // If the variable was not set to begin with, it is left unset.
    if (previous != nullptr)
        ::setenv ("HARVANE_CONFIG_DIR", kept.c_str(), 1);

   #if JUCE_LINUX || JUCE_BSD
    EXPECT_EQ (actual, expected);
   #else
    // Off Linux and BSD only the file name is checked.
    EXPECT_EQ (actual.getFileName(), "Harvane.settings");
   #endif
}

TEST (SettingsFile, TheConfigFolderVariableMovesTheFile)
{
    ScopedConfigFolder config;
    const auto options = makeSettingsOptions();

    EXPECT_EQ (options.getDefaultFile(), config.settingsFile());
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    // The 3000 ms delay applies to PropertiesFile objects built from these options; the next test
    // shows that setSettingValue writes at once regardless.
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.commonToAllUsers);
}

TEST (SettingsFile, APlugInWriteIsOnDiskAtOnceAndKeepsOtherKeys)
{
    ScopedConfigFolder config;
    // Seeds an unrelated key so the test can tell a merge from an overwrite of the file.
    config.write ({ { "darkMode", true } });

    setSettingValue ("hostSync", true);
    setSettingValue ("editorScale", 1.25);

    // A non-null result means the file exists and parses as XML straight after the two calls.
    auto xml = config.readBack();
    ASSERT_NE (xml, nullptr);
    juce::PropertiesFile::Options options;
    juce::PropertiesFile reread (config.settingsFile(), options);
    EXPECT_TRUE (reread.getBoolValue ("hostSync"));
    EXPECT_DOUBLE_EQ (reread.getDoubleValue ("editorScale"), 1.25);
    EXPECT_TRUE (reread.getBoolValue ("darkMode"));
}

/** Stands in for the standalone wrapper's settings object during one test. */
class ScopedWrapperSettings
{
public:
    // Only one instance should be alive at a time, because every instance shares the static
    // pointer that the lookup returns.
    explicit ScopedWrapperSettings (juce::PropertySet* settings)
    {
        current = settings;
        // The lambda captures nothing, so it reads the static member, which is why current is
        // static.
        setWrapperSettingsLookup ([]() -> juce::PropertySet* { return current; });
    }

    ~ScopedWrapperSettings()
    {
        // The lookup is removed before the pointer is cleared, so it never hands out the object
        // after this scope ends.
        setWrapperSettingsLookup (nullptr);
        current = nullptr;
    }

private:
    static inline juce::PropertySet* current = nullptr;
};

TEST (SettingsFile, InTheStandaloneProgramWritesGoThroughTheWrappersObject)
{
    ScopedConfigFolder config;
    juce::PropertiesFile wrapperSettings (makeSettingsOptions());

    {
        // The inner scope ends the lookup before the checks, so they see what the write left
        // behind.
        ScopedWrapperSettings wrapper (&wrapperSettings);
        setSettingValue ("hostSync", true);
    }

    EXPECT_TRUE (wrapperSettings.getBoolValue ("hostSync"));
    // The wrapper saves its object later; a second writer would be overwritten by that save.
    EXPECT_FALSE (config.settingsFile().exists());

    // A lookup that finds no wrapper (the plug-in in a host) falls back to the file.
    {
        // A null object behaves as having no wrapper at all.
        ScopedWrapperSettings noWrapper (nullptr);
        setSettingValue ("hostSync", true);
    }
    EXPECT_TRUE (config.settingsFile().existsAsFile());
}

// The first object is a PropertiesFile whose different applicationName gives it another file; the
// second is not a PropertiesFile at all. Both are bypassed and the write lands in the file.
TEST (SettingsFile, AWrapperObjectForAnotherFileOrNoFileIsPassedOver)
{
    ScopedConfigFolder config;
    auto otherOptions = makeSettingsOptions();
    otherOptions.applicationName = "SomethingElse";
    juce::PropertiesFile otherFile (otherOptions);
    juce::PropertySet plainSet;

    // The cast gives the initializer list a single element type, PropertySet*.
    for (auto* wrapperSettings : { static_cast<juce::PropertySet*> (&otherFile), &plainSet })
    {
        // Deleting the file each round makes the read below prove this round's write.
        config.settingsFile().deleteFile();
        ScopedWrapperSettings wrapper (wrapperSettings);
        setSettingValue ("darkMode", true);

        EXPECT_FALSE (wrapperSettings->containsKey ("darkMode"));
        juce::PropertiesFile reread (makeSettingsOptions());
        EXPECT_TRUE (reread.getBoolValue ("darkMode"));
    }
}

TEST (SettingsFile, WithNoFileEveryKeyReadsItsDefault)
{
    ScopedConfigFolder config;
    juce::PropertiesFile file (makeSettingsOptions());
    // Only the layout keys take this prefix as an argument.
    const auto prefix = settings::layoutPrefix (settings::LayoutHost::vst3);

    EXPECT_FALSE (settings::readSetting (file, settings::darkMode));
    EXPECT_DOUBLE_EQ (settings::readSetting (file, settings::editorScale), 1.0);
    EXPECT_EQ (settings::readSetting (file, settings::chordVelocity), 100);
    EXPECT_EQ (settings::readSetting (file, settings::melodyVelocity), 100);
    // 0 and 3 are the range of the sound setting, as the clamping test shows.
    EXPECT_EQ (settings::readSoundSetting (file, settings::chordSound, 0, 3), 0);
    EXPECT_FALSE (settings::readSetting (file, settings::hostSync));
    EXPECT_TRUE (settings::readSetting (file, settings::autoChordToneFilter));
    EXPECT_TRUE (settings::readSetting (file, settings::autoTrimImportSilence));
    EXPECT_FALSE (settings::readSetting (file, settings::includeMelodyOnExport));
    EXPECT_FALSE (settings::readSetting (file, settings::splitVoiceTracksOnExport));
    // The empty second argument is the held value; with none, the key's default applies.
    EXPECT_EQ (settings::readSetting (file, settings::progressionHeight, {}, prefix), 180);
    EXPECT_EQ (settings::readSetting (file, settings::pickerHeight, {}, prefix), 266);
    EXPECT_EQ (settings::readSetting (file, settings::pickerHeightSaved, {}, prefix), 266);
    EXPECT_EQ (settings::readSetting (file, settings::sidebarWidth, {}, prefix), 208);
    EXPECT_FALSE (settings::readSetting (file, settings::sidebarCollapsed, prefix));
    // A reader that holds a value keeps it when the key is missing.
    EXPECT_EQ (settings::readSetting (file, settings::chordVelocity, 64), 64);
}

TEST (SettingsFile, ValuesOutsideTheirRangeAreClampedWhenRead)
{
    ScopedConfigFolder config;
    const auto prefix = settings::layoutPrefix (settings::LayoutHost::standalone);

    // Writes the high value and then the low one, each time reading back through a fresh
    // PropertiesFile so that nothing cached carries over, and returns both results as a pair.
    const auto readBoth = [&] (const char* key, juce::var high, juce::var low, auto read)
    {
        config.write ({ { key, high } });
        const auto readHigh = read (juce::PropertiesFile (makeSettingsOptions()));
        config.write ({ { key, low } });
        const auto readLow = read (juce::PropertiesFile (makeSettingsOptions()));
        return std::pair { readHigh, readLow };
    };

    // editorScale is clamped to 0.5 to 3.0: 5.0 reads as 3.0 and 0.1 as 0.5.
    EXPECT_EQ (readBoth ("editorScale", 5.0, 0.1, [] (const auto& f) { return settings::readSetting (f, settings::editorScale); }),
               (std::pair { 3.0, 0.5 }));
    // 0 is the mute and survives.
    EXPECT_EQ (readBoth ("chordVelocity", 300, 0, [] (const auto& f) { return settings::readSetting (f, settings::chordVelocity); }),
               (std::pair { 127, 0 }));
    EXPECT_EQ (readBoth ("melodyVelocity", 300, 0, [] (const auto& f) { return settings::readSetting (f, settings::melodyVelocity); }),
               (std::pair { 127, 0 }));
    // The key on disk is "chordSoundV2"; 9 reads as 3 and -1 as 0.
    EXPECT_EQ (readBoth ("chordSoundV2", 9, -1, [] (const auto& f) { return settings::readSoundSetting (f, settings::chordSound, 0, 3); }),
               (std::pair { 3, 0 }));
    // The standalone prefix written out by hand; 600 is kept and 100 rises to 120.
    EXPECT_EQ (readBoth ("uiStandalone_sidebarWidth", 600, 100,
                         [&] (const auto& f) { return settings::readSetting (f, settings::sidebarWidth, {}, prefix); }),
               (std::pair { 600, 120 }));
}

TEST (SettingsFile, LayoutsOfDifferentHostsLiveApartInOneFile)
{
    ScopedConfigFolder config;
    const auto standalone = settings::layoutPrefix (settings::LayoutHost::standalone);
    const auto vst3 = settings::layoutPrefix (settings::LayoutHost::vst3);

    EXPECT_EQ (standalone, "uiStandalone_");
    EXPECT_EQ (vst3, "uiVST3_");
    EXPECT_EQ (settings::layoutPrefix (settings::LayoutHost::audioUnit), "uiAU_");
    EXPECT_EQ (settings::layoutPrefix (settings::LayoutHost::other), "uiOther_");

    // The key on disk is the host prefix followed by the setting's name.
    setSettingValue (standalone + settings::progressionHeight.name, 300);
    setSettingValue (vst3 + settings::progressionHeight.name, 420);

    juce::PropertiesFile file (makeSettingsOptions());
    EXPECT_EQ (settings::readSetting (file, settings::progressionHeight, {}, standalone), 300);
    EXPECT_EQ (settings::readSetting (file, settings::progressionHeight, {}, vst3), 420);
    // A host with nothing written reads the default, 180.
    EXPECT_EQ (settings::readSetting (file, settings::progressionHeight, {}, settings::layoutPrefix (settings::LayoutHost::other)), 180);
}

TEST (SettingsFile, AMarkerFileIsThePrimaryRecordAndTheKeyTheFallback)
{
    ScopedConfigFolder config;
    ScopedDataFolder data;
    const auto marker = markerFile (tourMarkerName);
    ASSERT_EQ (marker.getParentDirectory(), data.folder);

    // With neither a marker nor a key, nothing has been seen.
    EXPECT_FALSE (hasSeenMarker (tourMarkerName, settings::interfaceTourShown.name));

    // The marker counts even when the key says no.
    marker.getParentDirectory().createDirectory();
    marker.replaceWithText ("1");
    config.write ({ { "interfaceTourShown", false } });
    EXPECT_TRUE (hasSeenMarker (tourMarkerName, settings::interfaceTourShown.name));

    // A folder of that name is no marker: the key answers.
    marker.deleteFile();
    // A directory now sits at the marker's path, and the key was last written as false.
    marker.createDirectory();
    EXPECT_FALSE (hasSeenMarker (tourMarkerName, settings::interfaceTourShown.name));
    config.write ({ { "interfaceTourShown", true } });
    EXPECT_TRUE (hasSeenMarker (tourMarkerName, settings::interfaceTourShown.name));
}

TEST (SettingsFile, WritingAMarkerCreatesItsFolderAndSetsTheKey)
{
    ScopedConfigFolder config;
    ScopedDataFolder data;  // not created yet
    const auto marker = markerFile (patternIntroMarkerName);
    // Seeds an unrelated key to show that writing the marker's key keeps the others.
    config.write ({ { "darkMode", true } });

    writeSeenMarker (patternIntroMarkerName, settings::patternIntroShown.name);

    EXPECT_TRUE (marker.existsAsFile());
    EXPECT_EQ (marker.loadFileAsString(), "1");
    EXPECT_TRUE (hasSeenMarker (patternIntroMarkerName, settings::patternIntroShown.name));

    // The key is written beside the other preferences, also when the marker goes missing.
    marker.deleteFile();
    // With the marker gone, the key alone must still answer yes.
    juce::PropertiesFile file (makeSettingsOptions());
    EXPECT_TRUE (file.getBoolValue ("patternIntroShown"));
    EXPECT_TRUE (file.getBoolValue ("darkMode"));
    EXPECT_TRUE (hasSeenMarker (patternIntroMarkerName, settings::patternIntroShown.name));
}

} // namespace
} // namespace harvane::test
