#include "state/SettingsFile.h"

#include <atomic>

namespace harvane
{
namespace
{
    std::atomic<WrapperSettingsLookup> wrapperSettingsLookup { nullptr };

    juce::String settingsFolderName()
    {
        auto overridden = juce::SystemStats::getEnvironmentVariable ("HARVANE_CONFIG_DIR", {}).trim();

        if (overridden.isNotEmpty())
            return juce::File::getCurrentWorkingDirectory().getChildFile (overridden).getFullPathName();

       #if JUCE_LINUX || JUCE_BSD
        // JUCE's standalone wrapper fixes its settings folder to this one on Linux; the plug-in
        // follows it so that both deliverables share one file.
        return "~/.config";
       #else
        return {};
       #endif
    }
} // namespace

juce::PropertiesFile::Options makeSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Harvane";
    options.filenameSuffix = "settings";
    options.folderName = settingsFolderName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

void setSettingValue (const juce::String& key, const juce::var& value)
{
    if (auto lookup = wrapperSettingsLookup.load())
    {
        if (auto* wrapperSettings = lookup())
        {
            wrapperSettings->setValue (key, value);
            return;
        }
    }

    juce::PropertiesFile file (makeSettingsOptions());
    file.setValue (key, value);
    file.save();
}

void setWrapperSettingsLookup (WrapperSettingsLookup lookup) noexcept
{
    wrapperSettingsLookup.store (lookup);
}

} // namespace harvane
