#include <gtest/gtest.h>

#include "state/ScopedConfigFolder.h"
#include "state/SettingsFile.h"

namespace harvane::test
{
namespace
{

TEST (SettingsFile, BothDeliverablesShareOneFileInTheStandaloneWrappersFolder)
{
    const char* previous = std::getenv ("HARVANE_CONFIG_DIR");
    const std::string kept = previous != nullptr ? previous : "";
    ::unsetenv ("HARVANE_CONFIG_DIR");

    // JUCE's standalone wrapper keeps its settings in ~/.config/Harvane.settings on Linux.
    const auto expected = juce::File ("~/.config/Harvane.settings");
    const auto actual = makeSettingsOptions().getDefaultFile();

    if (previous != nullptr)
        ::setenv ("HARVANE_CONFIG_DIR", kept.c_str(), 1);

   #if JUCE_LINUX || JUCE_BSD
    EXPECT_EQ (actual, expected);
   #else
    EXPECT_EQ (actual.getFileName(), "Harvane.settings");
   #endif
}

TEST (SettingsFile, TheConfigFolderVariableMovesTheFile)
{
    ScopedConfigFolder config;
    const auto options = makeSettingsOptions();

    EXPECT_EQ (options.getDefaultFile(), config.settingsFile());
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.commonToAllUsers);
}

TEST (SettingsFile, APlugInWriteIsOnDiskAtOnceAndKeepsOtherKeys)
{
    ScopedConfigFolder config;
    config.write ({ { "darkMode", true } });

    setSettingValue ("hostSync", true);
    setSettingValue ("editorScale", 1.25);

    auto xml = config.readBack();
    ASSERT_NE (xml, nullptr);
    juce::PropertiesFile::Options options;
    juce::PropertiesFile reread (config.settingsFile(), options);
    EXPECT_TRUE (reread.getBoolValue ("hostSync"));
    EXPECT_DOUBLE_EQ (reread.getDoubleValue ("editorScale"), 1.25);
    EXPECT_TRUE (reread.getBoolValue ("darkMode"));
}

TEST (SettingsFile, InTheStandaloneProgramWritesGoThroughTheWrappersObject)
{
    ScopedConfigFolder config;
    static juce::PropertySet wrapperSettings;
    wrapperSettings.clear();
    setWrapperSettingsLookup ([]() -> juce::PropertySet* { return &wrapperSettings; });

    setSettingValue ("hostSync", true);
    setWrapperSettingsLookup (nullptr);

    EXPECT_TRUE (wrapperSettings.getBoolValue ("hostSync"));
    // The wrapper saves its object later; a second writer would be overwritten by that save.
    EXPECT_FALSE (config.settingsFile().exists());

    // A lookup that finds no wrapper (the plug-in in a host) falls back to the file.
    setWrapperSettingsLookup ([]() -> juce::PropertySet* { return nullptr; });
    setSettingValue ("hostSync", true);
    setWrapperSettingsLookup (nullptr);
    EXPECT_TRUE (config.settingsFile().existsAsFile());
}

} // namespace
} // namespace harvane::test
