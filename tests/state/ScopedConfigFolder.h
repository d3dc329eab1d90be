#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace harvane::test
{

/** Points HARVANE_CONFIG_DIR at a fresh temporary folder for the life of the object, so a test
    starts without a settings file and what it writes stays apart from every other test; puts the
    previous value back afterwards. */
class ScopedConfigFolder
{
public:
    ScopedConfigFolder()
    {
        if (const char* value = std::getenv ("HARVANE_CONFIG_DIR"))
            previous = value;

        ::setenv ("HARVANE_CONFIG_DIR", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedConfigFolder()
    {
        if (previous.has_value())
            ::setenv ("HARVANE_CONFIG_DIR", previous->c_str(), 1);
        else
            ::unsetenv ("HARVANE_CONFIG_DIR");

        folder.deleteRecursively();
    }

    juce::File settingsFile() const    { return folder.getChildFile ("Harvane.settings"); }

    /** The settings as they are on disk now. */
    std::unique_ptr<juce::XmlElement> readBack() const    { return juce::parseXML (settingsFile()); }

    /** Writes the settings file with the given keys, as an earlier run of the program would. */
    void write (std::initializer_list<std::pair<const char*, juce::var>> values) const
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "Harvane";
        options.filenameSuffix = "settings";
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile file (settingsFile(), options);

        for (const auto& [key, value] : values)
            file.setValue (key, value);

        file.save();
    }

    const juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("harvane_config_" + juce::Uuid().toString()) };

private:
    std::optional<std::string> previous;
};

} // namespace harvane::test
