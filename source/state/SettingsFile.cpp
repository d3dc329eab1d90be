#include "state/SettingsFile.h"

#include "state/AppDataLocation.h"
#include "state/SettingsFileCheck.h"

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

    // Every reader and writer opens the file with these options, and JUCE parses it at once:
    // a file it would hang or crash on, or could not read and would save the defaults over, is
    // kept aside first.
    keepSettingsFileAsideWhenUnreadable (options.getDefaultFile());
    return options;
}

void setSettingValue (const juce::String& key, const juce::var& value)
{
    if (auto lookup = wrapperSettingsLookup.load())
    {
        // The wrapper's object is used only while it holds our own file: written through another
        // object, the value would land in a file that no reader of ours loads.
        if (auto* wrapperSettings = dynamic_cast<juce::PropertiesFile*> (lookup()))
        {
            if (wrapperSettings->getFile() == makeSettingsOptions().getDefaultFile())
            {
                wrapperSettings->setValue (key, value);
                return;
            }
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

//==============================================================================
namespace settings
{
    juce::String layoutPrefix (LayoutHost host)
    {
        switch (host)
        {
            case LayoutHost::standalone:  return "uiStandalone_";
            case LayoutHost::audioUnit:   return "uiAU_";
            case LayoutHost::vst3:        return "uiVST3_";
            case LayoutHost::other:
            default:                      return "uiOther_";
        }
    }

    bool readSetting (const juce::PropertySet& file, BoolKey key, const juce::String& prefix)
    {
        return file.getBoolValue (prefix + key.name, key.defaultValue);
    }

    int readSetting (const juce::PropertySet& file, IntKey key, std::optional<int> current, const juce::String& prefix)
    {
        return juce::jlimit (key.minimum, key.maximum,
                             file.getIntValue (prefix + key.name, current.value_or (key.defaultValue)));
    }

    int readSoundSetting (const juce::PropertySet& file, IntKey key, int current, int lastPreset)
    {
        return juce::jlimit (key.minimum, juce::jmax (key.minimum, lastPreset), file.getIntValue (key.name, current));
    }

    double readSetting (const juce::PropertySet& file, DoubleKey key, std::optional<double> current)
    {
        return juce::jlimit (key.minimum, key.maximum, file.getDoubleValue (key.name, current.value_or (key.defaultValue)));
    }
} // namespace settings

//==============================================================================
juce::File markerFile (const juce::String& markerName)
{
    return appDataFolder().getChildFile (markerName);
}

void writeSeenMarker (const juce::String& markerName, const juce::String& settingsKey)
{
    const auto marker = markerFile (markerName);
    marker.getParentDirectory().createDirectory();
    marker.replaceWithText ("1", false, false, "\r\n");

    juce::PropertiesFile file (makeSettingsOptions());
    file.setValue (settingsKey, true);
    file.saveIfNeeded();
}

bool hasSeenMarker (const juce::String& markerName, const juce::String& settingsKey)
{
    const auto marker = markerFile (markerName);

    if (marker.getFullPathName().isNotEmpty() && marker.existsAsFile())
        return true;

    juce::PropertiesFile file (makeSettingsOptions());
    return file.getBoolValue (settingsKey, false);
}

} // namespace harvane
