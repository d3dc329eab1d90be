#include "state/SettingsFile.h"

#include "state/AppDataLocation.h"
#include "state/SettingsFileProperties.h"
#include "state/SettingsFileStore.h"

#include <atomic>

namespace harvane
{
namespace
{
    std::atomic<WrapperSettingsLookup> wrapperSettingsLookup { nullptr };

    /** The wrapper's settings object when it holds our own file: written through another
        object, a value would land in a file that no reader of ours loads. Only the path is
        compared; the file is not read. */
    juce::PropertySet* wrapperSettingsForOurFile()
    {
        auto lookup = wrapperSettingsLookup.load();
        auto* wrapperSettings = lookup != nullptr ? lookup() : nullptr;

        if (auto* ours = dynamic_cast<SettingsFileProperties*> (wrapperSettings))
            return ours->getFile() == settingsFileLocation() ? ours : nullptr;

        if (auto* juceFile = dynamic_cast<juce::PropertiesFile*> (wrapperSettings))
            return juceFile->getFile() == settingsFileLocation() ? juceFile : nullptr;

        return nullptr;
    }
} // namespace

juce::PropertiesFile::Options makeSettingsOptions()
{
    auto options = uncheckedSettingsOptions();

    // Whoever opens the file with these options has JUCE parse it at once: a file it would hang
    // or crash on, or could not read and would save the defaults over, is kept aside first.
    // The check runs once per version of the file.
    loadSettings();
    return options;
}

void setSettingValue (const juce::String& key, const juce::var& value)
{
    if (auto* wrapperSettings = wrapperSettingsForOurFile())
    {
        wrapperSettings->setValue (key, value);
        return;
    }

    changeSettings ([&] (juce::PropertySet& file)
    {
        file.setValue (key, value);
        return true;
    });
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

    changeSettings ([&] (juce::PropertySet& file)
    {
        if (file.getValue (settingsKey) == juce::var (true).toString())
            return false;

        file.setValue (settingsKey, true);
        return true;
    });
}

bool hasSeenMarker (const juce::String& markerName, const juce::String& settingsKey)
{
    const auto marker = markerFile (markerName);

    if (marker.getFullPathName().isNotEmpty() && marker.existsAsFile())
        return true;

    return loadSettings()->getBoolValue (settingsKey, false);
}

} // namespace harvane
